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
}
# Frame pixel (x, y) to the window's pixel at its centre.
move() { xdotool mousemove --window "$win" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }
click() { move "$1" "$2"; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
keys() { xdotool key --window "$win" "$@"; sleep 0.4; }
# Item i of the File menu: press on the title, wait until the pull-down
# has opened (two grey pixels of its last row, where the editing view
# shows at most one grid dot), move onto the item and release.
file_menu() {
    move 520 6; sleep 0.2
    xdotool mousedown 1
    wait_pixel 633 130 "121 121 121"
    wait_pixel 634 130 "121 121 121"
    move 540 $((20 + 11 * ($1 - 1))); sleep 0.3
    xdotool mouseup 1; sleep 1
}
wait_end() {
    for _ in $(seq 100); do kill -0 "$zept_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$zept_pid" 2>/dev/null && fail "the editor did not end after Exit"
    wait "$zept_pid"
}
add_face() { click 18 275; }
duplicate() { click 18 335; }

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
xdotool type --window "$win" cube; sleep 0.3
keys Return                     # cube -> CUBE.3DP in the field
keys Return                     # Save
[ -f CUBE.3DP ] || fail "Save As wrote no CUBE.3DP: $(ls)"
cmp CUBE.3DP "$work/expected.3dp" || fail "CUBE.3DP is not the two faces"
file_menu 11                    # Exit to OS: saved, so no question
wait_end
[ -f zept.ini ] || fail "no settings written on Exit"
saved_at=$(stat -c %y CUBE.3DP)

start_zept
file_menu 2                     # Load Model...
keys Return                     # the selected file, CUBE.3DP
add_face
file_menu 9                     # Revert To Saved
keys Return                     # Yes, lose the new face
file_menu 3                     # Save Model
file_menu 11
wait_end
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
[ -f CUBE.OBJ ] && [ -f CUBE.MTL ] || fail "Export Model wrote no CUBE.OBJ and CUBE.MTL: $(ls)"
grep -c '^f ' CUBE.OBJ | grep -qx 1 || fail "CUBE.OBJ does not hold the square once"
file_menu 6                     # Import Model...
click 500 305                   # the filter field, after its text
keys $(printf 'BackSpace %.0s' $(seq 12))
xdotool type --window "$win" '*.obj'; sleep 0.3
keys Return                     # the filter: CUBE.OBJ alone, selected
keys Return                     # Import: two units across, fitted without a question
keys Return                     # the box saying what came in
file_menu 3                     # Save Model
file_menu 11
wait_end
[ "$(stat -c %s CUBE.3DP)" = $((669 + 3 * 27)) ] || fail "after Import and Save CUBE.3DP does not hold three faces"
echo "model files in a real window passed"
