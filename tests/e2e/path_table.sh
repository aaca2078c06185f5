#!/bin/bash
# Every command that writes a file, against every kind of name it can be
# given: what is written, what is refused (status 1, one line saying why),
# and what stays as it was. Names are host paths, taken as they stand.
set -u
programs=$1
zept=$programs/zept
zeptfx=$programs/zeptfx
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > cube.obj <<'OBJ'
v 0 0 0
v 10 0 0
v 10 10 0
v 0 10 0
v 0 0 -10
v 10 0 -10
v 10 10 -10
v 0 10 -10
f 1 2 3 4
f 6 5 8 7
f 5 1 4 8
f 2 6 7 3
f 4 3 7 8
f 5 6 2 1
OBJ
"$zept" --import cube.obj M.3dp > /dev/null 2>&1 || { echo "FAIL: no model to work with"; exit 1; }

# The command that writes OUT, by kind: the arguments before OUT and after.
command_for() {
    case $1 in
        export) before=(--export -- M.3dp) after=() ext=stl ;;
        import) before=(--import -- cube.obj) after=() ext=3dp ;;
        thumbnail) before=(--thumbnail M.3dp) after=(32) ext=png ;;
    esac
    program=$zept
    [ "$1" = thumbnail ] && program=$zeptfx
}

# Runs the command on OUT in a fresh folder; status and err as it ended.
run_on() {
    rm -rf case && mkdir case && cp M.3dp cube.obj case/ && cd case
    "$@"
}
write() {
    timeout 20 "$program" "${before[@]}" "$1" "${after[@]}" > "$work/out" 2> "$work/err"
    status=$?
}
said() { tr '\n' ' ' < "$work/err"; }

# kind: the file a write made is a plain file holding something new.
written() { [ -f "$1" ] && [ ! -L "$1" ] && [ -s "$1" ] && ! echo old | cmp -s - "$1"; }

row() { printf '%-10s %-34s %-6s %s\n' "$1" "$2" "$3" "$4"; }
row command case status outcome
for kind in export import thumbnail; do
    command_for $kind
    E=$ext

    run_on true
    echo old > "old.$E"
    write "old.$E"
    [ $status = 0 ] && written "old.$E" || fail "$kind: a plain file was not replaced ($status: $(said))"
    cd .. && row $kind "plain file" $status replaced

    run_on true
    write "new.$E"
    [ $status = 0 ] && written "new.$E" || fail "$kind: a missing name was not created ($status: $(said))"
    cd .. && row $kind "missing name" $status created

    run_on mkdir "dir.$E"
    write "dir.$E"
    [ $status = 1 ] && [ -d "dir.$E" ] && [ "$(wc -l < "$work/err")" = 1 ] || fail "$kind: a folder ($status: $(said))"
    cd .. && row $kind "folder" $status "refused: $(said)"

    run_on mkfifo "pipe.$E"
    write "pipe.$E"
    [ $status = 1 ] && [ -p "pipe.$E" ] && [ "$(wc -l < "$work/err")" = 1 ] || fail "$kind: a named pipe ($status: $(said))"
    cd .. && row $kind "named pipe" $status "refused: $(said)"

    if [ "$(id -u)" = 0 ]; then
        run_on mknod "null.$E" c 1 3
        write "null.$E"
        [ $status = 1 ] && [ -c "null.$E" ] || fail "$kind: a device node ($status: $(said))"
        cd .. && row $kind "device (mknod c 1 3)" $status "refused: $(said)"
    else
        row $kind "device" - "not tried: not root"
    fi

    run_on true
    echo victim > victim.txt
    ln -s victim.txt "link.$E"
    write "link.$E"
    [ $status = 0 ] && written "link.$E" && [ "$(cat victim.txt)" = victim ] ||
        fail "$kind: a link to a file ($status: $(said))"
    cd .. && row $kind "symbolic link to a file" $status "link replaced by the file, target kept"

    run_on true
    ln -s nowhere/target "dangling.$E"
    write "dangling.$E"
    [ $status = 0 ] && written "dangling.$E" && [ ! -e nowhere ] || fail "$kind: a dangling link ($status: $(said))"
    cd .. && row $kind "dangling symbolic link" $status "link replaced by the file"

    run_on mkdir sub
    write "sub\\evil.$E"
    [ $status = 0 ] && written "sub\\evil.$E" && [ -z "$(ls sub)" ] || fail "$kind: a backslash ($status: $(said))"
    cd .. && row $kind "backslash in the name" $status "created as named, sub/ untouched"

    run_on true
    upper=$(echo "CASE.$E" | tr a-z A-Z)
    echo old > "$upper"
    write "Case.$E"
    [ $status = 0 ] && written "Case.$E" && [ "$(cat "$upper")" = old ] || fail "$kind: case ($status: $(said))"
    cd .. && row $kind "differs in case from a file" $status "created as named, the other kept"

    run_on true
    odd=$'odd name\nwith \xff.'$E
    write "$odd"
    [ $status = 0 ] && written "$odd" || fail "$kind: spaces, a line end and a byte that is no UTF-8 ($status: $(said))"
    cd .. && row $kind "spaces, newline, byte 0xFF" $status "created as named"

    run_on true
    write "-dash.$E"
    [ $status = 0 ] && written "./-dash.$E" || fail "$kind: a leading dash ($status: $(said))"
    cd .. && row $kind "leading dash (after --)" $status "created as named"
done

# The input side: a name with a backslash is read as it stands.
run_on cp M.3dp 'in\put.3dp'
timeout 20 "$zept" --export 'in\put.3dp' x.stl > "$work/out" 2> "$work/err"
status=$?
[ $status = 0 ] && [ -s x.stl ] || fail "export cannot read a model named with a backslash ($status: $(said))"
cd .. && row export "input with a backslash" $status read

# A refused write says why in one line and leaves nothing beside the name.
run_on mkfifo p.stl
timeout 20 "$zept" --export M.3dp p.stl > "$work/out" 2> "$work/err"
grep -q "p.stl could not be written (not a plain file)" "$work/err" || fail "the pipe's refusal said: $(said)"
[ -z "$(ls -A | grep -v -x -e M.3dp -e cube.obj -e p.stl)" ] || fail "a refused write left $(ls -A)"
cd ..

# What the user did not name is not replaced: an import's OUT is a model,
# and the MTL beside an OBJ only with --force.
run_on true
cp cube.obj same.obj
timeout 20 "$zept" --import same.obj same.obj > "$work/out" 2> "$work/err"
status=$?
[ $status = 1 ] && cmp -s same.obj cube.obj && grep -q "same.obj: the name must end in .3dp" "$work/err" ||
    fail "an import over its own source ($status: $(said))"
row import "OUT not ending in .3dp" $status "refused: $(said)"
echo mine > scene.mtl
timeout 20 "$zept" --export M.3dp scene.obj > "$work/out" 2> "$work/err"
status=$?
[ $status = 1 ] && [ "$(cat scene.mtl)" = mine ] && [ ! -e scene.obj ] || fail "an MTL replaced unasked ($status: $(said))"
row export "OBJ whose MTL is there" $status "refused: $(said)"
timeout 20 "$zept" --export --force M.3dp scene.obj > "$work/out" 2> "$work/err"
status=$?
[ $status = 0 ] && grep -q newmtl scene.mtl || fail "--force did not replace the MTL ($status: $(said))"
row export "the same with --force" $status "MTL replaced"
cp M.3dp scene.mtl
timeout 20 "$zept" --export --force scene.mtl scene.obj > "$work/out" 2> "$work/err"
status=$?
[ $status = 1 ] && cmp -s scene.mtl M.3dp || fail "an export's MTL over the model it reads ($status: $(said))"
row export "MTL is the model read, --force" $status "refused: $(said)"
cp M.3dp same.3dp
timeout 20 "$zept" --import same.3dp ./same.3dp > "$work/out" 2> "$work/err"
status=$?
[ $status = 1 ] && cmp -s same.3dp M.3dp || fail "an import over the file it reads ($status: $(said))"
row import "OUT is the file read" $status "refused: $(said)"
timeout 20 "$zeptfx" --thumbnail same.3dp ./same.3dp 32 > "$work/out" 2> "$work/err"
status=$?
[ $status = 1 ] && cmp -s same.3dp M.3dp || fail "a thumbnail over the model it reads ($status: $(said))"
row thumbnail "OUT is the model read" $status "refused: $(said)"
cp M.3dp ./-x.3dp
timeout 20 "$zept" --export -- -x.3dp -out.stl > "$work/out" 2> "$work/err"
status=$?
[ $status = 0 ] && [ -s ./-out.stl ] || fail "-- before names beginning with a dash ($status: $(said))"
row export "both names with a dash, after --" $status written
cd ..

[ $failures = 0 ] || exit 1
echo "path table passed"
