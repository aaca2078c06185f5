// The one function of zlib the editor uses (the CRC-32 of its history
// file), for the browser build: emscripten here has no zlib to link.
#pragma once

#include <cstdint>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;
#define Z_NULL nullptr

// zlib's crc32: the running CRC-32 (polynomial 0xEDB88320, reflected) of
// crc and len more bytes; crc32(0, Z_NULL, 0) is the starting value.
uLong crc32(uLong crc, const Bytef* buf, uInt len);
