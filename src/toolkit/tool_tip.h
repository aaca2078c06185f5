// Tool tips: armed by the polls of buttons under a resting pointer, shown
// by the main loop after two seconds, removed by any movement.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

// A text beginning with "@" names a help chapter: the tip then offers F1.
void SetToolTip(Toolkit& tk, const std::string& text);
// Once per main-loop pass.
void UpdateToolTip(Toolkit& tk);
// While a tip is up: show draws it, keeping the pixels under it; otherwise
// they go back.
void DrawToolTip(Toolkit& tk, bool show);

}  // namespace toolkit
