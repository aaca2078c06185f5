#!/bin/bash
# zeptfx ends with its error number before any window opens; zeptview
# writes only byte 4 of zept.ini, then runs the renderer, then the editor.
set -u
zeptfx=$1
zeptview=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/fx" && cd "$work/fx"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$zeptfx" 2>&1); rc=$?
[ $rc = 2 ] || fail "no hand-off file: exit $rc ($out)"
echo "$out" | grep -q "error 2" || fail "no report of error 2: $out"
printf ' 1 \r\n 0 \r\n 1 \r\n-2x\r\n' > ZEPTVIEW.TMP
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$zeptfx" 2>&1); rc=$?
[ $rc = 106 ] || fail "bad number: exit $rc ($out)"
echo "$out" | grep -q '"-2x"' || fail "the report does not name the token: $out"

mkdir "$work/relay" && cd "$work/relay"
cp "$zeptview" zeptview
cat > zeptfx <<'STAND_IN'
#!/bin/sh
echo "renderer flag=$(od -An -tu1 -j4 -N1 zept.ini | tr -d ' ')" >> steps.log
exit 3
STAND_IN
cat > zept <<'STAND_IN'
#!/bin/sh
echo "editor" >> steps.log
STAND_IN
chmod +x zeptfx zept
head -c 112 /dev/urandom > zept.ini
printf 'INIT\000' | dd of=zept.ini conv=notrunc status=none
cp zept.ini before.ini
env -u DISPLAY -u WAYLAND_DISPLAY ./zeptview > launcher.log 2>&1; rc=$?
[ $rc = 0 ] || fail "the editor stand-in ended with 0, the launcher with $rc"
[ "$(cat steps.log)" = "$(printf 'renderer flag=1\neditor')" ] || fail "steps: $(cat steps.log)"
grep -q "error 3" launcher.log || fail "the renderer's failure was not reported: $(cat launcher.log)"
[ "$(stat -c %s zept.ini)" = 112 ] || fail "zept.ini changed length"
diffs=$(cmp -l before.ini zept.ini | awk '{print $1}' | tr '\n' ' ')
[ "$diffs" = "5 " ] || [ -z "$diffs" -a "$(od -An -tu1 -j4 -N1 before.ini | tr -d ' ')" = 1 ] \
    || fail "bytes changed (1-based): $diffs"
[ "$(od -An -tu1 -j4 -N1 zept.ini | tr -d ' ')" = 1 ] || fail "flag not 1"

rm zept
env -u DISPLAY -u WAYLAND_DISPLAY ./zeptview > launcher.log 2>&1; rc=$?
[ $rc != 0 ] || fail "a missing editor must end the launcher with an error"
grep -q "cannot start" launcher.log || fail "no report of the missing editor: $(cat launcher.log)"
echo "relay programs passed"
