#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build in build/ (or BUILD_DIR), building
# what is not built yet, and checks it with lintian: any error or warning
# fails. Prints the package's path last.
#
# The package is reproducible: its dates are the last commit's time
# (SOURCE_DATE_EPOCH, unless given), CPack sorts its members and owns them by
# root, the folders' permissions do not follow the umask, the programs are
# stripped, the manual pages and the changelog are compressed without name
# and time (gzip -n), and nothing installed names the build folder.
# scripts/check-reproducible.sh builds it twice and compares.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"
build=$(cd "$build" && pwd)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

out="$build/package"
rm -rf "$out"
# cpack writes the list of what it installed over the build's own
# install_manifest.txt; the user's list is put back.
manifest="$build/install_manifest.txt"
saved=""
if [ -f "$manifest" ]; then
  saved=$(mktemp)
  cp -p "$manifest" "$saved"
fi
(cd "$build" && cpack -G DEB -B "$out" >"$build/cpack.log" 2>&1) || {
  cat "$build/cpack.log" >&2
  echo "package.sh: cpack failed" >&2
  exit 1
}
if [ -n "$saved" ]; then
  mv "$saved" "$manifest"
else
  rm -f "$manifest"
fi

debs=("$out"/radio-clone-suite_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || {
  echo "package.sh: cpack made no package in $out" >&2
  exit 1
}
# Overrides, each with its reason, are installed with the package
# (packaging/lintian-overrides).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >&2
echo "$deb"
