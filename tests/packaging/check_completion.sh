#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_completion.sh RADIOCLONE COMPLETION
#
# Sources the bash completion COMPLETION and completes partial command
# lines of RADIOCLONE (found through PATH, as a user types it): verbs,
# options, models, ports, languages and file names.
set -uo pipefail
tool=$1
PATH="$(cd "$(dirname "$tool")" && pwd):$PATH"
# shellcheck source=/dev/null
source "$2"

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

make_work completion
mkdir "$work/folder"
touch "$work/old.dat" "$work/table.csv" "$work/notes.txt" "$work/report.pdf"
cd "$work" || exit 1

# The completions of a command line whose last word is being typed, sorted,
# one a line.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _radioclone 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect "EXPECTED WORDS" WORD... : the completions are exactly those.
expect() {
  local expected actual
  expected=$(tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort)
  shift
  actual=$(complete_words "$@")
  [ "$actual" = "$expected" ] ||
    fail "radioclone completes \"${*:2}\" to [$(echo $actual)], not [$(echo $expected)]"
}

# expect_some "WORDS" WORD... : the completions include those.
expect_some() {
  local word actual
  actual=$(complete_words "${@:2}")
  for word in $1; do
    grep -qxF -- "$word" <<<"$actual" ||
      fail "radioclone completes \"${*:3}\" without $word: [$(echo $actual)]"
  done
}

expect "write" radioclone wr
expect "simulate scan" radioclone s
expect_some "new export import options scan copy diff check read write simulate ports --help --version" \
  radioclone ""
expect "--model" radioclone export --mo
expect_some "--model --port --retries --verify --backup --repeat --help" radioclone write --model wren --
expect "--from" radioclone copy --fr
expect "wren wren-v2 wren-v3" radioclone read --model wr
expect "lark" radioclone copy --from l
expect_some "com1 com2 com3 com4" radioclone read --model wren --port ""
expect "en zh" radioclone export --model lark old.dat --lang ""
expect "A4 Letter" radioclone print --model lark old.dat -o r.pdf --paper ""
# Where a file goes: images and tables and folders (readline adds their "/"), not other files.
expect "folder old.dat table.csv" radioclone import --model lark ""
expect "folder table.csv" radioclone export --model lark old.dat -o ""
expect "folder report.pdf" radioclone print --model lark old.dat -o ""
expect "folder old.dat" radioclone simulate --model lark --image ""
expect "folder" radioclone write --model lark --port com1 old.dat --backup ""
# A value the tool cannot suggest: nothing, rather than files.
expect "" radioclone options --model lark old.dat --set ""
# A tool that is not there: nothing, and no error.
expect "" "$work/no-such-radioclone" wr

finish "radioclone's bash completion completes every kind of word"
