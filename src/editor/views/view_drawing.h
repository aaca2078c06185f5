// Drawing shared by the editing view and the isometric view.
#pragma once

#include <cstdint>
#include <string_view>

#include <vector>

#include "editor/editor.h"

namespace editor {

// A solid line whose end points may lie far outside the screen: the part
// inside the clip rectangle is drawn, so its cost follows what is visible.
void DrawClippedLine(toolkit::Toolkit& tk, int x1, int y1, int x2, int y2, int colour);

// The 4 x 4 marker at a corner, from (x - 1, y - 1) to (x + 2, y + 2).
void DrawCornerBox(toolkit::Toolkit& tk, int x, int y, int colour);

// The leading number of a setting such as GridMode "2"; 0 when there is none.
int ModeValue(std::string_view text);

// 1 for every face 1..FaceCount that SelectedFaces lists.
std::vector<char> SelectedMask(const Editor& ed);

// Colours of a face: unselected and selected.
constexpr int kOutlineColour = 9, kSelectedOutlineColour = 12;
constexpr int kCornerColour = 14, kSelectedCornerColour = 13;
constexpr int kDiagonalColour = 1, kSelectedDiagonalColour = 4;

}  // namespace editor
