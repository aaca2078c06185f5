// Rotation of the selected set and the perspective projection.
#pragma once

#include <cstdint>

#include "renderer/real.h"
#include "renderer/renderer_state.h"

namespace renderer {

void SetUpPoints(Renderer& r);
// Angles in whole degrees, 0..360. Turns each distinct point of the set
// once, which turns every face's corners (Translated); DrawPoints projects
// the points of this turn.
void RotatePoints(Renderer& r, int16_t X, int16_t Y, int16_t Z);

// The depth of a rotated corner from the eye; a face is drawn only when
// it is below zero for all four corners.
inline double Depth(const Renderer& r, const Point& p) { return Depth(p.z, r.Zoff); }

// Screen position of a rotated corner of depth d < 0, held in 32 bits and
// limited to +-kScreenLimit, so that corners far off screen neither wrap
// nor overflow the edge crossings of DrawPoly.
constexpr int32_t kScreenLimit = 1 << 30;
inline ScreenPoint Project(const Renderer& r, const Point& p, double d) {
    ScreenPoint s;
    RoundProjections(RealPair{p.x, p.y}, d, r.Xoff, r.Yoff, kScreenLimit, s.x, s.y);
    return s;
}

}  // namespace renderer
