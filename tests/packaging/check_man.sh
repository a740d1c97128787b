#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_man.sh RADIOCLONE MAN_DIR
#
# Every manual page in MAN_DIR formats without a warning, and radioclone(1)
# describes every verb 'radioclone --help' lists, in a subsection of its own
# that names every option of the verb's --help, so that the page and the
# tool cannot drift apart.
set -uo pipefail
tool=$1 dir=$2

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if command -v groff >/dev/null; then
  for page in "$dir"/*.1; do
    warnings=$(groff -ww -z -man "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $(basename "$page"):"$'\n'"$warnings"
  done
else
  echo "groff is missing: the pages' formatting is not checked" >&2
fi

# The page's text with roff's escapes for minus signs and fonts removed.
text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$dir/radioclone.1")

# The lines of the subsection ".SS VERB", up to the next heading.
section() {
  awk -v verb="$1" '
    /^\.S[HS] / { inside = ($0 == ".SS " verb); next }
    inside' <<<"$text"
}

# Option words of a help text: "--model", "-o", ...
options_of() {
  grep -oE '(^|[ [])--?[a-z][a-z-]*' | tr -d ' [' | sort -u
}

help=$("$tool" --help) || fail "radioclone --help failed"
verbs=$(sed -n '/^Verbs:/,/^$/ s/^  \([a-z][a-z-]*\).*/\1/p' <<<"$help")
[ -n "$verbs" ] || fail "radioclone --help lists no verbs"
for verb in $verbs; do
  body=$(section "$verb")
  if [ -z "$body" ]; then
    fail "radioclone(1) has no subsection \".SS $verb\""
    continue
  fi
  verb_help=$("$tool" "$verb" --help) || fail "radioclone $verb --help failed"
  for option in $(options_of <<<"$verb_help"); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$body" ||
      fail "radioclone(1), $verb: no $option"
  done
done
for option in $(options_of <<<"$help"); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" || fail "radioclone(1): no $option"
done

finish "The manual pages format cleanly; radioclone(1) has every verb and option"
