// Back-to-front order of the faces and their fill, shaded by depth.
#pragma once

#include <cstdint>
#include <cstring>

#include "renderer/renderer_state.h"

namespace renderer {

void SortPolys(Renderer& r);
void DrawPoints(Renderer& r);
// Corners within +-kScreenLimit; clipped to the 320 x 200 buffer.
void DrawPoly(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, uint8_t color, uint8_t* where);
// Pixels (x1, y) .. (x2 - 1, y); callers pass x1 < x2 <= 320 and y < 200.
// A face's spans are short, where a string store would take longer to
// start than to finish: two stores of a size that fits, the second
// overlapping the first, fill most spans without a loop.
inline void Hline(uint16_t x1, uint16_t x2, uint16_t y, uint8_t col, uint8_t* where) {
    uint8_t* p = where + size_t(y) * kScreenWidth + x1;
    const size_t count = size_t(x2 - x1);
    const uint64_t eight = 0x0101010101010101ull * col;
    if (count >= 16) {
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
    } else {
        p[0] = col;
        p[count / 2] = col;
        p[count - 1] = col;
    }
}

// The shade of a face of mean rotated depth m: round(Sensitivity * m) +
// Brightness + 128, clamped to 0..255.
uint8_t FaceColour(const Renderer& r, const TranslatedFace& t);

}  // namespace renderer
