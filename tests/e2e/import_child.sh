#!/bin/bash
# The import child ends with its caller: an OBJ whose mtllib names a pipe
# blocks the child without using processor time, and killing zept must
# not leave the child behind.
set -u
zept=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# Gone, or ended and waiting to be reaped by whoever took it over.
gone() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

mkfifo blocked.mtl
printf 'mtllib blocked.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nusemtl a\nf 1 2 3\n' > blocked.obj
"$zept" --import blocked.obj OUT.3dp > /dev/null 2>&1 &
parent=$!
child=
for _ in $(seq 100); do
    child=$(pgrep -P "$parent")
    [ -n "$child" ] && break
    sleep 0.1
done
[ -n "$child" ] || fail "no import child appeared"
sleep 0.5
gone "$child" && fail "the child ended before it reached the pipe"
kill -9 "$parent"
wait "$parent" 2>/dev/null
# Generous, so a loaded machine cannot fail it; the child ends at once.
for _ in $(seq 100); do
    gone "$child" && break
    sleep 0.1
done
gone "$child" || { kill -9 "$child"; fail "the import child outlived zept"; }
[ ! -e OUT.3dp ] || fail "OUT.3dp was written"
echo "import child passed"
