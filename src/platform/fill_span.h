// A run of pixels of one colour in a frame buffer, as the editor's raster
// code and the renderer's faces store them. Most runs are short, where a
// string store would take longer to start than to finish: two stores of a
// size that fits, the second overlapping the first, fill most of them
// without a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

inline void FillSpan(uint8_t* p, size_t count, uint8_t colour) {
    const uint64_t eight = 0x0101010101010101ull * colour;
    if (count >= 64) {
        std::memset(p, colour, count);
    } else if (count >= 16) {
        uint8_t sixteen[16];
        std::memcpy(sixteen, &eight, 8);
        std::memcpy(sixteen + 8, &eight, 8);
        for (size_t i = 0; i + 16 < count; i += 16) std::memcpy(p + i, sixteen, 16);
        std::memcpy(p + count - 16, sixteen, 16);
    } else if (count >= 8) {
        std::memcpy(p, &eight, 8);
        std::memcpy(p + count - 8, &eight, 8);
    } else if (count >= 4) {
        std::memcpy(p, &eight, 4);
        std::memcpy(p + count - 4, &eight, 4);
    } else if (count != 0) {
        p[0] = colour;
        p[count / 2] = colour;
        p[count - 1] = colour;
    }
}

}  // namespace platform
