/*
 * Sizes the scene and sort arrays once for maxpolys faces, plus an unused slot 0 since faces count
 * from 1.
 */
#include "renderer/renderer_state.h"

namespace renderer {

TranslatedSet::TranslatedSet() : Rotated(5 * (size_t(maxpolys) + 1)), CornerPoint(size_t(maxpolys) + 1) {
    // Corner 2 of face 3 starts as point 17; f is int because an int16_t could never exceed 32767.
    for (int f = 0; f <= maxpolys; ++f)
        for (int c = 0; c <= 4; ++c) CornerPoint[f][c] = 5 * f + c;
}

Renderer::Renderer(platform::Machine& m) : Renderer() { machine = &m; }

Renderer::Renderer()
    : machine(nullptr),
      Sequence(size_t(maxpolys) + 1),
      Midd(size_t(maxpolys) + 1),
      Used(size_t(maxpolys) + 1),
      Shade(size_t(maxpolys) + 1) {
    for (int s = 1; s <= maxSets; ++s) {
        PolygonSet[s].resize(size_t(maxpolys) + 1);
        PolygonColor[s].resize(size_t(maxpolys) + 1);
    }
    // Capacity only: both stay empty here.
    Order.reserve(size_t(maxpolys));
    OrderSpare.reserve(size_t(maxpolys));
}

}  // namespace renderer
