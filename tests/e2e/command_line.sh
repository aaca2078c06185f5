#!/bin/bash
# The editor's commands from a shell: a cube comes in from OBJ, goes out in
# every format, passes admesh and assimp, and comes back the same; every
# failure is status 1 with one line on standard error. No display is used.
set -u
zept=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# Runs zept with the arguments; out and err hold what it printed.
run() {
    "$zept" "$@" > out 2> err
    status=$?
}
expect_ok() {
    run "$@"
    [ $status = 0 ] || fail "zept $* ended with $status: $(cat err)"
    [ ! -s err ] || fail "zept $* wrote to standard error: $(cat err)"
}
expect_refused() {
    local says=$1
    shift
    run "$@"
    [ $status = 1 ] || fail "zept $* ended with $status, not 1"
    [ "$(wc -l < err)" = 1 ] || fail "zept $* did not say why in one line: $(cat err)"
    grep -q -- "$says" err || fail "zept $* said '$(cat err)', not '$says'"
}

expect_ok --help
for option in --export --import --ascii --enabled-layers --fit --keep-units --allow-loss --help; do
    grep -q -- "$option" out || fail "--help does not list $option"
done

# A cube of side 10, +Y up, facing outward, as another program writes it.
cat > cube.obj <<'OBJ'
v 0 0 0
v 10 0 0
v 10 10 0
v 0 10 0
v 0 0 -10
v 10 0 -10
v 10 10 -10
v 0 10 -10
usemtl Box
f 1 2 3 4
f 6 5 8 7
f 5 1 4 8
f 2 6 7 3
f 4 3 7 8
f 5 6 2 1
OBJ
expect_ok --import cube.obj CUBE.3DP
[ "$(cat out)" = "6 faces imported on 1 layer" ] || fail "import said: $(cat out)"
[ "$(stat -c %s CUBE.3DP)" = $((669 + 6 * 27)) ] || fail "CUBE.3DP is not a version 1 model of six faces"

for out in cube2.obj cube.stl cube.ply cube.glb; do
    expect_ok --export CUBE.3DP "$out"
    [ "$(cat out)" = "6 faces written" ] || fail "export to $out said: $(cat out)"
    assimp info "$out" > info 2>&1 || fail "assimp info cannot read $out: $(tail -3 info)"
done
expect_ok --export --ascii CUBE.3DP text.stl
head -1 text.stl | grep -qx 'solid Box' || fail "the ASCII STL does not begin with the layer's solid"
assimp info text.stl > info 2>&1 || fail "assimp info cannot read text.stl"
grep -q '^newmtl Box$' cube2.mtl || fail "cube2.mtl has no material Box"

admesh cube.stl > admesh.txt 2>&1 || fail "admesh failed on cube.stl"
figure() { sed -n "s/^$1 *: *\([0-9-]*\).*/\1/p" admesh.txt | head -1; }
[ "$(figure 'Number of facets')" = 12 ] || fail "admesh counts $(figure 'Number of facets') facets"
for what in 'Degenerate facets' 'Facets reversed' 'Backwards edges' 'Total disconnected facets'; do
    [ "$(figure "$what")" = 0 ] || fail "admesh: $what $(figure "$what")"
done
grep -q 'Volume   :  1000\.0' admesh.txt || fail "admesh does not find the volume 1000: $(grep Volume admesh.txt)"

# Back in from the exported OBJ: the same model, byte for byte.
expect_ok --import cube2.obj BACK.3DP
cmp CUBE.3DP BACK.3DP || fail "the cube exported and imported again is not the same model"

# A cube 1.2 units across, in metres: its units would shrink it on the
# grid, so it is fitted whole; with --keep-units the loss is said and
# nothing written, unless --allow-loss.
sed 's/10/1.2/g' cube.obj > metres.obj
expect_ok --import metres.obj M.3DP
[ "$(cat out)" = "6 faces imported on 1 layer, scaled by 20 to fit the grid" ] || fail "metres.obj: $(cat out)"
expect_refused "keeping its units loses faces or detail" --import --keep-units metres.obj K.3DP
[ ! -e K.3DP ] || fail "a lossy --keep-units wrote K.3DP"
expect_ok --import --keep-units --allow-loss metres.obj K.3DP
grep -q "kept in its units at a loss" out || fail "--allow-loss did not say the loss: $(cat out)"

expect_refused "missing.3dp: The model file could not be read" --export missing.3dp out.obj
expect_refused "out.dxf: the name must end in .obj, .stl, .ply or .glb" --export CUBE.3DP out.dxf
expect_refused "unknown argument --bogus" --bogus
printf 'solid nothing\nfacet broken\n' > broken.stl
expect_refused "broken.stl could not be imported: " --import broken.stl X.3DP
[ ! -e X.3DP ] || fail "a refused import wrote X.3DP"
expect_refused "could not be written" --export CUBE.3DP no/such/folder/out.ply
echo "command line passed"
