// Drawing shared by the editing view and the isometric view.
#pragma once

#include <algorithm>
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
// Inline: the repaints test and gather the area of every face.
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}
inline bool Overlap(const PixelRect& a, const PixelRect& b) { return !Intersection(a, b).Empty(); }
PixelRect ClipWindow(const toolkit::Toolkit& tk);

// A solid line whose end points may lie far outside the screen: the part
// inside the window is drawn, so its cost follows what is visible. The
// window is the clip rectangle the picture is drawn with; a repaint of
// part of a picture draws through a smaller clip but cuts its lines to
// the whole picture's window, so that they keep their pixels.
void DrawClippedLine(toolkit::Canvas& canvas, const PixelRect& window, int x1, int y1, int x2, int y2, int colour);

// The 4 x 4 marker at a corner, from (x - 1, y - 1) to (x + 2, y + 2).
void DrawCornerBox(toolkit::Canvas& canvas, int x, int y, int colour);

// Whether area lies inside both the canvas and the window: the lines and
// corner boxes of a face within it are drawn whole, without cutting or
// clipping (DrawLineInside, OutlineRectInside), as most faces are.
inline bool DrawnWhole(const toolkit::Canvas& canvas, const PixelRect& window, const PixelRect& area) {
    return canvas.Contains(area.x1, area.y1, area.x2, area.y2) && area.x1 >= window.x1 && area.y1 >= window.y1 &&
           area.x2 <= window.x2 && area.y2 <= window.y2;
}
// A face's line and corner box, drawn whole when DrawnWhole found so for
// the face, else as DrawClippedLine and DrawCornerBox do.
inline void DrawFaceLine(toolkit::Canvas& canvas, const PixelRect& window, bool whole, int x1, int y1, int x2, int y2,
                         int colour) {
    if (whole) canvas.DrawLineInside(x1, y1, x2, y2, uint8_t(colour));
    else DrawClippedLine(canvas, window, x1, y1, x2, y2, colour);
}
inline void DrawFaceCornerBox(toolkit::Canvas& canvas, bool whole, int x, int y, int colour) {
    if (whole) canvas.OutlineRectInside(x - 1, y - 1, x + 2, y + 2, uint8_t(colour));
    else DrawCornerBox(canvas, x, y, colour);
}

// 1 for every face 1..FaceCount that SelectedFaces lists.
std::vector<char> SelectedMask(const Editor& ed);

// Colours of a face: unselected and selected.
constexpr int kOutlineColour = 9, kSelectedOutlineColour = 12;
constexpr int kCornerColour = 14, kSelectedCornerColour = 13;
constexpr int kDiagonalColour = 1, kSelectedDiagonalColour = 4;

}  // namespace editor
