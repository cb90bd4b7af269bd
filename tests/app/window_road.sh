#!/usr/bin/env bash
# Walks the game's main road in its real window, with the mouse, on an X server of its own: title, level 1, its result,
# the next start page, the map, the settings, and a second start. Usage: window_road.sh GAME
#
# All that can be seen from here is settings.json. So that a slow machine only takes longer, each stage repeats gestures
# that do no harm when they come early or twice, until the file shows that the stage is over.
set -euo pipefail

game=$1
width=240 height=427 # content units are 800 across
folder=$(mktemp -d)
settings=$folder/data/settings.json
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1

clean_up() {
  jobs -p | xargs -r kill 2>/dev/null || true
  wait
  rm -rf "$folder"
}
trap clean_up EXIT

fail() {
  echo "FAILED: $*" >&2
  cat "$folder/console" "$settings" >&2
  exit 1
}

# repeat_until WHAT CONDITION ACTION
repeat_until() {
  local deadline=$((SECONDS + 180))
  until $2; do
    ((SECONDS < deadline)) || fail "never reached $1"
    [[ -z ${running:-} ]] || kill -0 "$running" 2>/dev/null || fail "the game ended before $1"
    $3
  done
  echo "${SECONDS}s: $1"
}

pause() { sleep 0.2; }
# Gestures are gathered, and then performed by one xdotool.
gestures=()
point_at() { gestures+=(mousemove $(($1 * width / 800)) $(($2 * width / 800))); }
tap() { point_at "$1" "$2" && gestures+=(mousedown 1 mouseup 1); }
swipe() { point_at "$1" "$2" && gestures+=(mousedown 1) && point_at $(($1 + $3)) $(($2 + $4)) && gestures+=(mouseup 1); }
perform() { xdotool "${gestures[@]}" && gestures=() && pause; }
# Along the foot of the screen, where no tile or map token lies.
flick() { swipe 400 1340 "$1" "$2" && perform; }
tap_the_handle() { tap 724 213 && perform; }
flick_right() { flick 150 0; }

field() { grep -o "\"$1\":[a-z0-9]*" "$settings" | cut -d: -f2; }
progress() { sed 's/"lives":[0-9]*//' "$settings"; } # every start refills the lives
last_save() { stat -c %y "$settings" 2>/dev/null || true; }
mark_save() { marked=$(last_save); }
saved_again() { [[ $(last_save) != "$marked" ]]; }
has_display() { [[ -s $folder/display ]]; }
has_scored() { (($(field skulls) > 0)); }
is_silent() { [[ $(field soundOn) == false ]]; }

start_game() {
  mark_save
  "$game" --size "${width}x$height" --data "$folder/data" >>"$folder/console" 2>&1 &
  running=$!
  repeat_until "the title" saved_again pause
}

close_game() {
  kill "$running"
  wait "$running" || fail "the game ended with status $?"
  running=
}

# The start page saves the settings as it opens.
swipe_to_start_page() {
  mark_save
  repeat_until "$1" saved_again flick_right
}

# Tries every swap in turn, by a stride that keeps away from the tiles still moving. Only rightwards, which on the start
# page is "Play", and downwards, which is nothing there.
turn=0
try_some_swaps() {
  tap 400 892 # the hand of the how-to-play page
  for _ in 1 2 3; do
    local swap=$((++turn * 45 % 112))
    swipe $((100 + swap / 2 % 7 * 100)) $((291 + swap / 14 * 116)) $((swap % 2 * 80)) $((80 - swap % 2 * 80))
  done
  perform
}

# Blind swipes may need minutes to find all the level's moves, so after a while it is ended from the pause page.
play_a_while() {
  for _ in {1..80}; do has_scored || try_some_swaps; done
  has_scored || tap_the_handle
  for _ in {1..12}; do has_scored || flick_right; done # "Quit"
}

# From a start page, an end page, the map or the settings alike, a few rounds of this reach the thumb for the sounds.
head_for_the_sounds() {
  for _ in {1..12}; do flick -150 0; done # "Map"
  tap_the_handle
  for _ in {1..12}; do flick_right; done # "Settings"
  flick 0 60                            # "Hide"
  for _ in {1..4}; do is_silent || { sleep 1 && tap 500 630 && perform; }; done
}

Xvfb -displayfd 3 -noreset -screen 0 "${width}x${height}x24" 3>"$folder/display" 2>"$folder/console" &
repeat_until "a display" has_display pause
DISPLAY=:$(<"$folder/display")
export DISPLAY

start_game
swipe_to_start_page "the start page of level 1"
repeat_until "the result" has_scored play_a_while
# Blind swipes may pass or fail.
(($(field slideIndex) == 2 || $(field lives) < 500)) || fail "neither a pass nor a fail was recorded"
swipe_to_start_page "the next start page"
repeat_until "the settings, by way of the map" is_silent head_for_the_sounds
close_game

kept=$(progress)
start_game
close_game
[[ $(progress) == "$kept" ]] || fail "the second start lost the progress"
