#!/bin/bash
# The editor in a real window: a face is added and dragged, both steps are
# undone with Ctrl+Z and one redone with Ctrl+Y, the face is turned by 45
# degrees and the turn undone; F1 over the Ext tab opens that tab's
# chapter; the Render menu then hands the model to a stand-in launcher that
# keeps it.
set -u
zept=$1
probe=$(realpath "$2")
. "${0%/*}/x_session.sh"

editor_folder_with_stand_in
# A manual of the one chapter F1 must open: any other is not found.
printf '<chunk>Panel_Ext The extended operations<cr>Spin.<eof>' > DATA/zept.hfl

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
# Grid point (h, v) in frame pixels.
gx() { echo $((227 + 10 * ($1 + 20))); }
gy() { echo $((15 + 10 * ($1 + 21))); }
# A click is given a moment to be seen where it happened before the next
# move or key (a move comes with the pass of the release before it).
click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1 && sleep 0.2; }
# Keys reach the program in order; what they do is waited for.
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
# Waits until the digit shows as given (or, with "not", as anything else);
# prints what it showed last.
wait_digit() {
    local seen
    for _ in $(seq 100); do
        seen=$(digit)
        if [ "$1" = not ]; then [ "$seen" != "$2" ] && break; else [ "$seen" = "$1" ] && break; fi
        sleep 0.1
    done
    echo "$seen"
}
selected="255 85 255"  # the corner boxes of a selected face
black="0 0 0"

none=$(digit)
click 18 275  # Add Face: a 2 x 2 square round the origin, selected
one=$(wait_digit not "$none")
[ "$one" != "$none" ] || fail "Add Face did not change the face count"

# Drag corner 3 from (1, 1) to (4, 3).
xdotool mousemove --window "$win" $(at $(gx 1) $(gy 1)) && sleep 0.3
xdotool mousedown 1 && sleep 0.3
xdotool mousemove --window "$win" $(at $(gx 2) $(gy 2)) && sleep 0.3
xdotool mousemove --window "$win" $(at $(gx 4) $(gy 3)) && sleep 0.3
xdotool mouseup 1 && sleep 0.5
wait_pixel $(($(gx 4) - 1)) $(($(gy 3) - 1)) "$selected"

key ctrl+z
wait_pixel $(($(gx 1) - 1)) $(($(gy 1) - 1)) "$selected"
key ctrl+z
[ "$(wait_digit "$none")" = "$none" ] || fail "two undos left a face"
key ctrl+y
[ "$(wait_digit "$one")" = "$one" ] || fail "redo did not bring the face back"
wait_pixel $(($(gx 1) - 1)) $(($(gy 1) - 1)) "$selected"

# Rotate Selection by 45 degrees about the selection's centre: the square
# becomes a diamond with a corner at (1, 0). Enter in the field takes the
# angle; Enter again turns.
click 18 425
click 438 235  # the angle field, at its end
key BackSpace BackSpace BackSpace 4 5 Return
sleep 0.3
key Return
wait_pixel $(($(gx 1) - 1)) $(($(gy 0) - 1)) "$selected"
key ctrl+z
wait_pixel $(($(gx 1) - 1)) $(($(gy 0) - 1)) "$black"

# F1 over the Ext tab opens its chapter: the help window's grey shows
# where a "not found" box would leave the dimmed screen. Any key closes it.
xdotool mousemove --window "$win" $(at 46 246) && sleep 0.2
key F1
wait_pixel 80 150 "170 170 170"
key Escape
wait_pixel 80 150 "$black"

# Render menu, "Preview In Real-time": the model is the square again.
# Once the pull-down shows below its title, the pointer moves onto the item
# and is given a moment there before the release.
snap closed
xdotool mousemove --window "$win" $(at 560 6) mousedown 1
wait_screen changed closed 552 16 60 10
xdotool mousemove --window "$win" $(at 560 19) && sleep 0.2
xdotool mouseup 1
for _ in $(seq 100); do [ -f launched.log ] && break; sleep 0.1; done
[ -f launched.log ] || fail "the launcher was not started"
got=$(tr -s ' \r\n' ' ' < handed.tmp | sed 's/^ //; s/ $//')
[ "$got" = "1 1 -1 -1 0 1 -1 0 1 1 0 -1 1 0" ] || fail "the handed-off model is: $got"
echo "zept undo window passed"
