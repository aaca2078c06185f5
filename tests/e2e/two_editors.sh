#!/bin/bash
# Two editors started with the `zept` command, so in one user's program
# folder: the second runs in an instance folder of its own. Each adds faces
# of its own and goes to the real-time preview, both previews at once, and
# each comes back with its own model.
set -u
build=$1
probe=$2
. "${0%/*}/x_session.sh"

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 || fail "install failed"
export HOME=$work/home
unset XDG_DATA_HOME XDG_RUNTIME_DIR
mkdir -p "$HOME"
export PATH=$work/prefix/bin:$PATH
folder=$HOME/.local/share/zept
instance=$folder/.zept-instances/2

# Frame pixel (x, y) of a window shown at twice the size.
at() { echo $((2 * $1 + 1)) $((2 * $2 + 1)); }

# The visible window of a process, waiting for it.
window_of() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# A screenshot of window $1 into program folder $2; prints its file name.
shot() {
    local n name
    n=$(ls "$2" | grep -c '^SHOT[0-9]*\.PNG$')
    name=$(printf 'SHOT%04d.PNG' $((n + 1)))
    xdotool windowraise "$1" windowfocus "$1" mousemove --window "$1" $(at 400 300) key ctrl+F5
    for _ in $(seq 300); do [ -s "$2/$name" ] && { sleep 0.1; echo "$2/$name"; return 0; }; sleep 0.1; done
    return 1
}
size_of() { "$probe" --pixel "$1" 0 0 | cut -d' ' -f1,2; }

# Waits for the main screen of the editor with pid $1 in folder $2; sets win.
# A third argument, "key", first ends the splash of a new editor with a key
# (the splash takes it for its own).
main_screen() {
    win=$(window_of "$1") || fail "no editor window for $1"
    [ "${3:-}" = key ] && xdotool windowraise "$win" windowfocus "$win" key --window "$win" space
    for _ in $(seq 50); do
        s=$(shot "$win" "$2") || fail "no screenshot in $2"
        [ "$(size_of "$s")" = "640 480" ] && { screen=$s; return 0; }
        sleep 0.2
    done
    fail "the editor's main screen did not appear in $2"
}

# Screenshots of window $2 (folder $3) until the title bar is the same as in $1.
title_as() {
    for _ in $(seq 50); do
        s=$(shot "$2" "$3") || return 1
        "$probe" --same "$1" "$s" 0 0 500 14 && return 0
        sleep 0.2
    done
    return 1
}
title_changed() {
    for _ in $(seq 50); do
        s=$(shot "$2" "$3") || return 1
        "$probe" --same "$1" "$s" 0 0 500 14 || { echo "$s"; return 0; }
        sleep 0.2
    done
    return 1
}

click() { xdotool windowraise "$1" windowfocus "$1" mousemove --window "$1" $(at "$2" "$3") click 1; sleep 0.3; }
# Render > Preview In Real-time in window $1 (folder $2): once the pull-down
# shows below its title, the pointer moves onto the item and is given a
# moment there before the release.
render_preview() {
    local before now
    before=$(shot "$1" "$2") || fail "no screenshot in $2"
    xdotool windowraise "$1" windowfocus "$1" mousemove --window "$1" $(at 560 6) mousedown 1
    # Screenshots by a key sent to the window: the pointer stays on the title.
    local n name
    for _ in $(seq 50); do
        n=$(ls "$2" | grep -c '^SHOT[0-9]*\.PNG$')
        name=$(printf 'SHOT%04d.PNG' $((n + 1)))
        xdotool key --window "$1" ctrl+F5
        for _ in $(seq 100); do [ -s "$2/$name" ] && break; sleep 0.05; done
        [ -s "$2/$name" ] || fail "no screenshot in $2"
        "$probe" --same "$before" "$2/$name" 552 16 60 10 || break
        sleep 0.1
    done
    xdotool mousemove --window "$1" $(at 560 20)
    sleep 0.3
    xdotool mouseup 1
}
faces_in() { head -n 1 "$1" | tr -d '\r '; }
flag_of() { od -An -tu1 -j4 -N1 "$1" | tr -d ' '; }

# The renderer's window: a child of the launcher, which is the editor's process.
preview_of() {
    local child
    for _ in $(seq 300); do
        child=$(pgrep -P "$1" zeptfx | head -n 1)
        [ -n "$child" ] && break
        sleep 0.1
    done
    [ -n "$child" ] || return 1
    window_of "$child"
}

# --- Two editors, one folder -------------------------------------------------
zept >> "$work/first.log" 2>&1 &
first=$!
pids="$pids $first"
main_screen "$first" "$folder" key
first_win=$win
first_empty=$screen

zept >> "$work/second.log" 2>&1 &
second=$!
pids="$pids $second"
for _ in $(seq 100); do [ -d "$instance" ] && break; sleep 0.1; done
[ -d "$instance" ] || fail "the second editor made no instance folder"
main_screen "$second" "$instance" key
second_win=$win
second_empty=$screen
[ "$(readlink "$instance/zept")" = "$folder/zept" ] || fail "the instance does not link to the programs"
[ "$(xdotool getwindowname "$first_win")" = "ZEPT Designer" ] || fail "the first window is named $(xdotool getwindowname "$first_win")"
[ "$(xdotool getwindowname "$second_win")" = "ZEPT Designer [2]" ] || fail "the second window is named $(xdotool getwindowname "$second_win")"

# One face in the first, two in the second.
click "$first_win" 18 275
first_model=$(title_changed "$first_empty" "$first_win" "$folder") || fail "no face in the first editor"
click "$second_win" 18 275
second_one=$(title_changed "$second_empty" "$second_win" "$instance") || fail "no face in the second editor"
click "$second_win" 18 275
second_model=$(title_changed "$second_one" "$second_win" "$instance") || fail "no second face in the second editor"

# Both previews at once.
render_preview "$first_win" "$folder"
first_preview=$(preview_of "$first") || fail "no preview of the first editor"
[ "$(faces_in "$folder/ZEPTVIEW.TMP")" = 1 ] || fail "the first hand-off does not hold one face"
render_preview "$second_win" "$instance"
second_preview=$(preview_of "$second") || fail "no preview of the second editor"
[ "$(faces_in "$instance/ZEPTVIEW.TMP")" = 2 ] || fail "the second hand-off does not hold two faces"
[ "$(faces_in "$folder/ZEPTVIEW.TMP")" = 1 ] || fail "the second preview wrote over the first one's model"

xdotool windowraise "$first_preview" windowfocus "$first_preview" mousemove --window "$first_preview" 300 300 key Escape
main_screen "$first" "$folder"
first_win=$win
title_as "$first_model" "$first_win" "$folder" || fail "the first editor came back without its model"
xdotool windowraise "$second_preview" windowfocus "$second_preview" mousemove --window "$second_preview" 300 300 key Escape
main_screen "$second" "$instance"
second_win=$win
title_as "$second_model" "$second_win" "$instance" || fail "the second editor came back without its model"
[ "$(xdotool getwindowname "$second_win")" = "ZEPT Designer [2]" ] || fail "the second window lost its number in the preview"
[ "$(flag_of "$folder/zept.ini")" = 0 ] || fail "the first hand-off mark was not cleared"
[ "$(flag_of "$instance/zept.ini")" = 0 ] || fail "the second hand-off mark was not cleared"

kill "$first" "$second"
echo "two editors passed"
