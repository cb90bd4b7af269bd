#!/usr/bin/env bash
# Checks how the scripts' long lines are wrapped to the terminal's width, in any locale. Usage: progress_test.sh
set -euo pipefail
# shellcheck source=scripts/progress.bash
source "$(dirname "$0")/../../scripts/progress.bash"

failed=0
# expect WIDTH LINE WRAPPED... checks that LINE is wrapped into the lines WRAPPED on a terminal of WIDTH columns.
expect() {
  local expected actual
  progress_width=$1
  expected=$(printf '%s\n' "${@:3}")
  actual=$(wrapped "$2")
  [[ $actual == "$expected" ]] && return
  printf 'FAILED: in %s, at %s columns, "%s" was wrapped into\n%s\ninstead of\n%s\n' \
    "$LC_ALL" "$1" "$2" "$actual" "$expected" >&2
  failed=1
}

# A line is counted in letters, not in the bytes that a letter with an accent takes: it is broken only once its letters
# pass the width, and never in the middle of one.
for LC_ALL in C.UTF-8 C; do
  expect 40 'The log is /home/frédérique/génération/build/setup.log' \
    'The log is /home/frédérique/génération/' '  build/setup.log'
  expect 40 '“Ossivar” needs 12 packages more, and what they depend on' \
    '“Ossivar” needs 12 packages more, and' '  what they depend on'
  expect 20 'Café, déjà vu, noël' 'Café, déjà vu, noël'
  expect 12 'ééééééééééééééééé' 'ééééééééééé' '  éééééé'
  # A name with no space in it breaks at a dot or a slash, and a word too long for a line is cut where the line ends.
  expect 30 'Failed: tests.Suite.AVeryLongTestName/1' 'Failed: tests.Suite.' '  AVeryLongTestName/1'
  expect 12 'abcdefghijklmnopq' 'abcdefghijk' '  lmnopq'
  # Each line of several is wrapped on its own.
  expect 12 $'one two three\nfour' 'one two' '  three' 'four'
done
exit "$failed"
