// Drawing shared by the editing view and the isometric view.
#pragma once

#include <cstdint>
#include <string_view>

#include <vector>

#include "editor/editor.h"
#include "toolkit/raster.h"

namespace editor {

// A rectangle of pixels, inclusive; empty when x1 > x2 or y1 > y2.
struct PixelRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool Empty() const { return x1 > x2 || y1 > y2; }
};
PixelRect Union(const PixelRect& a, const PixelRect& b);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
bool Overlap(const PixelRect& a, const PixelRect& b);
PixelRect ClipWindow(const toolkit::Toolkit& tk);

// A solid line whose end points may lie far outside the screen: the part
// inside the window is drawn, so its cost follows what is visible. The
// window is the clip rectangle the picture is drawn with; a repaint of
// part of a picture draws through a smaller clip but cuts its lines to
// the whole picture's window, so that they keep their pixels.
void DrawClippedLine(toolkit::Canvas& canvas, const PixelRect& window, int x1, int y1, int x2, int y2, int colour);

// The 4 x 4 marker at a corner, from (x - 1, y - 1) to (x + 2, y + 2).
void DrawCornerBox(toolkit::Canvas& canvas, int x, int y, int colour);

// 1 for every face 1..FaceCount that SelectedFaces lists.
std::vector<char> SelectedMask(const Editor& ed);

// Colours of a face: unselected and selected.
constexpr int kOutlineColour = 9, kSelectedOutlineColour = 12;
constexpr int kCornerColour = 14, kSelectedCornerColour = 13;
constexpr int kDiagonalColour = 1, kSelectedDiagonalColour = 4;

}  // namespace editor
