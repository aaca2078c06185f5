#!/bin/bash
# The editor in a real window: a face comes in through the hand-off file,
# a corner is dragged with the mouse, and the Render menu hands the changed
# model to the launcher (a stand-in here that keeps what it was given).
set -u
zept=$1
probe=$(realpath "$2")
. "${0%/*}/x_session.sh"

editor_folder_with_stand_in

# Settings: front view, grid 10, offsets 0, guide lines off; a model waits.
{
    printf 'INIT\001111'
    printf '\000\000\012\001\000\000\000\000'
    head -c 80 /dev/zero
    printf 'FACE.3DP    '
    printf '\001\000\377\377'
} > zept.ini
[ "$(stat -c %s zept.ini)" = 112 ] || fail "the settings fixture is $(stat -c %s zept.ini) bytes"
# One face on layer 0: (2, 2, 0) (6, 2, 0) (6, 5, 0) (2, 5, 0).
printf ' 1 \r\n 0 \r\n' > ZEPTVIEW.TMP
for v in 2 2 0 6 2 0 6 5 0 2 5 0; do printf ' %s \r\n' "$v"; done >> ZEPTVIEW.TMP

./zept > "$work/zept.log" 2>&1 &
pids="$pids $!"
win=$(find_window ".*ZEPT Designer.*") || fail "no editor window"
wait_for_main_screen
[ "$(od -An -tu1 -j4 -N1 zept.ini | tr -d ' ')" = 0 ] || fail "the hand-off mark was not cleared"

# Frame pixel (x, y) is window pixel (2x + 1, 2y + 1).
at() { echo $((2 * $1 + 1)) $((2 * $2 + 1)); }
# Grid point (h, v) with offsets 0 and grid size 10.
grid() { at $((227 + 10 * $1)) $((15 + 10 * $2)); }

# Drag corner 1 from (2, 2) to (4, 4).
xdotool mousemove --window "$win" $(grid 2 2) && sleep 0.3
xdotool mousedown 1 && sleep 0.3
xdotool mousemove --window "$win" $(grid 3 3) && sleep 0.3
xdotool mousemove --window "$win" $(grid 4 4) && sleep 0.3
xdotool mouseup 1 && sleep 0.5

# Render menu, "Preview In Real-time": once the pull-down shows below its
# title, the pointer moves onto the item and is given a moment there before
# the release.
snap closed
xdotool mousemove --window "$win" $(at 560 6) mousedown 1
wait_screen changed closed 552 16 60 10
xdotool mousemove --window "$win" $(at 500 19) && sleep 0.2
xdotool mouseup 1

for _ in $(seq 100); do [ -f launched.log ] && break; sleep 0.1; done
[ -f launched.log ] || fail "the launcher was not started"
got=$(tr -s ' \r\n' ' ' < handed.tmp | sed 's/^ //; s/ $//')
[ "$got" = "1 0 4 4 0 6 2 0 6 5 0 2 5 0" ] || fail "the handed-off model is: $got"
echo "zept drag window passed"
