// Which two of a corner's coordinates the current editing view shows, and
// which it leaves as depth.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace editor {

// Which of a corner's coordinates an editing view shows across (h) and
// down (v), and which it looks along (depth): what the model operations
// take instead of the whole editor.
struct ViewAxes {
    int16_t CornerRec::*h;
    int16_t CornerRec::*v;
    int16_t CornerRec::*depth;
};

// Front x/y (depth z), side z/y (depth x), top x/z (depth y).
ViewAxes AxesOfView(ViewDirection view);
ViewAxes CurrentViewAxes(const Editor& ed);

// A grid coordinate saturated to the 16 bits corners and offsets hold.
int16_t Saturate(int v);

// The corner's coordinates on the current view's screen axes: H across,
// V down, by EditView.
// Inline: the views' repaints map every corner of every face.
inline int16_t CornerH(const Editor& ed, const CornerRec& c) { return ed.settings.EditView == ViewDirection::Side ? c.z : c.x; }
inline int16_t CornerV(const Editor& ed, const CornerRec& c) { return ed.settings.EditView == ViewDirection::Top ? c.z : c.y; }
// Sets the two screen-axis coordinates, saturated to 16 bits; the depth
// coordinate is left alone.
void SetCornerHV(const Editor& ed, CornerRec& c, int h, int v);

}  // namespace editor
