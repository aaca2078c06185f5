#!/bin/sh
# Builds the page's import worker's libraries for WebAssembly from Debian's
# sources, at the versions the native build links, so that the page parses
# a file as the desktop program does: zlib and minizip, draco, assimp, GEOS.
#   tools/web_import_libs.sh OUT   leaves OUT/prefix/{include,lib}
# Needs deb-src entries (tools/install-deps.sh test adds them) and emscripten.
set -e
out=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$out/prefix
stamp=$prefix/versions
jobs=${JOBS:-6}

version_of() { dpkg-query -W -f='${source:Version}' "$1"; }
versions="assimp=$(version_of libassimp-dev) draco=$(version_of libdraco-dev) geos=$(version_of libgeos-dev) zlib=$(version_of zlib1g-dev)"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ] && exit 0

rm -rf "$out/src" "$out/build" "$prefix"
mkdir -p "$out/src" "$out/build" "$prefix/include" "$prefix/lib"
cd "$out/src"
for v in $versions; do
    apt-get source -qq --download-only "$v"
    dpkg-source -x --no-check "${v%%=*}_$(echo "${v#*=}" | sed 's/^[0-9]*://').dsc" "${v%%=*}" >/dev/null
done

# zlib, and minizip's reading half, which assimp opens zipped formats with.
z=$out/src/zlib
mkdir -p "$out/build/zlib" && cd "$out/build/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$z/$c.c" -o "$c.o"
done
emar rcs "$prefix/lib/libz.a" ./*.o
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
mkdir -p "$out/build/minizip" "$prefix/include/minizip" && cd "$out/build/minizip"
for c in ioapi unzip; do emcc -O2 -I"$prefix/include" -c "$z/contrib/minizip/$c.c" -o "$c.o"; done
emar rcs "$prefix/lib/libminizip.a" ./*.o
cp "$z/contrib/minizip/ioapi.h" "$z/contrib/minizip/unzip.h" "$z/contrib/minizip/crypt.h" "$prefix/include/minizip/"
mkdir -p "$prefix/lib/pkgconfig"
cat > "$prefix/lib/pkgconfig/minizip.pc" <<EOF
Name: minizip
Description: minizip's reading half
Version: 1.1
Cflags: -I$prefix/include/minizip -I$prefix/include
Libs: -L$prefix/lib -lminizip -lz
EOF

# Header-only libraries Debian builds assimp with; only their folders, so
# that no other host header comes along.
hosted=$out/build/hosted
mkdir -p "$hosted"
ln -sfn /usr/include/utf8cpp "$hosted/utf8cpp"
ln -sfn /usr/include/utf8.h "$hosted/utf8.h"
ln -sfn /usr/include/utf8cpp/utf8 "$hosted/utf8"
ln -sfn /usr/include/stb "$hosted/stb"

# draco, with which Debian's assimp decodes compressed glTF meshes. Its
# own programs are linked too (its install wants them): emcc's optimizer
# needs acorn, which Debian keeps where only Debian's Node.js looks.
EMSCRIPTEN=$(em-config EMSCRIPTEN_ROOT) emcmake cmake -S "$out/src/draco" -B "$out/build/draco" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DDRACO_JS_GLUE=OFF \
    -DDRACO_TESTS=OFF >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build "$out/build/draco" -j "$jobs"
cmake --install "$out/build/draco" >/dev/null

# assimp as Debian configures it, without its tools, tests and exporters.
# The page has no librt: assimp leaves out Open3DGC, the compression of
# glTF 1.0 meshes, there.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S "$out/src/assimp" -B "$out/build/assimp" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -Ddraco_DIR="$prefix/lib/cmake/draco" \
    -DCMAKE_CXX_FLAGS="-fexceptions -I$hosted -DASSIMP_ENABLE_DRACO=1" -DCMAKE_C_FLAGS="-I$hosted" \
    -DBUILD_SHARED_LIBS=OFF -DASSIMP_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_SAMPLES=OFF -DASSIMP_BUILD_DOCS=OFF \
    -DASSIMP_NO_EXPORT=ON -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_INSTALL_PDB=OFF >/dev/null
cmake --build "$out/build/assimp" -j "$jobs"
cmake --install "$out/build/assimp" >/dev/null

# GEOS, whose triangulation cuts concave polygons as the native import does.
emcmake cmake -S "$out/src/geos" -B "$out/build/geos" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
    -DBUILD_GEOSOP=OFF -DBUILD_DOCUMENTATION=OFF >/dev/null
cmake --build "$out/build/geos" -j "$jobs"
cmake --install "$out/build/geos" >/dev/null

echo "$versions" > "$stamp"
