// Rotation of the selected set and the perspective projection.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "renderer/renderer_state.h"

namespace renderer {

Real rad(Real theta);
void SetUpPoints(Renderer& r);
// Angles in whole degrees, 0..360.
void RotatePoints(Renderer& r, int16_t X, int16_t Y, int16_t Z);

// The depth of a rotated corner from the eye; a face is drawn only when
// it is below zero for all four corners.
inline double Depth(const Renderer& r, const Point& p) { return double(Extended(p.z) + r.Zoff); }

// Screen position of a rotated corner of depth d < 0, held in 32 bits and
// limited to +-kScreenLimit, so that corners far off screen neither wrap
// nor overflow the edge crossings of DrawPoly.
constexpr int32_t kScreenLimit = 1 << 30;
struct ScreenPoint {
    int32_t x = 0, y = 0;
};
inline int32_t RoundToScreen(Extended v) {
    // Round to nearest, halves to even (the default rounding mode).
    return int32_t(std::rint(std::clamp<Extended>(v, -kScreenLimit, kScreenLimit)));
}
inline ScreenPoint Project(const Renderer& r, const Point& p, double d) {
    return ScreenPoint{RoundToScreen(Extended(p.x) * 256 / d + r.Xoff),
                       RoundToScreen(Extended(p.y) * 256 / d + r.Yoff)};
}

}  // namespace renderer
