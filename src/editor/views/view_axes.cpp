#include "editor/views/view_axes.h"

#include <algorithm>

namespace editor {

int16_t Saturate(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

int16_t CornerH(const Editor& ed, const CornerRec& c) { return ed.settings.EditView == 2 ? c.z : c.x; }
int16_t CornerV(const Editor& ed, const CornerRec& c) { return ed.settings.EditView == 3 ? c.z : c.y; }

void SetCornerHV(const Editor& ed, CornerRec& c, int h, int v) {
    (ed.settings.EditView == 2 ? c.z : c.x) = Saturate(h);
    (ed.settings.EditView == 3 ? c.z : c.y) = Saturate(v);
}

}  // namespace editor
