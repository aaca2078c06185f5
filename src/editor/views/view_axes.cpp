/*
 * Chooses, by editing view, which two corner coordinates lie on the screen and which is depth, and
 * sets corners through that choice.
 */
#include "editor/views/view_axes.h"

#include <algorithm>

namespace editor {

// Clamps before narrowing, so 40000 becomes 32767 instead of wrapping to -25536.
int16_t Saturate(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

ViewAxes AxesOfView(ViewDirection view) {
    if (view == ViewDirection::Side) return {&CornerRec::z, &CornerRec::y, &CornerRec::x};
    if (view == ViewDirection::Top) return {&CornerRec::x, &CornerRec::z, &CornerRec::y};
    return {&CornerRec::x, &CornerRec::y, &CornerRec::z};
}

ViewAxes CurrentViewAxes(const Editor& ed) { return AxesOfView(ed.settings.EditView); }

void SetCornerHV(const Editor& ed, CornerRec& c, int h, int v) {
    const ViewAxes axes = CurrentViewAxes(ed);
    c.*axes.h = Saturate(h);
    c.*axes.v = Saturate(v);
}

}  // namespace editor
