#!/bin/bash
# A double click on a model in a file manager: the installed `zept` command
# is given the file, named relative to the folder it is started in, and the
# editor opens with the model's name in its title bar.
set -u
build=$1
probe=$2
maker=$3
golden=$4
session="$(dirname "$0")/x_session.sh"
[ -f "$session" ] || { echo "no X session helper: test skipped"; exit 77; }
. "$session"

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "install failed"
mkdir -p "$work/home" "$work/models/cups"
"$maker" goblet "$work/models/GOBLET.3DP" || fail "no goblet"

(cd "$work/models/cups" && exec env HOME="$work/home" XDG_DATA_HOME= "$prefix/bin/zept" ../GOBLET.3DP) \
    > "$work/zept.log" 2>&1 &
pids="$pids $!"
win=$(find_window "ZEPT Designer") || fail "no editor window"
# Screenshots land in the program folder.
cd "$work/home/.local/share/zept"
wait_for_main_screen

# The title bar as the headless start with the same file shows it (from
# column 16 on: the golden has the pointer in its corner).
rm -f SHOT*.PNG
xdotool key --window "$win" ctrl+F5
for _ in $(seq 40); do [ -f SHOT0001.PNG ] && "$probe" --pixel SHOT0001.PNG 0 0 > /dev/null 2>&1 && break; sleep 0.05; done
"$probe" --same "$golden" SHOT0001.PNG 16 0 300 14 || fail "the title bar does not name GOBLET.3DP"
# And the model is there: the isometric view shows the goblet.
"$probe" --same "$golden" SHOT0001.PNG 1 31 224 206 || fail "the isometric view does not show the goblet"
echo "open model window passed"
