#!/bin/sh
# Installs the Debian packages a tier needs, when missing:
#   tools/install-deps.sh run    building and running the programs (make run, make check)
#   tools/install-deps.sh test   the above, and everything make test runs
set -e
tier=${1:-test}

# Tier "run": the compiler, the libraries, and what the build's tools read.
run_packages="cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libfast-float-dev console-data"
# Mesh exchange: the library and its headers, and GEOS, whose ear-clipping
# triangulation cuts concave polygons on import.
run_packages="$run_packages libassimp-dev libgeos-dev"
# The test suite of the native tree (make check) is built with the programs.
run_packages="$run_packages libgtest-dev libgmock-dev libbenchmark-dev"

# Tier "test": one line per group, each adding to test_packages.
test_packages=""
# The tests in real windows: a private X server and the tools that drive it.
test_packages="$test_packages xvfb xauth xdotool x11-utils imagemagick openbox"
# The package and its checks, the installed desktop files.
test_packages="$test_packages dpkg-dev file lintian shared-mime-info desktop-file-utils libglib2.0-bin appstream-util"
# Mesh exchange checks: assimp's command-line tool and an independent STL checker.
test_packages="$test_packages assimp-utils admesh"
# Blender, whose importers the exported files are read back with, and the
# library's sample models, the import's sweep.
test_packages="$test_packages blender assimp-testmodels"
# The fuzz targets.
test_packages="$test_packages clang"
# The browser build and its test.
test_packages="$test_packages emscripten nodejs chromium"

case $tier in
    run) packages=$run_packages ;;
    test) packages="$run_packages $test_packages" ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

need=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
# A machine whose Node.js brings its own npm must not get Debian's (they conflict).
if [ "$tier" = test ] && ! command -v npm >/dev/null 2>&1; then need="$need npm"; fi
[ -z "$need" ] && exit 0
echo "Installing:$need"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
