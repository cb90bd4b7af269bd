#!/usr/bin/env bash
# Checks that scripts/setup waits for the package manager's locks while another program holds them, with stand-ins
# for apt, so that nothing is installed, and real locks on files of its own, and that the line it redraws on a terminal
# shows what changes at any width. Usage: setup_test.sh
set -euo pipefail

repository=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
holders=()
stop_holders() {
  for holder in "${holders[@]}"; do kill "$holder" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_holders EXIT
# A copy of the scripts, so that their log goes to a build folder of the test's own.
mkdir -p "$work/scripts" "$work/bin" "$work/lists" "$work/dpkg"
cp "$repository/scripts/setup" "$repository/scripts/progress.bash" "$work/scripts/"
export PATH=$work/bin:$PATH

# stand_in PROGRAM COMMANDS writes a program that runs COMMANDS, whatever it is asked.
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stand_in dpkg-query 'exit 1' # no package is there
# shellcheck disable=SC2016 # for the stand-in to expand
stand_in sudo '[ "$1" = -v ] || exec "$@"'
stand_in apt-config "echo \"lists='$work/lists/'\"; echo \"status='$work/dpkg/status'\""
# apt-get notes each call, and whether the lock that the call needs had been let go of by then. It tells how far it
# has got as apt does, on the descriptor that it is given for that, in lines that differ only in their numbers.
stand_in apt-get "case \"\$*\" in
  *--print-uris*)
    echo '0 upgraded, 342 newly installed, 0 to remove and 0 not upgraded.'
    echo \"'file:/pool/a.deb' a.deb 227000000 SHA256:0\" ;;
  *' update')
    echo update \$(ls '$work/released') >>'$work/calls'
    printf 'dlstatus:%s:%s:Retrieving file %s of 12\n' 1 10 9 2 60 10 3 90 12 >&3 ;;
  *' install '*)
    echo install \$(ls '$work/released') \"\$*\" >>'$work/calls'
    printf 'dlstatus:1:%s:Retrieving file %s of 340\n' 40 1 80 300 >&3
    printf 'pmstatus:libsdl2-dev:%s:Installing libsdl2-dev (amd64)\n' 10 50 90 >&3 ;;
esac"

fail() {
  printf 'FAILED: %s\nsetup printed:\n%s\napt-get was called:\n%s\n' "$1" "$output" "$(cat "$work/calls")" >&2
  exit 1
}

# hold FILE SECONDS holds a lock on FILE as apt does, with fcntl, and lets go of it after SECONDS, noting that in
# released/. It goes by the name of an automatic update, which the system cuts to 15 letters, as long as a holder's
# name that setup shows can be.
# The struct flock is that of 64-bit Linux.
mkdir "$work/released"
hold() {
  # shellcheck disable=SC2016
  perl -MFcntl -e '$0 = "unattended-upgrades"; open(my $file, ">>", $ARGV[0]) or die;
    fcntl($file, F_SETLKW, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die;
    open(my $held, ">", "$ARGV[2].held") or die; close $held;
    sleep $ARGV[1]; open(my $done, ">", $ARGV[2]) or die; close $done' "$1" "$2" "$work/released/${1##*/}" &
  holders+=($!)
  until [[ -e $work/released/${1##*/}.held ]]; do sleep 0.1; done
  rm "$work/released/${1##*/}.held"
}

# The lists' lock is let go of first, then the installation's, so that setup waits for each in turn.
hold "$work/lists/lock" 2
hold "$work/dpkg/lock-frontend" 4
touch "$work/calls"
output=$("$work/scripts/setup" 2>&1 </dev/null) || fail "setup failed"
[[ $output == *"process ${holders[0]} (unattended-upgr) to update the package lists"* ]] ||
  fail "no line says that setup waits for the lists' lock"
[[ $output == *"process ${holders[1]} (unattended-upgr) to finish installing"* ]] ||
  fail "no line says that setup waits for the installation's lock"
(($(grep -c Waiting <<<"$output") == 2)) || fail "a wait took more than one line"
grep -qx 'update lock' "$work/calls" || fail "the lists were updated before their lock was let go of"
grep -q '^install lock lock-frontend .*DPkg::Lock::Timeout=' "$work/calls" ||
  fail "the installation did not wait for its lock, or would not wait for a lock taken later"

# On a terminal the line of progress is redrawn in place, each wait's once a second. A line that is drawn over must fit
# the terminal, or the next would be drawn below it, and every line must differ from the line before, or the screen
# would look stuck while the part that changes is cut off. Both waits must be on the screen with their holders'
# numbers. The terminal is what setup's output goes to, but not its input, so that it cannot learn the width there.
for width in 80 40; do
  hold "$work/lists/lock" 2
  hold "$work/dpkg/lock-frontend" 4
  script -qec "stty cols $width rows 24; exec '$work/scripts/setup' </dev/null" /dev/null </dev/null >"$work/screen" ||
    fail "setup failed on a terminal of $width columns"
  # The terminal ends a line with a carriage return and a newline. A carriage return alone goes back to draw over it,
  # so a line that is drawn over is given one of its own, ending in that carriage return.
  output=$(sed 's/\x1b\[K//g; s/\r$//; s/\r/\r\n/g' "$work/screen")
  previous=
  while IFS= read -r line; do
    [[ $line != *$'\r' ]] || { line=${line%$'\r'} && ((${#line} < width)); } ||
      fail "at $width columns, this line is too wide to be drawn over: $line"
    [[ -z $line || $line != "$previous" ]] || fail "at $width columns, this line was drawn twice: $line"
    previous=${line:-$previous}
  done <<<"$output"
  for holder in "${holders[@]: -2}"; do
    [[ $output == *"process $holder "* ]] || fail "at $width columns, the wait for process $holder is not on the screen"
  done
done

# A failure shows the package manager's last lines, but not the list of packages, which stays in the log.
stand_in apt-get "case \"\$*\" in *' update') echo 'E: the lists cannot be reached'; exit 100 ;; esac"
if output=$("$work/scripts/setup" 2>&1 </dev/null); then fail "setup passed though apt-get failed"; fi
[[ $output == *'E: the lists cannot be reached'* ]] || fail "apt-get's error is missing"
[[ $output != *libsdl2-dev* ]] || fail "the list of packages is on screen"
grep -q 'installing: .*libsdl2-dev' "$work/build/setup.log" || fail "the list of packages is missing from the log"
