// The modal message box and the two small helpers of dialog placement.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/editor.h"

namespace editor {

constexpr int kMessageOk = 0, kMessageYesNo = 1, kMessageNotice = 2, kMessageInfo = 3;

// Lines of text are separated by character 13. Kinds: 0 "Ok"; 1 "Yes"/"No"
// with a question symbol, 1 for Yes and 0 for No; 2 a notice left on the
// screen without waiting; 3 "Ok" with an information symbol. Any other kind
// only shows the box and repaints at once. Returns 0 unless Yes.
int16_t MessageBox(Editor& ed, std::string_view text, std::string_view title, int kind);

// Turns every second pixel of the screen black, in a checkerboard.
void DimScreen(Editor& ed);

// The top and left that centre a box, a little below the middle.
void CentreBox(int height, int width, int16_t& top, int16_t& left);

}  // namespace editor
