#include "editor/views/view_axes.h"

#include <algorithm>

namespace editor {

int16_t Saturate(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

void SetCornerHV(const Editor& ed, CornerRec& c, int h, int v) {
    (ed.EditView == 2 ? c.z : c.x) = Saturate(h);
    (ed.EditView == 3 ? c.z : c.y) = Saturate(v);
}

}  // namespace editor
