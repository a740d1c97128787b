# SPDX-License-Identifier: GPL-3.0-or-later
# What the packaging checks share, sourced by each: failures counted
# rather than stopping at the first, a temporary folder removed on exit,
# and the verdict at the end.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Sets work to a new temporary folder, removed when the check exits.
make_work() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
}

# Exits 1 after any failure, else says MESSAGE and exits 0.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "$1" >&2
  exit 0
}
