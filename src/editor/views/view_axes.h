// Which two of a corner's coordinates the current editing view shows, and
// which it leaves as depth.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace editor {

// A grid coordinate saturated to the 16 bits corners and offsets hold.
int16_t Saturate(int v);

// The corner's coordinates on the current view's screen axes: H across,
// V down, by EditView (1 front x/y, 2 side z/y, 3 top x/z).
// Inline: the views' repaints map every corner of every face.
inline int16_t CornerH(const Editor& ed, const CornerRec& c) { return ed.EditView == 2 ? c.z : c.x; }
inline int16_t CornerV(const Editor& ed, const CornerRec& c) { return ed.EditView == 3 ? c.z : c.y; }
// Sets the two screen-axis coordinates, saturated to 16 bits; the depth
// coordinate is left alone.
void SetCornerHV(const Editor& ed, CornerRec& c, int h, int v);

}  // namespace editor
