// The temporary item list that an open pull-down menu or drop-down list
// splits its item string into, and the keys while one is open.
#pragma once

#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

constexpr int kMaxTempItems = 20;

// Splits the item string (spaces around it ignored) into TempItems 1..n:
// every item ends with "|", text after the last "|" is no item. Only the
// first 20 items fit; the rest are left out. Returns n.
int SplitItems(Toolkit& tk, std::string_view items);

// Keys typed while a pull-down is held open: true when Escape was among
// them, which closes it without a choice. The others are dropped, an
// extended key with its scan code.
bool EscapePressed(Toolkit& tk);

}  // namespace toolkit
