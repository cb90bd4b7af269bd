#!/usr/bin/env bash
# Checks what scripts/lint makes of clang-tidy's findings, with stand-ins for the programs that it calls, so that the
# findings are whatever a case needs. Usage: lint_test.sh
set -euo pipefail

lint=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lint
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
export PATH=$bin:$PATH

# stand_in PROGRAM COMMANDS writes a program that runs COMMANDS, whatever it is asked.
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in dpkg-query 'echo installed' # every package is there, so nothing is installed
stand_in clang-format 'exit 0'
stand_in cmake 'exit 0'

fail() {
  printf 'FAILED: %s\nlint printed:\n%s\n' "$1" "$output" >&2
  exit 1
}

# clang-tidy's output may end in the middle of a line, as when it stops early. That line is shown all the same.
stand_in clang-tidy "printf 'src/a.cpp:1:1: note: first\nsrc/a.cpp:2:1: note: cut short'"
output=$("$lint" src/app/main.cpp 2>&1) || fail "lint failed where clang-tidy did not"
[[ $output == *'note: first'* ]] || fail "a finding is missing"
[[ $output == *'note: cut short'* ]] || fail "the last line, which has no newline, is missing"

# A clang-tidy that fails fails lint, which then does not say that the files are clean.
stand_in clang-tidy "echo 'src/a.cpp:1:1: error: found [check]'; exit 1"
if output=$("$lint" src/app/main.cpp 2>&1); then fail "lint passed though clang-tidy failed"; fi
[[ $output == *'error: found'* ]] || fail "the finding is missing"
[[ $output != *clean* ]] || fail "lint said clean though clang-tidy failed"
