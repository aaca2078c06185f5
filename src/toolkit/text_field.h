// One-line text fields. A left click on the field starts a modal edit that
// owns the keyboard until Enter or Esc; the mouse is ignored meanwhile.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

// PC scan codes of the extended keys the field understands.
constexpr int kScanHome = 71, kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDelete = 83;
constexpr float kCursorBlinkSeconds = 0.1f;

void DrawTextField(Toolkit& tk, int index);
// WidgetResult 1 when an edit ended with Enter (the new text is in the
// record), else 0. The caller validates the text.
void EditTextField(Toolkit& tk, int index);

}  // namespace toolkit
