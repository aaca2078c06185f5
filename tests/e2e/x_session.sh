# Shared by the tests in real windows: a private X server and helpers.
# Sourced; exits 77 (skipped) when there is no Xvfb to run one.

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: test skipped"
    exit 77
fi
for tool in xdotool xwininfo import; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed"; exit 1; }
done

work=$(mktemp -d)
pids=""
finish() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
# A test stopped by its time-out still takes its X server and programs along.
trap 'exit 1' TERM INT HUP

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

# A screen large enough for a window at twice the size.
# -noreset: between two programs of the relay no client may be connected,
# and a client connecting while the server resets is refused.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids="$pids $!"
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export SDL_VIDEODRIVER=x11
# In a sanitizer build the X, D-Bus and GL libraries that SDL loads and
# unloads report their own allocations as leaks at exit; our code's leaks
# are caught by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Waits until the log file holds a line matching the pattern.
wait_for_line() {
    local file=$1 pattern=$2
    for _ in $(seq 300); do
        grep -q -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no line '$pattern' in $file"
}

# The id of the visible window with this title, waiting for it to appear.
find_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# The ids of the shown message boxes with this title (SDL gives them no
# window class, unlike the program's window, and xdotool's search does not
# list them).
message_boxes_named() {
    local id
    for id in $(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\": ().*/\1/p"); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
}

# Colour of frame pixel (x, y) on a fresh screenshot of window $win, as
# "640 480 r g b" (needs $probe, the window probe program; screenshots land in
# the current folder, the program folder).
shot_pixel() {
    rm -f SHOT*.PNG
    xdotool key --window "$win" ctrl+F5
    # The program writes the file whole under another name, then names it.
    for _ in $(seq 40); do
        [ -f SHOT0001.PNG ] && break
        sleep 0.05
    done
    "$probe" --pixel SHOT0001.PNG "$1" "$2" 2>/dev/null
    rm -f SHOT*.PNG
}

# Waits until frame pixel (x, y) has the colour "r g b": a slow start (a
# loaded machine, a sanitizer build) must not be mistaken for a fault.
wait_pixel() {
    for _ in $(seq 100); do
        [ "$(shot_pixel "$1" "$2")" = "640 480 $3" ] && return 0
        sleep 0.1
    done
    fail "pixel $1 $2 is $(shot_pixel "$1" "$2"), not $3"
}

# The screen of window $win into $work/NAME.png, by the program's own
# screenshot in the current folder (written whole under another name, then
# named; needs $probe for wait_screen).
snap() {
    rm -f SHOT*.PNG
    xdotool key --window "$win" ctrl+F5
    for _ in $(seq 200); do [ -f SHOT0001.PNG ] && break; sleep 0.05; done
    [ -f SHOT0001.PNG ] || fail "no screenshot"
    mv SHOT0001.PNG "$work/$1.png"
}
# Waits until the rectangle X Y W H of the screen is (or is no longer) as
# in the snap NAME: wait_screen same|changed NAME X Y W H.
wait_screen() {
    local want=$1 before=$work/$2.png
    shift 2
    for _ in $(seq 100); do
        snap now
        if "$probe" --same "$before" "$work/now.png" "$@"; then
            [ "$want" = same ] && return 0
        else
            [ "$want" = changed ] && return 0
        fi
        sleep 0.1
    done
    fail "the screen at $* is not $want"
}
# Colour of pixel (x, y) of window $win as the screen shows it, as "r g b"
# (needs $probe): what the presentation made of the frame, bars and pointer.
window_pixel() {
    import -window "$win" png24:"$work/window.png" 2>/dev/null &&
        "$probe" --pixel "$work/window.png" "$1" "$2" 2>/dev/null | cut -d' ' -f3-
}

# Waits until window pixel (x, y) has the colour "r g b".
wait_window_pixel() {
    for _ in $(seq 100); do
        [ "$(window_pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.1
    done
    fail "window pixel $1 $2 is $(window_pixel "$1" "$2"), not $3"
}

# Ends the splash of the editor in window $win with a key (the splash takes
# it for its own) and waits until its fade is over: the side panel's grey
# shows.
wait_for_main_screen() {
    xdotool key --window "$win" space
    wait_pixel 100 400 "121 121 121"
}

# Presses Enter in a message box until it closes (it may not listen yet
# when it first shows).
dismiss_box() {
    for _ in $(seq 20); do
        xdotool windowfocus "$1" key Return 2>/dev/null
        sleep 0.2
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    done
    fail "the message box $1 did not close"
}

# The editor and its data in the program folder $work/zept, which becomes
# the current folder, beside a stand-in launcher that keeps the hand-off
# file it is given as handed.tmp (needs $zept, the editor's path).
editor_folder_with_stand_in() {
    local program
    program=$(dirname "$zept")
    mkdir "$work/zept" && cd "$work/zept" || fail "no program folder"
    cp "$zept" zept
    cp -r "$program/DATA" DATA
    cat > zeptview <<'STAND_IN'
#!/bin/sh
cp ZEPTVIEW.TMP handed.tmp
echo launched > launched.log
STAND_IN
    chmod +x zeptview
}
