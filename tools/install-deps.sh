#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -e
need=""
packages="cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libpng-dev
          libbenchmark-dev libfast-float-dev console-data xvfb xauth xdotool x11-utils imagemagick openbox dpkg-dev file clang"
# Mesh exchange: the library, its command-line tool, an independent STL
# checker, Blender (whose importers the exported files are read back with),
# the library's sample models (the import's sweep) and GEOS, whose
# ear-clipping triangulation cuts concave polygons.
packages="$packages libassimp-dev assimp-utils admesh blender assimp-testmodels libgeos-dev"
# Desktop integration and package checks.
packages="$packages shared-mime-info desktop-file-utils libglib2.0-bin lintian appstream-util"
# The browser build and its test.
packages="$packages emscripten nodejs chromium"
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
# A machine whose Node.js brings its own npm must not get Debian's (they conflict).
command -v npm >/dev/null 2>&1 || need="$need npm"
[ -z "$need" ] && exit 0
echo "Installing:$need"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
