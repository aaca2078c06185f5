// The isometric view's state and the table of sines and cosines that every
// rotation in the editor reads.
#pragma once

#include "platform/int_index.h"
#include <array>
#include <cstdint>

namespace editor {

constexpr int kTrigSine = 1, kTrigCosine = 2, kTrigTangent = 3;

struct IsoState {
    // Rows 0..360, one per whole degree; columns 1 sine, 2 cosine, 3 tangent.
    platform::IntArray<platform::IntArray<double, 4>, 361> TrigTable{};

    int16_t IsoCentreX = 112, IsoCentreY = 126;
    int16_t IsoTilt = 0, IsoTurn = 0;
    int16_t IsoDistance = -45;  // never above -1
    float IsoPanX = 0, IsoPanY = 0;
    // 1 = redraw on the next pass, -1 = up to date.
    int16_t IsoRedraw = 1;
};

}  // namespace editor
