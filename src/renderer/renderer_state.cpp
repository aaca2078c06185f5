/*
 * Sizes the per-face arrays once for maxpolys faces, with one spare element because faces count
 * from 1; the sort's work lists only reserve room and start empty.
 */
#include "renderer/renderer_state.h"

namespace renderer {

Renderer::Renderer(platform::Machine& m)
    : machine(m),
      Translated(size_t(maxpolys) + 1),
      Sequence(size_t(maxpolys) + 1),
      Used(size_t(maxpolys) + 1) {
    for (int s = 1; s <= maxSets; ++s) {
        PolygonSet[s].resize(size_t(maxpolys) + 1);
        PolygonColor[s].resize(size_t(maxpolys) + 1);
    }
    Midd.reserve(size_t(maxpolys));
    MiddSpare.reserve(size_t(maxpolys));
    MiddFace.reserve(size_t(maxpolys));
    MiddFaceSpare.reserve(size_t(maxpolys));
}

}  // namespace renderer
