#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_metadata.sh CMAKE SOURCE_DIR BUILD_PACKAGING_DIR VERSION
#
# The package's release notes and AppStream file as the build made them:
# the changelog is debian/changelog of this version, the AppStream file is
# valid (appstreamcli, when installed), and release notes that do not match
# the version, or that are malformed, fail instead of shipping.
set -uo pipefail
cmake=$1 source=$2 built=$3 version=$4

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
make_work metadata

changelog="$built/changelog.gz"
if ! gzip -t "$changelog"; then
  fail "$changelog is no gzip file"
elif command -v dpkg-parsechangelog >/dev/null; then
  gzip -dc "$changelog" >"$work/changelog"
  parsed=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)
  [ "$parsed" = "$version" ] || fail "the changelog's version is \"$parsed\", not $version"
  long=$(awk 'length > 80 && !/^ -- /' "$work/changelog")
  [ -z "$long" ] || fail "changelog lines over 80 columns: $long"
fi

metainfo=$(echo "$built"/*.metainfo.xml)
if [ ! -f "$metainfo" ]; then
  fail "no AppStream file in $built"
elif command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli rejects $(basename "$metainfo")"
  grep -qF "<release version=\"$version\"" "$metainfo" || fail "$(basename "$metainfo") lacks release $version"
else
  echo "appstreamcli is missing: the AppStream file is not validated" >&2
fi

# release_notes CHANGELOG.md-TEXT: runs ReleaseNotes.cmake on it; its status.
release_notes() {
  printf '%s\n' "$1" >"$work/CHANGELOG.md"
  "$cmake" -DCHANGELOG="$work/CHANGELOG.md" -DVERSION=2.0.0 -DPACKAGE=p -DMAINTAINER="M <m@example.org>" \
    -DDEBIAN_CHANGELOG="$work/out" -P "$source/packaging/ReleaseNotes.cmake" >"$work/log" 2>&1
}
release_notes $'# Changelog\n\n## 2.0.0 (2027-02-28)\n\n- Two.\n\n## 1.0.0 (2024-02-29)\n\n- One,\n  continued.' ||
  fail "ReleaseNotes.cmake refuses good notes: $(cat "$work/log")"
# The weekday follows from the date, leap years included.
grep -qx -- " -- M <m@example.org>  Sun, 28 Feb 2027 00:00:00 +0000" "$work/out" ||
  fail "the newest entry is not signed for Sun, 28 Feb 2027: $(cat "$work/out")"
grep -qx -- " -- M <m@example.org>  Thu, 29 Feb 2024 00:00:00 +0000" "$work/out" ||
  fail "the older entry is not signed for Thu, 29 Feb 2024"
grep -qx -- "    continued." "$work/out" || fail "a continued item is lost"
release_notes $'## 1.9.0 (2027-02-28)\n\n- Older.' && fail "notes of another version than the project's pass"
release_notes $'## 2.0.0 (28.02.2027)\n\n- Date.' && fail "a date that is not YYYY-MM-DD passes"
release_notes $'## 2.0.0 (2027-02-28)\n\nProse.' && fail "a line that is no item passes"

finish "Release notes and AppStream file are in order"
