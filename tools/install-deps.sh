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
# The page's import worker: assimp's header-only helpers Debian builds it
# with; its sources, with GEOS's and zlib's, come by apt-get source.
test_packages="$test_packages libutfcpp-dev libstb-dev"

case $tier in
    run) packages=$run_packages ;;
    test) packages="$run_packages $test_packages" ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
# apt-get source needs source lists: those of the system's own Debian
# lists (signed with Debian's key), as deb-src.
sources=/etc/apt/sources.list.d/zept-sources.sources
if [ "$tier" = test ] && [ ! -f $sources ] && ! grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' |
    $SUDO tee $sources.new >/dev/null
  grep '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' | $SUDO tee -a $sources.new >/dev/null || true
  $SUDO mv $sources.new $sources
  $SUDO apt-get update -qq
fi

need=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
# A machine whose Node.js brings its own npm must not get Debian's (they conflict).
if [ "$tier" = test ] && ! command -v npm >/dev/null 2>&1; then need="$need npm"; fi
[ -z "$need" ] && exit 0
echo "Installing:$need"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
