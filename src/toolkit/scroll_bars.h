// Vertical scroll bars, 15 pixels wide: two arrows and a track with a
// thumb. Owners couple them to list boxes.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

// thumbOnly draws only the track and the thumb, else everything.
void DrawScrollBar(Toolkit& tk, int index, bool thumbOnly);
// WidgetResult 1 after a press in the track or an arrow step, else 0. A
// press in the track follows the pointer until the button is released; an
// arrow steps once per poll while held.
void PollScrollBar(Toolkit& tk, int index);

}  // namespace toolkit
