#!/bin/bash
# The editor in a real window: a face is added, extruded from the Mod page
# into a closed box (the dialog's check box keeps the face), the extrusion
# undone with Ctrl+Z and redone with Ctrl+Y; the Render menu then hands
# the model to a stand-in launcher that keeps it.
set -u
zept=$1
probe=$(realpath "$2")
. "${0%/*}/x_session.sh"

editor_folder_with_stand_in

# Settings: no model waiting, front view, grid 10, the origin at grid
# offsets 21 and 20, guide lines off.
{
    printf 'INIT\000111'
    printf '\000\000\012\001\025\000\024\000'
    head -c 80 /dev/zero
    printf '            '
    printf '\001\000\377\377'
} > zept.ini
[ "$(stat -c %s zept.ini)" = 112 ] || fail "the settings fixture is $(stat -c %s zept.ini) bytes"

./zept > "$work/zept.log" 2>&1 &
pids="$pids $!"
win=$(find_window ".*ZEPT Designer.*") || fail "no editor window"
wait_for_main_screen

# Frame pixel (x, y) is window pixel (2x + 1, 2y + 1).
at() { echo $((2 * $1 + 1)) $((2 * $2 + 1)); }
click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1 && sleep 0.2; }
key() { xdotool key --window "$win" "$@"; }
# The face count's digit in the title bar, as colours of its 8 x 8 cell.
digit() {
    local cells="" x y
    for y in 2 3 4 5 6 7 8 9; do for x in 89 90 91 92 93 94 95 96; do cells="$cells $x $y"; done; done
    rm -f SHOT*.PNG
    xdotool key --window "$win" ctrl+F5
    for _ in $(seq 100); do [ -f SHOT0001.PNG ] && break; sleep 0.05; done
    set -- $cells
    while [ $# -gt 1 ]; do "$probe" --pixel SHOT0001.PNG "$1" "$2" | cut -d' ' -f3-; shift 2; done | tr '\n' ' '
    rm -f SHOT*.PNG
}
wait_digit() {
    local seen
    for _ in $(seq 100); do
        seen=$(digit)
        if [ "$1" = not ]; then [ "$seen" != "$2" ] && break; else [ "$seen" = "$1" ] && break; fi
        sleep 0.1
    done
    echo "$seen"
}

none=$(digit)
click 18 275  # Add Face: a 2 x 2 square round the origin, selected
one=$(wait_digit not "$none")
[ "$one" != "$none" ] || fail "Add Face did not change the face count"

# The Mod tab, then Extrude Selection: its dialog of one field and the
# check box opens in the middle (top 213, left 198).
click 170 246
click 18 275
sleep 0.5
click 207 252  # Keep the original faces
click 356 274  # Ok
six=$(wait_digit not "$one")
[ "$six" != "$one" ] || fail "the extrusion did not change the face count"
key ctrl+z
[ "$(wait_digit "$one")" = "$one" ] || fail "undo did not take the extrusion back"
key ctrl+y
[ "$(wait_digit "$six")" = "$six" ] || fail "redo did not bring the extrusion back"

snap closed
xdotool mousemove --window "$win" $(at 560 6) mousedown 1
wait_screen changed closed 552 16 60 10
xdotool mousemove --window "$win" $(at 560 19) && sleep 0.2
xdotool mouseup 1
for _ in $(seq 100); do [ -f launched.log ] && break; sleep 0.1; done
[ -f launched.log ] || fail "the launcher was not started"
count=$(tr -s ' \r\n' ' ' < handed.tmp | sed 's/^ //' | cut -d' ' -f1)
[ "$count" = 6 ] || fail "the handed-off model has $count faces, not the closed box's 6"
echo "zept modelling window passed"
