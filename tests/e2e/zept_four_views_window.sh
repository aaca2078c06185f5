#!/bin/bash
# The editor in a real window: the 4 key splits the editing area, a corner
# dragged in the side pane shows where it went in the front pane, and the
# Render menu hands the changed model to the launcher (a stand-in here).
set -u
zept=$1
probe=$(realpath "$2")
. "${0%/*}/x_session.sh"

editor_folder_with_stand_in

# Settings: front view, grid 10, offsets 21 and 20 (the origin in the
# middle), guide lines off; a model waits.
{
    printf 'INIT\001111'
    printf '\000\000\012\001\025\000\024\000'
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

# Frame pixel (x, y) is window pixel (2x + 1, 2y + 1).
at() { echo $((2 * $1 + 1)) $((2 * $2 + 1)); }
# Grid point (h, v) of the side and the front pane: each starts with
# offsets 10 and 10 about the point the one view showed in its middle.
side() { at $((434 + 10 * ($1 + 10))) $((232 + 10 * ($2 + 10))); }

# The line between the left and the right panes has the frame's grey.
xdotool mousemove --window "$win" $(at 100 5) && sleep 0.2
xdotool key --window "$win" 4
wait_pixel 433 100 "121 121 121"

# Corner 1 is seen at (0, 2) in the side pane: drag it to (3, 6).
xdotool mousemove --window "$win" $(side 0 2) && sleep 0.3
xdotool mousedown 1 && sleep 0.3
xdotool mousemove --window "$win" $(side 1 4) && sleep 0.3
xdotool mousemove --window "$win" $(side 3 6) && sleep 0.3
xdotool mouseup 1 && sleep 0.5
xdotool mousemove --window "$win" $(at 100 5) && sleep 0.3

# In the front pane its corner box is now at (2, 6), coloured as the box of
# corner 2 at (6, 2) that did not move; the black where it was.
box=$(shot_pixel 386 351)
[ "$box" != "640 480 0 0 0" ] || fail "no corner box at (6, 2) in the front pane"
[ "$(shot_pixel 346 391)" = "$box" ] || fail "no corner box at (2, 6) in the front pane"
[ "$(shot_pixel 346 351)" = "640 480 0 0 0" ] || fail "the corner box stayed at (2, 2) in the front pane"

snap closed
xdotool mousemove --window "$win" $(at 560 6) mousedown 1
wait_screen changed closed 552 16 60 10
xdotool mousemove --window "$win" $(at 500 19) && sleep 0.2
xdotool mouseup 1

for _ in $(seq 100); do [ -f launched.log ] && break; sleep 0.1; done
[ -f launched.log ] || fail "the launcher was not started"
got=$(tr -s ' \r\n' ' ' < handed.tmp | sed 's/^ //; s/ $//')
[ "$got" = "1 0 2 6 3 6 2 0 6 5 0 2 5 0" ] || fail "the handed-off model is: $got"
# The settings keep the one view the side pane would become.
[ "$(od -An -tu1 -j11 -N1 zept.ini | tr -d ' ')" = 2 ] || fail "the settings do not keep the side view"
echo "zept four views window passed"
