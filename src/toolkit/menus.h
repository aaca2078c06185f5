// Pull-down menus: a title box that opens a list of items while the left
// button is held; check items toggle themselves in the item string, and an
// item that begins with kDisabledMark is shown greyed and cannot be chosen.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

constexpr int kMenuIndent = 12;
constexpr char kDisabledMark = '~';

void DrawMenuTitle(Toolkit& tk, int index);
// Reads the mouse itself. WidgetResult: the number of the item chosen on
// release (separators count in the numbering), or 0; Escape while the
// pull-down is open closes it with 0.
void PollMenu(Toolkit& tk, int index);
// Row `item` of the open pull-down.
void DrawMenuItem(Toolkit& tk, int item, int highlighted, int indent);

}  // namespace toolkit
