// Labels, progress bars and the frame of a dialog window.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

void DrawLabel(Toolkit& tk, int index);
// barOnly redraws the fill without the frame.
void DrawProgressBar(Toolkit& tk, int index, bool barOnly);
// centre = 1 centres the window on the screen and writes top and left back;
// full = -1 draws the whole frame, anything else only the title bar.
void DrawWindow(Toolkit& tk, int16_t& top, int16_t& left, int height, int width, std::string_view title, int centre,
                int withBar, int full);

}  // namespace toolkit
