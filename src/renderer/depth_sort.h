// Back-to-front order of the faces and their drawing in that order, each
// shaded by its depth (the fill itself is raster.h's).
#pragma once

#include <cstdint>

#include "renderer/renderer_state.h"

namespace renderer {

void SortPolys(Renderer& r);
// Draws the faces: projects the points, then fills each visible face, far
// ones first, in its shade.
void DrawPoints(Renderer& r);
// The shade of a face of mean rotated depth m: round(Sensitivity * m) +
// Brightness + 128, clamped to 0..255.
uint8_t FaceColour(const Renderer& r, const TranslatedFace& t);

}  // namespace renderer
