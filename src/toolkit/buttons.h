// Text push buttons and icon buttons.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

void DrawButton(Toolkit& tk, int index);
// WidgetResult: 1 a toggle flipped, 2 a momentary click, else 0.
void PollButton(Toolkit& tk, int index);

void DrawIconButton(Toolkit& tk, int index);
// Reads the mouse itself and waits for the release inside the poll; a
// resting pointer arms the button's tool tip, if it has one.
// WidgetResult: 1 a toggle flipped, 2 a momentary click, else 0.
void PollIconButton(Toolkit& tk, int index);

}  // namespace toolkit
