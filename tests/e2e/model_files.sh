#!/bin/bash
# The editor in a real window, driven like a user with xdotool: two faces,
# Save As "cube", Exit; start again, Load CUBE.3DP, add a face, Revert,
# Save, Exit. CUBE.3DP must hold exactly the two faces in version 1 layout.
# A third session exports it as CUBE.OBJ (one face: the second square lies
# exactly on the first), imports that back and saves: three faces.
set -u
program=$(cd "$1" && pwd)
probe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
session="$(dirname "$0")/x_session.sh"
[ -f "$session" ] || { echo "no X session helper: test skipped"; exit 77; }
. "$session"

prog="$work/zept"
mkdir -p "$prog"
cp -r "$program/zept" "$program/DATA" "$prog/"
cd "$prog"

scale=1
zept_pid=""
start_zept() {
    ./zept > "$work/zept.log" 2>&1 &
    zept_pid=$!
    pids="$pids $zept_pid"
    win=$(find_window "ZEPT Designer") || fail "no editor window"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    scale=$((WIDTH / 640))
    [ "$scale" -ge 1 ] || fail "window of $WIDTH pixels"
    wait_for_main_screen
    snap main
}
# Dialogs and message boxes cover this part of the side panel, which no
# step here changes (it stops short of the editing view, where a fitted
# import reaches the view's left edge): when it shows as at the start, the editor's own loop
# has the input again.
wait_no_dialog() { wait_screen same main 190 205 36 70; }
# The title bar, with the face count.
title_changes() {
    snap title
    "$@"
    wait_screen changed title 0 0 500 14
}
# Frame pixel (x, y) to the window's pixel at its centre.
move() { xdotool mousemove --window "$win" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }
# The pointer's events reach the program in order, a press and its release
# in passes of their own; a move comes with the pass of the release before
# it, and keys come on their own way: so a click is given a moment to be
# seen where it happened before the next move or key.
click() { move "$1" "$2"; xdotool click 1; sleep 0.2; }
# Keys reach the program in order, whichever of its loops reads them.
keys() { xdotool key --window "$win" "$@"; }
# Item i of the File menu: once no dialog is open, press on the title, wait
# until the pull-down has opened (two grey pixels of its last row, where
# the editing view shows at most one grid dot), move onto the item, give
# the menu a moment to see it there, and release.
choose_file_item() {
    wait_no_dialog
    move 520 6
    xdotool mousedown 1
    wait_pixel 633 130 "121 121 121"
    wait_pixel 634 130 "121 121 121"
    move 540 $((20 + 11 * ($1 - 1))); sleep 0.2
    xdotool mouseup 1
}
# The item, and a wait until the pull-down has gone: its command has started.
file_menu() {
    choose_file_item "$1"
    for _ in $(seq 100); do
        [ "$(shot_pixel 633 130)$(shot_pixel 634 130)" != "640 480 121 121 121640 480 121 121 121" ] && return 0
        sleep 0.1
    done
    fail "the File menu did not close"
}
# Exit to OS, and the editor's end.
exit_editor() {
    choose_file_item 11
    wait_end
}
wait_end() {
    for _ in $(seq 100); do kill -0 "$zept_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$zept_pid" 2>/dev/null && fail "the editor did not end after Exit"
    wait "$zept_pid"
}
# Waits until the files are there (each is written whole, then named).
wait_files() {
    for _ in $(seq 100); do
        local f missing=0
        for f in "$@"; do [ -f "$f" ] || missing=1; done
        [ $missing = 0 ] && return 0
        sleep 0.1
    done
    return 1
}
add_face() { wait_no_dialog; title_changes click 18 275; }
duplicate() { wait_no_dialog; title_changes click 18 335; }

# Version 1: magic, 20 spaces, N = 2, B = 0, the 16 default layer records,
# then two faces on layer 1 (the start selection of the layer list), both
# the square (-1,-1,0) (1,-1,0) (1,1,0) (-1,1,0) of Add Face in front view.
expected() {
    printf '3DPKX%20s' ''
    printf '\x02\x00\x00\x00'
    for i in $(seq 0 15); do
        printf "\\x$(printf %x $((200 + i)))"
        printf ' Layer %-16s%16s' "$i" ''
    done
    for _ in 1 2; do
        printf '\x01\x00\x00'
        printf '\xff\xff\xff\xff\x00\x00' ; printf '\x01\x00\xff\xff\x00\x00'
        printf '\x01\x00\x01\x00\x00\x00' ; printf '\xff\xff\x01\x00\x00\x00'
    done
}
expected > "$work/expected.3dp"

start_zept
add_face
duplicate
file_menu 4                     # Save Model As...
click 510 153                   # the name field, after its text
keys $(printf 'BackSpace %.0s' $(seq 12))
xdotool type --window "$win" cube
keys Return                     # cube -> CUBE.3DP in the field
keys Return                     # Save
wait_files CUBE.3DP || fail "Save As wrote no CUBE.3DP: $(ls)"
cmp CUBE.3DP "$work/expected.3dp" || fail "CUBE.3DP is not the two faces"
exit_editor                     # saved, so no question
[ -f zept.ini ] || fail "no settings written on Exit"
saved_at=$(stat -c %y CUBE.3DP)

start_zept
file_menu 2                     # Load Model...
keys Return                     # the selected file, CUBE.3DP
add_face
file_menu 9                     # Revert To Saved
keys Return                     # Yes, lose the new face
file_menu 3                     # Save Model
exit_editor
# Save wrote the file again (so the model had its name from Load), and
# without the face added after loading (so Revert read the file back).
[ "$(stat -c %y CUBE.3DP)" != "$saved_at" ] || fail "Save did not write CUBE.3DP"
cmp CUBE.3DP "$work/expected.3dp" || fail "after Revert and Save the file is not the two faces"

start_zept
file_menu 2                     # Load Model...
keys Return
file_menu 7                     # Export Model...: named CUBE.OBJ after the model
keys Return                     # Export
keys Return                     # the box saying what was written
wait_files CUBE.OBJ CUBE.MTL || fail "Export Model wrote no CUBE.OBJ and CUBE.MTL: $(ls)"
grep -c '^f ' CUBE.OBJ | grep -qx 1 || fail "CUBE.OBJ does not hold the square once"
file_menu 6                     # Import Model...
click 500 305                   # the filter field, after its text
keys $(printf 'BackSpace %.0s' $(seq 12))
xdotool type --window "$win" '*.obj'
keys Return                     # the filter: CUBE.OBJ alone, selected
keys Return                     # Import: two units across, fitted without a question
keys Return                     # the box saying what came in
file_menu 3                     # Save Model
exit_editor
[ "$(stat -c %s CUBE.3DP)" = $((669 + 3 * 27)) ] || fail "after Import and Save CUBE.3DP does not hold three faces"
echo "model files in a real window passed"
