#!/bin/bash
# The window backend in a real X server: the window is scaled twice, a click
# lands on the frame pixel under the pointer, keys arrive as DOS bytes, the
# two Shift keys are told apart, Ctrl+F5 writes a screenshot without the
# pointer and is not passed on, 320x200 is shown at 4:3 in the same window,
# a larger window letterboxes it, a fatal report gets a message box, Alt+Enter
# goes to full screen and back, and the window manager's close request
# reaches the program.
set -u
probe=$1
. "${0%/*}/x_session.sh"

cd "$work"
"$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!
pids="$pids $probe_pid"
wait_for_line "$work/probe.log" '^ready'
win=$(find_window "ZEPT window probe") || fail "no probe window"

eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1280x960"

# Window pixel (201, 101) of a 2x window is frame pixel (100, 50).
xdotool mousemove --window "$win" 201 101
sleep 0.3
xdotool click 1
wait_for_line "$work/probe.log" '^buttons 0 at 100 50'
grep -q '^buttons 1 at 100 50' "$work/probe.log" || fail "the quick click was not seen pressed at 100 50"

xdotool mousemove --window "$win" 1279 959 click 3
wait_for_line "$work/probe.log" '^buttons 0 at 639 479'

xdotool type "aZ"
xdotool key Up F1 shift+Tab ctrl+a Return
xdotool key ctrl+F5
xdotool key BackSpace
wait_for_line "$work/probe.log" '^key 8$'
keys=$(grep '^key' "$work/probe.log" | awk '{print $2}' | tr '\n' ' ')
[ "$keys" = "97 90 0 72 0 59 0 15 1 13 8 " ] || fail "keys were: $keys"

xdotool keydown Shift_L
wait_for_line "$work/probe.log" '^shift 2$'
xdotool keydown Shift_R
wait_for_line "$work/probe.log" '^shift 3$'
xdotool keyup Shift_L
wait_for_line "$work/probe.log" '^shift 1$'
xdotool keyup Shift_R
wait_for_line "$work/probe.log" '^shift 0$'

[ -f SHOT0001.PNG ] || fail "Ctrl+F5 wrote no screenshot"
pixel() { "$probe" --pixel SHOT0001.PNG "$1" "$2"; }
[ "$(pixel 100 50)" = "640 480 255 255 255" ] || fail "click pixel is $(pixel 100 50)"
# Beside it, where the pointer stood when the screenshot was taken: no pointer.
[ "$(pixel 101 50)" = "640 480 0 0 170" ] || fail "pixel beside the click is $(pixel 101 50)"
[ "$(pixel 639 479)" = "640 480 255 255 255" ] || fail "corner pixel is $(pixel 639 479)"
[ "$(pixel 170 70)" = "640 480 85 255 85" ] || fail "block pixel is $(pixel 170 70)"
# On the screen each frame pixel is two by two window pixels.
wait_window_pixel 340 140 "85 255 85"
wait_window_pixel 201 101 "255 255 255"

# 320x200 fills the same window at 4:3: frame pixels 4 wide and 4.8 high.
xdotool key m
wait_for_line "$work/probe.log" '^mode 320'
xdotool mousemove --window "$win" 401 242 click 1
wait_for_line "$work/probe.log" '^buttons 0 at 100 50'
[ "$(grep -c '^buttons 1 at 100 50' "$work/probe.log")" = 2 ] || fail "the click in 320x200 missed frame pixel 100 50"
xdotool mousemove --window "$win" 1279 959 click 1
wait_for_line "$work/probe.log" '^buttons 0 at 319 199'
xdotool key ctrl+F5
for _ in $(seq 50); do [ -f SHOT0002.PNG ] && break; sleep 0.1; done
[ "$("$probe" --pixel SHOT0002.PNG 100 50)" = "320 200 255 255 255" ] || fail "320x200 screenshot: $("$probe" --pixel SHOT0002.PNG 100 50)"

# On the screen, 320x200 rows are 4.8 window rows high (frame row 50 takes
# rows 240 to 244 here), and the pointer is drawn over the frame: its tip is
# black on the white corner pixel.
wait_window_pixel 402 239 "85 255 85"
wait_window_pixel 402 240 "255 255 255"
wait_window_pixel 402 244 "255 255 255"
wait_window_pixel 402 245 "0 170 0"
wait_window_pixel 1279 959 "0 0 0"

# A larger window shows the largest whole factor that fits, between black
# bars, and a click still lands on the frame pixel under the pointer.
xdotool windowsize "$win" 1400 1000
wait_window_pixel 700 10 "0 0 0"
wait_window_pixel 1390 500 "0 0 0"
wait_window_pixel $((60 + 402)) $((20 + 243)) "255 255 255"
wait_window_pixel $((60 + 402)) $((20 + 245)) "0 170 0"
xdotool mousemove --window "$win" $((60 + 401)) $((20 + 242)) click 1
for _ in $(seq 50); do [ "$(grep -c '^buttons 0 at 100 50' "$work/probe.log")" = 3 ] && break; sleep 0.1; done
[ "$(grep -c '^buttons 1 at 100 50' "$work/probe.log")" = 3 ] || fail "the click in the letterboxed window missed frame pixel 100 50"

# Started without a terminal, a fatal report is also shown in a message box.
xdotool key f
for _ in $(seq 100); do [ -n "$(message_boxes_named "ZEPT window probe")" ] && break; sleep 0.1; done
box=$(message_boxes_named "ZEPT window probe" | head -n 1)
[ -n "$box" ] || fail "no message box for the fatal report"
grep -q '^reported' "$work/probe.log" && fail "the report did not wait for the message box"
dismiss_box "$box"
wait_for_line "$work/probe.log" '^reported'

# Alt+Enter needs a window manager: full screen, where 320x200 at 5x fills
# the 1600x1200 screen (frame row 50 is window rows 300 to 305), and back.
openbox >"$work/openbox.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
window_size() {
    for _ in $(seq 100); do
        eval "$(xdotool getwindowgeometry --shell "$win")"
        [ "${WIDTH}x${HEIGHT}" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window is ${WIDTH}x${HEIGHT}, not $1"
}
xdotool windowactivate --sync "$win"
xdotool key alt+Return
window_size 1600x1200
xdotool mousemove 1599 1199
wait_window_pixel 502 300 "255 255 255"
wait_window_pixel 502 305 "255 255 255"
wait_window_pixel 502 299 "85 255 85"
xdotool key alt+Return
window_size 1400x1000
wait_window_pixel $((60 + 402)) $((20 + 243)) "255 255 255"
wait_window_pixel 700 10 "0 0 0"

# SDL reports a termination request like the window manager's close.
kill -TERM "$probe_pid"
wait_for_line "$work/probe.log" '^close'
wait "$probe_pid"; rc=$?
[ $rc = 0 ] || fail "the probe ended with $rc"

# Left to choose, the backend finds GL drawing in software here (Xvfb has
# no graphics card) and presents into the window's pixels: no GL driver
# is loaded into the program.
if [ "${ZEPT_PRESENT:-}" = surface ]; then
    env -u ZEPT_PRESENT "$probe" >"$work/choosing.log" 2>&1 &
    choosing=$!
    pids="$pids $choosing"
    wait_for_line "$work/choosing.log" '^ready'
    grep -E 'libGL|libgallium|_dri\.so|libLLVM' "/proc/$choosing/maps" && fail "a GL driver was loaded"
    kill -TERM "$choosing"
    wait_for_line "$work/choosing.log" '^close'
fi
echo "window test passed"
