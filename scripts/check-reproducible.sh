#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice from the same commit, in two fresh build
# folders (build-repro-a/ and build-repro-b/, without tests and benchmarks),
# and compares the two byte for byte. On a difference it names the members
# that differ. Two whole builds: about twice the time of scripts/build.sh,
# so CI does not run it.
# Usage: scripts/check-reproducible.sh   (BUILD_JOBS: parallel jobs)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

debs=()
for side in a b; do
  build="$here/build-repro-$side"
  rm -rf "$build"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRADIO_BUILD_TESTS=OFF -DRADIO_BUILD_BENCH=OFF >/dev/null
  # package.sh builds, packages and runs lintian.
  debs+=("$(BUILD_DIR="$build" bash "$here/scripts/package.sh" | tail -n 1)")
done

if cmp "${debs[0]}" "${debs[1]}"; then
  echo "Reproducible: ${debs[0]} and ${debs[1]} are the same bytes" >&2
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in 0 1; do
  mkdir -p "$work/$side/data" "$work/$side/control"
  dpkg-deb -x "${debs[$side]}" "$work/$side/data"
  dpkg-deb -e "${debs[$side]}" "$work/$side/control"
  dpkg-deb -c "${debs[$side]}" >"$work/$side/listing"
done
echo "NOT reproducible; what differs:" >&2
diff "$work/0/listing" "$work/1/listing" >&2 || true
diff -rq "$work/0" "$work/1" >&2 || true
exit 1
