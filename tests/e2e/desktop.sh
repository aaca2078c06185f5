#!/bin/bash
# What a desktop sees of an installation: the model files' mime type, the
# desktop entry that opens them, and the zept command passing the file on.
set -u
build=$1
probe=$2
maker=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
share=$prefix/share

# Installing updated the desktop's databases: the type resolves by name
# (any case) and by content, for both versions.
[ -f "$share/mime/mime.cache" ] || fail "the mime database was not updated"
mkdir "$work/files"
printf '3DPKX%20s\0\0\0\0' '' > "$work/files/CUP.3DP"
cp "$work/files/CUP.3DP" "$work/files/cup-without-extension"
printf ' 1 \r\n 2 \r\n 0 \r\n' > "$work/files/ZEPTVIEW.TMP"
printf 'not a number\n' > "$work/files/lower.3dp"
printf 'just text\n' > "$work/files/notes"
type_of() {
    XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$share:/usr/share" gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
for f in CUP.3DP cup-without-extension ZEPTVIEW.TMP lower.3dp; do
    [ "$(type_of "$work/files/$f")" = model/x-zept-3dp ] || fail "$f is $(type_of "$work/files/$f")"
done
[ "$(type_of "$work/files/notes")" = text/plain ] || fail "plain text is $(type_of "$work/files/notes")"

# The desktop entry is valid, hands the file to zept and claims the type.
entry=$share/applications/zept.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Exec=zept %f' "$entry" || fail "the desktop entry does not pass the file: $(grep ^Exec "$entry")"
grep -qx 'MimeType=model/x-zept-3dp;' "$entry" || fail "the desktop entry does not name the type"
# So "Open With" offers it, and a double click opens it (the desktop finds
# the zept command on the PATH).
PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$work/nothing" XDG_CONFIG_HOME="$work/nothing" XDG_DATA_DIRS="$share:/usr/share" \
    gio mime model/x-zept-3dp > "$work/apps.log" 2>&1
grep -q "^Default application for .*: zept.desktop" "$work/apps.log" || fail "zept does not open models: $(cat "$work/apps.log")"

# The software centre's description of the program is sound.
appstream-util validate-relax --nonet "$share/metainfo/zept.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/appstream.log")"

# The installed thumbnailer's command draws a goblet and refuses a damaged
# model without leaving a picture.
thumbnailer=$share/thumbnailers/zept.thumbnailer
grep -qx 'MimeType=model/x-zept-3dp;' "$thumbnailer" || fail "the thumbnailer does not name the type"
command=$(sed -n 's/^Exec=//p' "$thumbnailer")
thumbnail() {
    local c=${command//%i/$1}
    c=${c//%o/$2}
    c=${c//%s/$3}
    env -u DISPLAY -u WAYLAND_DISPLAY $c 2> "$work/thumbnail.log"
}
"$maker" goblet "$work/files/GOBLET.3DP" || fail "no goblet"
thumbnail "$work/files/GOBLET.3DP" "$work/goblet.png" 128 || fail "no thumbnail: $(cat "$work/thumbnail.log")"
read -r w h covered <<< "$("$probe" --covered "$work/goblet.png")"
[ "$w $h" = "128 128" ] || fail "the thumbnail is $w x $h"
[ "$covered" -gt 3000 ] || fail "the thumbnail shows only $covered pixels"
head -c 2000 "$work/files/GOBLET.3DP" > "$work/files/DAMAGED.3DP"
thumbnail "$work/files/DAMAGED.3DP" "$work/damaged.png" 128
[ $? = 1 ] || fail "a damaged model did not end with status 1"
[ -e "$work/damaged.png" ] && fail "a damaged model left a picture"
[ "$(wc -l < "$work/thumbnail.log")" = 1 ] || fail "not one line of report: $(cat "$work/thumbnail.log")"

# zept passes the file on made absolute against the caller's folder, since
# the editor runs in the user's program folder.
cat > "$prefix/lib/zept/zept" <<'FAKE'
#!/bin/sh
pwd > "$ZEPT_SEEN"
for a in "$@"; do echo "[$a]"; done >> "$ZEPT_SEEN"
FAKE
mkdir -p "$work/home" "$work/models/cups"
(cd "$work/models/cups" && HOME="$work/home" XDG_DATA_HOME= ZEPT_SEEN="$work/seen" \
    "$prefix/bin/zept" ../cup.3dp "/abs/my cup.3dp" -- -odd.3dp) || fail "zept did not start the editor"
expected="$work/home/.local/share/zept
[$work/models/cups/../cup.3dp]
[/abs/my cup.3dp]
[--]
[$work/models/cups/-odd.3dp]"
[ "$(cat "$work/seen")" = "$expected" ] || fail "the editor was given: $(cat "$work/seen")"
echo "desktop passed"
