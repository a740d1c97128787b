#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line "SPDX-License-Identifier: GPL-3.0-or-later" at the
# top of every source file of the repository that lacks it, as a comment of
# the file's language: after the #! line of a script and after the XML
# declaration of an XML file. Running it again changes nothing.
#
# Usage: scripts/spdx.sh           stamp the files
#        scripts/spdx.sh --check   change nothing; name each source file
#                                  without the line, status 1 if there is one
#
# Sources are the C++ files, the CMake files, shell scripts (by name or by
# their #! line), and the templates and pages the build installs: desktop
# entries, AppStream and resource XML, manual pages. Data (images, traces,
# translations, help topics) is not.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tag="SPDX-License-Identifier: GPL-3.0-or-later"

check=false
case "${1-}" in
--check) check=true ;;
"") ;;
*)
  echo "usage: scripts/spdx.sh [--check]" >&2
  exit 2
  ;;
esac

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "spdx.sh: not a git work tree; the files are listed by git" >&2
  exit 2
fi

# The comment that carries the line in FILE; nothing when FILE is no source.
comment_for() {
  case "$1" in
  *.cpp | *.h | *.c) echo "// $tag" ;;
  CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash | *.desktop.in) echo "# $tag" ;;
  *.1) echo ".\\\" $tag" ;;
  *.xml.in | *.qrc.in) echo "<!-- $tag -->" ;;
  tests/fuzz/corpus/* | tests/fuzz/regressions/*) ;;
  *) [ "$(head -c 2 "$1" | tr -d '\0')" != "#!" ] || echo "# $tag" ;;
  esac
}

# The whole work in one function, read before it runs: the script stamps
# itself too, and bash reads a script as it goes.
main() {
  missing=0
  # Tracked files and new ones not ignored, so that a file is stamped before
  # its first commit.
  while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    comment=$(comment_for "$file")
    [ -n "$comment" ] || continue
    head -n 2 "$file" | grep -qxF -- "$comment" && continue
    if $check; then
      echo "no licence line: $file"
      missing=$((missing + 1))
      continue
    fi
    # The #! line and the XML declaration must stay first.
    first=$(head -n 1 "$file")
    if [[ $first == "#!"* || $first == "<?xml"* ]]; then
      { printf '%s\n%s\n' "$first" "$comment"; tail -n +2 "$file"; } >"$file.spdx"
    else
      { printf '%s\n' "$comment"; cat "$file"; } >"$file.spdx"
    fi
    # Written over the original, which keeps its mode (scripts stay executable).
    cat "$file.spdx" >"$file"
    rm -f "$file.spdx"
    echo "stamped: $file"
  done < <(git ls-files -z --cached --others --exclude-standard)

  if $check && [ "$missing" -gt 0 ]; then
    echo "$missing source file(s) without \"$tag\"; scripts/spdx.sh adds it" >&2
    return 1
  fi
  return 0
}
# One line: bash has read it whole before the file changes under it.
main; exit $?
