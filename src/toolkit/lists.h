// List boxes: a framed, scrollable column of rows from one of the four item
// lists, with one selected row and double-click detection.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

constexpr float kDoubleClickSeconds = 0.3f;

// Item k of a list, padded to 24 characters; the list grows when k lies past
// its end (a folder with many entries).
void SetListItem(Toolkit& tk, int list, int k, std::string_view text);
// 24 characters of code 0: what an empty item holds.
ListItem EmptyListItem();
// Items outside the list count as empty.
bool ListItemEmpty(const Toolkit& tk, int list, int k);
// The trimmed text of item k; empty for an empty item.
std::string ListItemText(const Toolkit& tk, int list, int k);

// Empties items 0 to 99; item 100 keeps its text, and items a long listing
// added past it go.
void ClearList(Toolkit& tk, int list);

// A full redraw, or a one-row scroll when first = shown + 1 or shown - 1.
void DrawListBox(Toolkit& tk, int index);
// WidgetResult: 1 the selection changed, 2 a double click on the selected
// item, else 0.
void PollListBox(Toolkit& tk, int index);

}  // namespace toolkit
