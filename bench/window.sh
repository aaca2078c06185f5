#!/bin/bash
# The real programs in a private X server (Xvfb): CPU share of one core,
# frames per second (the preview turns one degree a frame) and resident
# memory, for the preview of a 200- and a 32767-face model and for the idle
# editor, on both ways of presenting; then the way back from the preview
# through the whole relay: the time from Escape to the editor's first frame
# and to its main screen (its last frame before it falls idle); and the
# time SDL alone takes to its first frame on each way of presenting, step by step.
#
#   bench/window.sh [build folder] [seconds]
#
# The build folder (default build) holds the programs in zept/ and the
# frame counter in bench/. PATHS="surface gpu" chooses the ways of
# presenting measured; PROGRAMS=folder measures programs from elsewhere.
set -u
build=${1:-build}
seconds=${2:-5}
build=$(cd "$build" && pwd) || exit 1
programs=$(cd "${PROGRAMS:-$build/zept}" && pwd) || exit 1
counter=$build/bench/libzept_present_counter.so
paths=${PATHS:-surface gpu}
[ -f "$counter" ] || { echo "no frame counter $counter: build the bench folder first"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }

work=$(mktemp -d)
pids=""
finish() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT HUP

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids="$pids $!"
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export SDL_VIDEODRIVER=x11

# A lathe-turned model of about the given number of faces, in the
# renderer's hand-off format, small enough to stay in front of the eye.
lathe() {
    awk -v faces="$1" 'BEGIN {
        pi = atan2(0, -1)
        steps = faces >= 3600 ? 360 : 20
        rings = int((faces + steps - 1) / steps)
        print faces
        for (f = 0; f < faces; f++) {
            ring = int(f / steps); s = f % steps
            print 1
            for (c = 0; c < 4; c++) {
                i = ring + (c >= 2); a = 2 * pi * (s + (c == 1 || c == 2)) / steps
                r = 5 + 10 * sin(pi * i / rings)
                printf "%d %d %d\n", r * cos(a), -15 + 30 * i / rings, r * sin(a)
            }
        }
    }'
}

# The editor's settings file, with no model waiting.
settings() {
    printf 'INIT\000111\000\000\012\001'
    head -c 84 /dev/zero
    printf 'LATHE.3DP   \001\000\377\377'
}

ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
frames_of() { [ -s "$1" ] && tr -d ' ' < "$1" || echo 0; }

# Starts a program, lets it settle, and prints its row of figures.
measure() {
    local name=$1 path=$2 settle=$3 folder=$4 program=$5
    rm -f "$work/frames"
    (cd "$folder" && ZEPT_PRESENT=$path ZEPT_PRESENT_COUNT="$work/frames" LD_PRELOAD="$counter" \
        exec "./$program" > "$work/$program.log" 2>&1) &
    local pid=$!
    pids="$pids $pid"
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "$name: $program ended early"; cat "$work/$program.log"; return; }
    local t0 f0 s0 t1 f1 s1 rss
    t0=$(ticks_of $pid); f0=$(frames_of "$work/frames"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(ticks_of $pid); f1=$(frames_of "$work/frames"); s1=$(date +%s.%N)
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null
    awk -v name="$name" -v path="$path" -v s0="$s0" -v s1="$s1" -v hz="$(getconf CLK_TCK)" \
        -v cpu=$((t1 - t0)) -v frames=$((f1 - f0)) -v rss="$rss" 'BEGIN {
            dt = s1 - s0
            printf "| %-24s | %-7s | %7.1f %% | %7.1f | %6.1f MB |\n", name, path, 100 * cpu / hz / dt, frames / dt, rss / 1024
        }'
}

echo "| what                     | present |   CPU     | frames/s |   memory  |"
echo "|---|---|---|---|---|"
for faces in 200 32767; do
    mkdir -p "$work/fx$faces"
    cp "$programs/zeptfx" "$work/fx$faces/"
    lathe $faces > "$work/fx$faces/zeptview.tmp"
    for path in $paths; do measure "preview, $faces faces" $path 2 "$work/fx$faces" zeptfx; done
done
mkdir -p "$work/zept"
cp -r "$programs/zept" "$programs/DATA" "$work/zept/"
for path in $paths; do measure "idle editor" $path 4 "$work/zept" zept; done

# Escape in the preview of the relay (launcher, renderer, editor again) and
# the editor's frames after it, from the frame counter's times: the
# launcher becomes the editor in place, so its frames carry the launcher's
# process number. Nothing moves the pointer over the editor, so once its
# main screen is up it shows no further frame.
back() {
    local faces=$1 path=$2 folder=$work/relay$faces win="" t0
    mkdir -p "$folder"
    cp -r "$programs/zept" "$programs/zeptview" "$programs/zeptfx" "$programs/DATA" "$folder/"
    lathe "$faces" > "$folder/ZEPTVIEW.TMP"
    settings > "$folder/zept.ini"
    rm -f "$work/times"
    (cd "$folder" && ZEPT_PRESENT=$path ZEPT_PRESENT_TIMES="$work/times" LD_PRELOAD="$counter" \
        exec ./zeptview > "$work/relay.log" 2>&1) &
    local pid=$!
    pids="$pids $pid"
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name '^ZEPT Real-time Preview$' 2>/dev/null | head -n 1)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "back from the preview, $faces faces: no preview window"; cat "$work/relay.log"; return; }
    xdotool mousemove --window "$win" 10 10
    sleep 1
    t0=$(date +%s.%N)
    xdotool key Escape mousemove 0 0
    sleep 4
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    awk -v name="back from the preview, $faces faces" -v path="$path" -v t0="$t0" -v pid="$pid" '
        $2 == pid && $1 > t0 { if (!n++) first = $1; last = $1 }
        END {
            if (!n) { printf "| %-36s | %-7s | no frame of the editor |\n", name, path; exit }
            printf "| %-36s | %-7s | %7.0f ms | %7.0f ms |\n", name, path, 1000 * (first - t0), 1000 * (last - t0)
        }' "$work/times"
}

echo
echo "| what                                 | present | first frame | main screen |"
echo "|---|---|---|---|"
for faces in 200 32767; do
    for path in $paths; do back $faces $path; done
done

# Where a first frame waits on each way of presenting: the steps SDL takes
# to open the window and show two frames, timed by zept_sdl_start in the
# same X server, the median of five starts.
starter=$build/bench/zept_sdl_start
if [ -x "$starter" ]; then
    echo
    echo "| first frame, SDL alone | present | video | window | renderer | texture | first frame | second frame |"
    echo "|---|---|---|---|---|---|---|---|"
    for path in $paths; do
        for _ in 1 2 3 4 5; do "$starter" "$path"; done > "$work/start"
        row="| first frame, SDL alone | $path"
        for column in 2 3 4 5 6 7; do
            row="$row | $(cut -d' ' -f$column "$work/start" | sort -n | sed -n 3p) ms"
        done
        echo "$row |"
    done
fi
