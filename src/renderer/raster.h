// The polygon fill: a four-cornered face filled row by row into a 320 x
// 200 buffer, one colour, between its outermost edge crossings.
#pragma once

#include <cstdint>

#include "platform/fill_span.h"
#include "renderer/renderer_state.h"

namespace renderer {

// Corners within +-kScreenLimit; clipped to the 320 x 200 buffer.
void DrawPoly(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, uint8_t color, uint8_t* where);
// Pixels (x1, y) .. (x2 - 1, y); callers pass x1 < x2 <= 320 and y < 200.
inline void Hline(uint16_t x1, uint16_t x2, uint16_t y, uint8_t col, uint8_t* where) {
    platform::FillSpan(where + size_t(y) * kScreenWidth + x1, size_t(x2 - x1), col);
}

}  // namespace renderer
