// Drop-down lists: a one-line box showing the selected item, whose arrow
// opens the list of items below it while the left button is held.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

// Item `number` (from 1) of an item string in which every item ends with
// "|"; empty when there is no such item.
std::string DropListItem(const DropListRec& d, int number);

void DrawDropList(Toolkit& tk, int index);
// WidgetResult 1 when a different item was chosen on release, else 0;
// Escape while the list is open closes it with 0.
void PollDropList(Toolkit& tk, int index);

}  // namespace toolkit
