#!/bin/bash
# zept in a real window: the splash fades into the main screen, and the
# window manager's close request ends the editor with the settings written.
set -u
zept=$1
probe=$2
session="$(dirname "$0")/x_session.sh"
[ -f "$session" ] || { echo "no X session helper: test skipped"; exit 77; }
. "$session"

mkdir "$work/zept"
cp "$zept" "$work/zept/"
cp -r "$(dirname "$zept")/DATA" "$work/zept/"
cd "$work/zept"
./zept > "$work/zept.log" 2>&1 &
ed=$!
pids="$pids $ed"
win=$(find_window "ZEPT Designer") || fail "no editor window"

# The window manager has the application's icon (64 x 64 from the icon art:
# at its middle the light blue of the cube's front, ARGB ff5555ff) and the
# smallest size the window may take.
icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ')
[ "$(echo "$icon" | cut -d, -f1,2)" = "64,64" ] || fail "no 64 x 64 window icon: $(echo "$icon" | head -c 80)"
[ "$(echo "$icon" | cut -d, -f$((3 + 32 * 64 + 32)))" = $((0xff5555ff)) ] || fail "the window icon is not the icon art"
xprop -id "$win" WM_NORMAL_HINTS | grep -q "program specified minimum size: 320 by 240" ||
    fail "no minimum size: $(xprop -id "$win" WM_NORMAL_HINTS)"

# A second for the splash, about one for the fade; then the screen is there.
for _ in $(seq 50); do
    sleep 0.2
    rm -f SHOT*.PNG
    xdotool key --window "$win" ctrl+F5
    for _ in $(seq 20); do [ -f SHOT0001.PNG ] && break; sleep 0.05; done
    [ -f SHOT0001.PNG ] && [ "$("$probe" --pixel SHOT0001.PNG 100 400)" = "640 480 121 121 121" ] && break
done
[ "$("$probe" --pixel SHOT0001.PNG 100 400)" = "640 480 121 121 121" ] ||
    fail "no main screen: $("$probe" --pixel SHOT0001.PNG 100 400)"
# And the window shows it, at twice the size.
wait_window_pixel 201 801 "121 121 121"

# SDL reports a termination request like the window manager's close.
kill -TERM "$ed"
for _ in $(seq 100); do kill -0 "$ed" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ed" 2>/dev/null && fail "zept did not end on the close request"
wait "$ed"; rc=$?
[ $rc = 0 ] || fail "zept ended with $rc"
[ "$(head -c 4 zept.ini)" = "INIT" ] || fail "zept.ini does not start with INIT"
[ "$(stat -c %s zept.ini)" = 112 ] || fail "zept.ini is $(stat -c %s zept.ini) bytes"
echo "zept window passed"
