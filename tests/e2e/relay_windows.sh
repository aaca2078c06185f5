#!/bin/bash
# The whole relay in real windows, on the installed layout: `zept` from the
# PATH makes the user's program folder and starts the editor; a face is
# added; Render > Preview In Real-time shows the model shaded in zeptfx's
# window; Escape brings the editor back with the model, still unsaved.
# Then save, exit, restart and load; and the failures: no launcher, no
# renderer, a damaged zept.ini.
set -u
build=$1
probe=$2
. "${0%/*}/x_session.sh"

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 || fail "install failed"
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
export PATH=$work/prefix/bin:$PATH
folder=$HOME/.local/share/zept
editor_title="ZEPT Designer"
preview_title="ZEPT Real-time Preview"

# Frame pixel (x, y) of a window shown at twice the size.
at() { echo $((2 * $1 + 1)) $((2 * $2 + 1)); }

# Takes a screenshot of the window under the pointer; prints its file name.
shot() {
    local n name
    n=$(ls "$folder" | grep -c '^SHOT[0-9]*\.PNG$')
    name=$(printf 'SHOT%04d.PNG' $((n + 1)))
    xdotool key ctrl+F5
    for _ in $(seq 300); do [ -s "$folder/$name" ] && { echo "$folder/$name"; return 0; }; sleep 0.1; done
    echo "no screenshot $name" >&2
    return 1
}

size_of() { "$probe" --pixel "$1" 0 0 | cut -d' ' -f1,2; }

# Starts the editor through the command on the PATH, ends its splash with a
# key (the splash takes it for its own) and waits for its main screen (the
# splash is 320x200).
start_editor() {
    zept >> "$work/editor.log" 2>&1 &
    editor=$!
    pids="$pids $editor"
    win=$(find_window "$editor_title") || fail "no editor window"
    xdotool key --window "$win" space
    wait_editor_window
}

# Waits for the editor's window and its main screen (the splash is 320x200).
# The callers make sure the window of an earlier editor is gone: X gives the
# new window the same id.
wait_editor_window() {
    win=$(find_window "$editor_title") || fail "no editor window"
    xdotool mousemove --window "$win" $(at 400 300)
    for _ in $(seq 50); do
        local s
        s=$(shot) || fail "no screenshot of the editor"
        [ "$(size_of "$s")" = "640 480" ] && { screen=$s; return 0; }
        sleep 0.2
    done
    fail "the editor's main screen did not appear"
}

# Waits until no window of this title is shown.
wait_gone() {
    for _ in $(seq 300); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "the window '$1' did not go"
}

click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1; sleep 0.3; }

# Opens a pull-down menu by its title, waits until it shows below the title
# (it opens within one pass), and releases on an item row after a moment
# for the menu to see the pointer there.
choose() {
    local before
    before=$(shot) || fail "no screenshot before the menu"
    xdotool mousemove --window "$win" $(at "$1" 6) mousedown 1
    shot_until changed "$before" $(($1 - 8)) 16 60 10 > /dev/null || fail "the menu at $1 did not open"
    xdotool mousemove --window "$win" $(at "$1" "$2")
    sleep 0.3
    xdotool mouseup 1
    sleep 0.3
}
file_menu() { choose 520 "$1"; }   # rows: item n at 15 + 11 (n - 1) + 5
render_preview() { choose 560 20; }
add_face() { click 18 275; }       # "Add Face", icon button 13 of the standard panel

# Screenshots until a rectangle of the screen has changed from (or become
# the same as) the one in an earlier screenshot; prints the last one.
shot_until() {
    local want=$1 before=$2 x=$3 y=$4 w=$5 h=$6 s
    for _ in $(seq 50); do
        s=$(shot) || return 1
        if "$probe" --same "$before" "$s" "$x" "$y" "$w" "$h"; then
            [ "$want" = same ] && { echo "$s"; return 0; }
        else
            [ "$want" = changed ] && { echo "$s"; return 0; }
        fi
        sleep 0.2
    done
    return 1
}
# The title bar with the model's name and face count.
title_changed() { shot_until changed "$1" 0 0 500 14; }
title_as() { shot_until same "$1" 0 0 500 14; }
# A dialog or message box dims the whole screen; this band lies below the
# pull-down menus, which change the screen as well.
screen_changed() { shot_until changed "$1" 96 145 448 16; }

# Waits until the file starts with these bytes.
wait_for_file() {
    for _ in $(seq 300); do
        [ "$(head -c "${#2}" "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

ended_within() {
    for _ in $(seq $((10 * $2))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# --- The relay ---------------------------------------------------------------
start_editor
for name in zept zeptview zeptfx DATA; do
    [ "$(readlink "$folder/$name")" = "$work/prefix/lib/zept/$name" ] || fail "$name is not linked in $folder"
done
empty=$screen
add_face
with_face=$(title_changed "$empty") || fail "the title did not change after adding a face"

render_preview
preview=$(find_window "$preview_title") || fail "no preview window"
xdotool mousemove --window "$preview" 300 300
# The small face turns edge-on now and then: some frame must show it.
for _ in $(seq 20); do
    frame=$(shot) || fail "no screenshot of the preview"
    [ "$(size_of "$frame")" = "320 200" ] || fail "the preview screenshot is $(size_of "$frame")"
    [ "$("$probe" --lit "$frame")" -gt 0 ] && break
    sleep 0.1
done
[ "$("$probe" --lit "$frame")" -gt 0 ] || fail "the preview frame is black"
[ "$(head -n 1 "$folder/ZEPTVIEW.TMP" | tr -d '\r')" = " 1 " ] || fail "the hand-off file does not hold one face"
xdotool key Escape
wait_gone "$preview_title"
wait_editor_window
title_as "$with_face" > /dev/null || fail "the editor came back without the face in its title"
[ "$(od -An -tu1 -j4 -N1 "$folder/zept.ini" | tr -d ' ')" = 0 ] || fail "the hand-off flag was not cleared"

# The face added before the preview is still unsaved after the return: Exit
# asks, and Yes (Enter) ends the editor.
file_menu 129
screen_changed "$screen" > /dev/null || fail "Exit did not ask about the face added before the preview"
kill -0 "$editor" 2>/dev/null || fail "Exit did not ask about the face added before the preview"
xdotool key Return
ended_within "$editor" 15 || fail "Exit to OS did not end the editor after Yes"
wait "$editor"; rc=$?
[ $rc = 0 ] || fail "the editor ended with $rc"
[ "$(stat -c %s "$folder/zept.ini")" = 112 ] || fail "zept.ini is not 112 bytes"

# --- Save, exit, restart, load ----------------------------------------------
start_editor
add_face
with_face=$(title_changed "$screen") || fail "the title did not change after adding a face"
file_menu 42                      # Save Model: untitled, so Save As, "UNTITLED.3DP"
screen_changed "$with_face" > /dev/null || fail "no Save As dialog"
xdotool key Return
wait_for_file "$folder/UNTITLED.3DP" 3DPKX || fail "Save wrote no model file"
[ "$(od -An -tu2 -j25 -N2 "$folder/UNTITLED.3DP" | tr -d ' ')" = 1 ] || fail "the saved model does not hold one face"
saved=$(title_changed "$with_face") || fail "the title does not show the saved model's name"
file_menu 129
ended_within "$editor" 15 || fail "Exit after saving did not end the editor"

start_editor
file_menu 31                      # Load Model...: the first file of the list
screen_changed "$screen" > /dev/null || fail "no Load Model dialog"
xdotool key Return
title_as "$saved" > /dev/null || fail "the title does not show the loaded model as it was saved"
render_preview
preview=$(find_window "$preview_title") || fail "no preview window after loading"
[ "$(head -n 1 "$folder/ZEPTVIEW.TMP" | tr -d '\r')" = " 1 " ] || fail "the loaded model does not hold one face"
xdotool mousemove --window "$preview" 300 300 key Escape
wait_gone "$preview_title"
wait_editor_window
file_menu 129
ended_within "$editor" 15 || fail "Exit after the second preview did not end the editor"

# --- No renderer: the launcher reports it, the editor comes back and says why -
rm "$folder/zeptfx"
start_editor                       # the command renews the missing link...
rm "$folder/zeptfx"                # ...so take it away again while the editor runs
add_face
with_face=$(title_changed "$screen") || fail "the title did not change after adding a face"
render_preview
wait_for_line "$work/editor.log" "cannot run"
wait_editor_window
screen_changed "$with_face" > /dev/null || fail "without zeptfx the editor came back saying nothing"
[ ! -e "$folder/ZEPTVIEW.ERR" ] || fail "the launcher's report was not taken"
xdotool key Return                 # the message box with the reason
back=$(title_as "$with_face") || fail "without zeptfx the editor came back without the model"
file_menu 129
screen_changed "$back" > /dev/null || fail "Exit did not ask about the unsaved face"
xdotool key Return                 # yes, leave the unsaved face
ended_within "$editor" 15 || fail "Exit did not end the editor"

# --- No launcher: the editor says so and keeps the model ---------------------
start_editor
rm "$folder/zeptview"
add_face
with_face=$(title_changed "$screen") || fail "the title did not change after adding a face"
render_preview
wait_editor_window
screen_changed "$with_face" > /dev/null || fail "without zeptview the editor said nothing"
kill -0 "$editor" 2>/dev/null || fail "without zeptview the editor ended"
xdotool key Return                 # the message box
title_as "$with_face" > /dev/null || fail "without zeptview the model was not kept"

# --- A damaged zept.ini: the fatal report ------------------------------------
kill -KILL "$editor"; wait "$editor" 2>/dev/null
printf 'JUNK' | dd of="$folder/zept.ini" conv=notrunc status=none
zept > "$work/fatal.log" 2>&1 &
editor=$!
pids="$pids $editor"
for _ in $(seq 300); do [ -n "$(message_boxes_named "$editor_title")" ] && break; sleep 0.1; done
box=$(message_boxes_named "$editor_title" | head -n 1)
[ -n "$box" ] || fail "no message box for the damaged zept.ini: $(xwininfo -root -children | grep ZEPT)"
dismiss_box "$box"
ended_within "$editor" 15 || fail "the editor did not end after its fatal report"
wait "$editor"; rc=$?
[ $rc = 101 ] || fail "the fatal error ended the editor with $rc"
grep -q "INI file corrupted" "$work/fatal.log" || fail "no report: $(cat "$work/fatal.log")"
echo "relay in windows passed"
