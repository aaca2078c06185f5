// The temporary item list that an open pull-down menu or drop-down list
// splits its item string into, and the keys while one is open.
#pragma once

#include <functional>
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

// Follows the pointer over an open pull-down while the button is held,
// lighting the item under it: itemUnder gives that item (0 for none),
// highlight(item, on) draws one. Returns the item under the pointer at the
// release; 0 and cancelled when Escape closed the pull-down.
int TrackPullDown(Toolkit& tk, const std::function<int()>& itemUnder,
                  const std::function<void(int item, int on)>& highlight, bool& cancelled);

}  // namespace toolkit
