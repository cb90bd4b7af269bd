#!/usr/bin/env bash
# Checks that an interrupt stops scripts/test at once, with the tests that it is running, and that the script then
# fails without reporting those tests as failed. It runs a small project of its own, whose tests wait until they are
# stopped, with stand-ins for the scripts that install and build. Usage: interrupt_test.sh
set -euo pipefail

repository=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
job=
# Should the script fail to stop them, it and ctest and the tests are stopped here, ctest before its tests so that it
# starts no more.
stop_all() {
  [[ -z $job ]] || kill -KILL -- -"$job" 2>/dev/null || true
  [[ ! -s $work/started ]] || all_stopped || xargs kill -KILL <"$work/started" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT
mkdir "$work/scripts" "$work/tmp"
export TMPDIR=$work/tmp
cp "$repository/scripts/test" "$repository/scripts/progress.bash" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/setup"
cp "$work/scripts/setup" "$work/scripts/build"
chmod +x "$work/scripts/setup" "$work/scripts/build"

# Two tests run at once, and each notes the numbers of ctest and of itself; a third waits for them to end.
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(interrupted NONE)
enable_testing()
foreach(name first second last)
  add_test(NAME ${name} COMMAND sh -c "echo $PPID $$ >>${CMAKE_SOURCE_DIR}/started && exec sleep 600")
endforeach()
set_tests_properties(last PROPERTIES DEPENDS "first;second")
CMAKE
cat >"$work/CMakePresets.json" <<'JSON'
{
  "version": 3,
  "configurePresets": [{ "name": "sanitize", "generator": "Ninja", "binaryDir": "${sourceDir}/build/sanitize" }],
  "testPresets": [{ "name": "sanitize", "configurePreset": "sanitize" }]
}
JSON
cmake --preset sanitize -S "$work" >/dev/null

fail() {
  printf 'FAILED: on SIG%s to the %s, %s\nscripts/test printed:\n%s\n' "$signal" "$to" "$1" "$(cat "$work/screen")" >&2
  exit 1
}

# until_or_fail SECONDS WHY CONDITION... waits for CONDITION, a command, and fails the test with WHY if it does not hold
# within SECONDS. The bound only keeps a broken script from holding the test up for the tests' whole ten minutes.
until_or_fail() {
  local tries=$(($1 * 10))
  until "${@:3}"; do
    ((--tries)) || fail "$2"
    sleep 0.1
  done
}
two_started() { [[ -s $work/started ]] && (($(wc -l <"$work/started") == 2)); }
ended() { ! kill -0 "$job" 2>/dev/null; }
# Whether ctest and the tests have ended, and are at most left for their parents to collect.
all_stopped() {
  local process
  for process in $(<"$work/started"); do
    [[ ! -e /proc/$process ]] || [[ $(awk '{ print $3 }' "/proc/$process/stat" 2>/dev/null) == Z ]] || return 1
  done
}

# The terminal's Ctrl-C goes to every process of the job in the foreground; kill, to one. The script is started as a
# job of its own, as a shell on a terminal starts it: so a signal can go to the whole job, and the script does not
# start with interrupts ignored, as a command put in the background by a script would.
for case in 'INT job' 'INT script' 'TERM script'; do
  read -r signal to <<<"$case"
  rm -f "$work/started"
  set -m
  "$work/scripts/test" >"$work/screen" 2>&1 </dev/null &
  job=$!
  set +m
  until_or_fail 60 "the tests did not start" two_started
  if [[ $to == job ]]; then kill -"$signal" -- -"$job"; else kill -"$signal" "$job"; fi
  until_or_fail 60 "it went on" ended
  status=0 && wait "$job" || status=$?
  job=
  ((status == 128 + $(kill -l "$signal"))) || fail "it ended with status $status, not on the signal"
  until_or_fail 10 "ctest or the tests that it ran went on" all_stopped
  two_started || fail "it started another test"
  ! grep -Eiq 'fail|interrupt|exception' "$work/screen" || fail "it reported the tests that it stopped"
  [[ -z $(ls -A "$TMPDIR") ]] || fail "it left its temporary files"
done
