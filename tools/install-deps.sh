#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -e
need=""
for p in cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libpng-dev \
         libbenchmark-dev console-data xvfb xauth xdotool x11-utils dpkg-dev file clang; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
[ -z "$need" ] && exit 0
echo "Installing:$need"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
