#!/bin/bash
# zeptfx in a real window: the model turns and shows, the keys arrive,
# Escape ends it with exit status 0.
set -u
zeptfx=$1
probe=$2
session="$(dirname "$0")/x_session.sh"
[ -f "$session" ] || { echo "no X session helper: test skipped"; exit 77; }
. "$session"

cd "$work"
{
    echo " 1 "
    echo " 0 "
    for c in "-20 -20 -10" "20 -20 -10" "20 20 -10" "-20 20 -10"; do
        for v in $c; do echo " $v "; done
    done
} > zeptview.tmp
"$zeptfx" > "$work/zeptfx.log" 2>&1 &
fx=$!
pids="$pids $fx"
win=$(find_window "ZEPT Real-time Preview") || fail "no renderer window"
sleep 0.5
xdotool key --window "$win" a z comma period s x ctrl+F5
# A loaded machine (a sanitizer build) may take a while to get to the keys.
for _ in $(seq 100); do [ -s SHOT0001.PNG ] && break; sleep 0.1; done
[ -s SHOT0001.PNG ] || fail "no screenshot of the turning model"
# The window shows the model too.
lit=0
for _ in $(seq 50); do
    import -window "$win" png24:"$work/window.png" 2>/dev/null && lit=$("$probe" --lit "$work/window.png")
    [ "${lit:-0}" -gt 1000 ] && break
    sleep 0.1
done
[ "${lit:-0}" -gt 1000 ] || fail "the window shows no model ($lit pixels lit)"
xdotool key --window "$win" Escape
for _ in $(seq 100); do kill -0 "$fx" 2>/dev/null || break; sleep 0.1; done
kill -0 "$fx" 2>/dev/null && fail "zeptfx did not end after Escape"
wait "$fx"; rc=$?
[ $rc = 0 ] || fail "zeptfx ended with $rc after Escape"
echo "zeptfx window passed"
