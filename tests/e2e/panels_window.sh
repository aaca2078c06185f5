#!/bin/bash
# The editor in a real window, worked at its side panel: the tabs show their
# pages, Add Face adds a face, a layer is chosen and disabled, the isometric
# mode cycles to off, the grid zooms, and a selection is spun to a solid.
set -u
zept=$(realpath "$1")
probe=$(realpath "$2")
. "${0%/*}/x_session.sh"

# A program folder of its own, so the settings file it writes goes there.
cp -r "$(dirname "$zept")" "$work/zept"
cd "$work/zept"
./zept > "$work/zept.log" 2>&1 &
pids="$pids $!"
win=$(find_window "ZEPT Designer") || fail "no editor window"
wait_for_main_screen

# Takes a screenshot and prints the colours of the frame pixels given as
# "x,y" arguments. It runs in a subshell, so the next file's number comes
# from the files already there.
look() {
    local file
    file=$(printf 'SHOT%04d.PNG' $(($(ls SHOT*.PNG 2>/dev/null | wc -l) + 1)))
    xdotool key --window "$win" ctrl+F5
    # The file may appear before it is complete: read until it reads whole.
    for _ in $(seq 100); do [ -f "$file" ] && "$probe" --pixel "$file" 0 0 > /dev/null 2>&1 && break; sleep 0.05; done
    "$probe" --pixel "$file" 0 0 > /dev/null 2>&1 || fail "no screenshot $file"
    local p
    for p in "$@"; do "$probe" --pixel "$file" ${p/,/ } | cut -d' ' -f3-; done | tr '\n' ' '
}
# A screenshot is taken when the key comes, while clicks sent before it may
# still wait for their pass: these look until the pixels show what a click
# makes of them, and print what they saw last.
look_for() {
    local want=$1 seen
    shift
    for _ in $(seq 100); do
        seen=$(look "$@")
        [ "$seen" = "$want" ] && break
        sleep 0.1
    done
    echo "$seen"
}
look_for_change() {
    local before=$1 seen
    shift
    for _ in $(seq 100); do
        seen=$(look "$@")
        [ "$seen" != "$before" ] && break
        sleep 0.1
    done
    echo "$seen"
}
# The window is twice the frame: frame pixel (x, y) is window pixel (2x+1, 2y+1).
# The pointer's events reach the program in order, a press and its release
# in passes of their own; a move comes with the pass of the release before
# it, so the next click's move waits until the release has been seen where
# it happened.
click() {
    xdotool mousemove --window "$win" $((2 * $1 + 1)) $((2 * $2 + 1)) click 1
    sleep 0.2
}
blue="0 0 170 "
grey="121 121 121 "
# The plain face of each tab, beside its caption.
tabs="3,241 34,241 65,241 96,241 127,241"
tab_faces() {
    local t=$1 k out=""
    for k in 1 2 3 4 5; do [ $k = "$t" ] && out="$out$blue" || out="$out$grey"; done
    echo "$out"
}

seen=$(look $tabs)
[ "$seen" = "$(tab_faces 1)" ] || fail "the Std tab does not start active: $seen"
for t in 2 3 4 5 1; do
    click $((31 * (t - 1) + 15)) 246
    seen=$(look_for "$(tab_faces $t)" $tabs)
    [ "$seen" = "$(tab_faces $t)" ] || fail "tab $t: $seen"
done

# The face count in the title bar: the digit's 8 x 8 cell.
digit=""
for y in 2 3 4 5 6 7 8 9; do for x in 89 90 91 92 93 94 95 96; do digit="$digit $x,$y"; done; done
before=$(look $digit)
click 18 275  # Add Face
after=$(look_for_change "$before" $digit)
[ "$before" != "$after" ] || fail "Add Face did not change the face count in the title"

# Layer 2's row: its swatch is green until the layer is disabled.
click 65 246           # Lyr
click 60 303           # layer 2
seen=$(look_for "0 170 0 " 10,303)
[ "$seen" = "0 170 0 " ] || fail "layer 2's swatch: $seen"
click 28 433           # Toggle
seen=$(look_for "$blue" 10,303)
[ "$seen" = "$blue" ] || fail "layer 2 still shows its swatch: $seen"

# The isometric view shows the new face; three clicks on the mode button
# reach "off" and blank it.
click 96 246
click 18 365
click 18 365
click 18 365
black="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
blank=$(look_for "$black" 112,126 100,126 124,126 112,114 112,138)
[ "$blank" = "$black" ] || fail "the isometric picture is not blank: $blank"

# Zoom In on the grid page changes the editing view.
grid=""
for y in $(seq 300 307); do for x in $(seq 400 407); do grid="$grid $x,$y"; done; done
click 127 246
before=$(look $grid)
click 18 275
after=$(look_for_change "$before" $grid)
[ "$before" != "$after" ] || fail "Zoom In did not change the grid"

# Spin: Toggle emptied the selection, so Filter on layer 1 selects the new
# face again; then Ext, the button, and Apply with the default interval.
click 65 246
click 60 293           # layer 1, where Add Face put the face
click 138 433          # Filter
click 34 246
before=$(look $digit)
click 18 275           # Spin Sel. To Solid...
click 356 274          # Apply
after=$(look_for_change "$before" $digit)
[ "$before" != "$after" ] || fail "the spin did not change the face count"
kill -0 "${pids##* }" 2>/dev/null || fail "the editor ended: $(cat "$work/zept.log")"
echo "panels window passed"
