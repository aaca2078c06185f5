/*
 * Works bit by bit without a table; inverting on entry and exit lets calls chain.
 */
#include "zlib.h"

uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    if (!buf) return 0;
    uint32_t c = ~uint32_t(crc);
    for (uInt i = 0; i < len; ++i) {
        c ^= buf[i];
        for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
