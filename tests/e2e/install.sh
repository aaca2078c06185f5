#!/bin/bash
# The installed layout and the per-user program folder that the `zept`
# command makes; then the Debian package's contents.
#   install.sh BUILD VERSION package|no-package
set -u
build=$1
expected_version=$2
package_step=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for prefix in "$work/a" "$work/b"; do
    cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
done
a=$work/a
for f in bin/zept lib/zept/zept lib/zept/zeptview lib/zept/zeptfx lib/zept/DATA/std.crs \
         share/applications/zept.desktop share/mime/packages/zept.xml share/thumbnailers/zept.thumbnailer \
         share/metainfo/zept.metainfo.xml share/icons/hicolor/scalable/apps/zept.svg share/man/man1/zept.1.gz \
         share/doc/zept/copyright share/doc/zept/changelog.Debian.gz; do
    [ -e "$a/$f" ] || fail "$f is not installed"
done
grep -q '^Exec=zept ' "$a/share/applications/zept.desktop" || fail "the desktop entry does not start zept"
for size in 16 32 48 64 128 256; do
    [ "$(file -b "$a/share/icons/hicolor/${size}x$size/apps/zept.png" | cut -d, -f2)" = " $size x $size" ] ||
        fail "no icon of $size pixels"
done
gzip -t "$a/share/man/man1/zept.1.gz" || fail "the man page is not gzipped"

# No display: the editor cannot open its window, but the folder is made first.
start() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME="$work/home" "$@" > "$work/start.log" 2>&1
}
mkdir "$work/home"
start XDG_DATA_HOME= timeout 20 "$a/bin/zept"
folder=$work/home/.local/share/zept
for name in zept zeptview zeptfx DATA; do
    [ "$(readlink "$folder/$name")" = "$a/lib/zept/$name" ] || fail "$name links to $(readlink "$folder/$name")"
done

# Settings of the user's own stay; the links follow a moved installation.
printf 'INIT-the-users-own' > "$folder/zept.ini"
start timeout 20 "$work/b/bin/zept"
[ "$(readlink "$folder/zeptfx")" = "$work/b/lib/zept/zeptfx" ] || fail "the links were not renewed"
[ "$(cat "$folder/zept.ini")" = "INIT-the-users-own" ] || fail "the user's zept.ini was touched"

# A file of the user's own with a program's name is never replaced.
rm "$folder/zeptview" && echo "mine" > "$folder/zeptview"
start timeout 20 "$a/bin/zept" && fail "started although zeptview is not a link"
grep -q "not a link" "$work/start.log" || fail "no report: $(cat "$work/start.log")"
[ "$(cat "$folder/zeptview")" = mine ] || fail "the user's file was replaced"

# XDG_DATA_HOME names the folder when it is an absolute path.
start XDG_DATA_HOME="$work/xdg" timeout 20 "$a/bin/zept"
[ -L "$work/xdg/zept/zept" ] || fail "XDG_DATA_HOME was not used"

# The Debian package holds the same layout under /usr and names its libraries.
# It is made once, from the normal tree: the sanitizer tree's would be the
# same package, slower.
if [ "$package_step" = package ] && command -v cpack > /dev/null && command -v dpkg-deb > /dev/null; then
    (cd "$build" && cpack -B "$work/deb" > "$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/deb/*.deb)
    contents=$(dpkg-deb -c "$deb")
    for f in ./usr/bin/zept ./usr/lib/zept/zept ./usr/lib/zept/zeptfx ./usr/lib/zept/DATA/std.crs \
             ./usr/share/applications/zept.desktop ./usr/share/man/man1/zept.1.gz; do
        echo "$contents" | grep -q " $f\$" || fail "$f is not in the package"
    done
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"

    # One version: the About box's is the package's, its changelog's, the
    # metainfo's and the man page's.
    version=$(dpkg-deb -f "$deb" Version)
    [ "${version%-*}" = "$expected_version" ] || fail "the package is version $version, not $expected_version"
    [ "$(gzip -dc "$a/share/doc/zept/changelog.Debian.gz" | head -n 1 | cut -d' ' -f2)" = "($version)" ] ||
        fail "the changelog's last entry is not $version"
    grep -q "<release version=\"${version%-*}\"" "$a/share/metainfo/zept.metainfo.xml" ||
        fail "the metainfo's release is not ${version%-*}"
    gzip -dc "$a/share/man/man1/zept.1.gz" | grep -q "^\.TH ZEPT 1 .*\"ZEPT ${version%-*}\"" ||
        fail "the man page is not of ${version%-*}"

    # Debian's own checks pass: no errors and no warnings.
    if command -v lintian > /dev/null; then
        lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
    fi
fi
echo "install passed"
