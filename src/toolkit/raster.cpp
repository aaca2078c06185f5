/*
 * Draws lines into the frame buffer and copies rectangles out of it and back. The free drawing
 * functions build a Canvas for one call, so a changed clip takes effect at the next call, while a
 * Canvas held by a caller keeps its old bounds. SaveRect, RestoreRect and GetPixel go round the
 * canvas and test against the screen alone.
 */
#include "toolkit/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace toolkit {

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
    const uint8_t c = uint8_t(colour);
    // A solid line along a row or a column is a span: Bresenham steps one
    // axis only.
    if (style == 0xFFFF && (x1 == x2 || y1 == y2)) {
        Fill(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c);
        return;
    }
    // dy is kept negative, so one error term serves both axes and a step may move x, y or both.
    // From (0,0) to (4,2) err starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int bit = 15;
    int x = x1, y = y1;
    // The line stays within its end points' rectangle.
    const bool inside = Inside(x1, y1) && Inside(x2, y2);
    if (style == 0xFFFF && inside) {  // the lines of the views, mostly: every pixel set, none clipped
        DrawLineInside(x1, y1, x2, y2, c);
        return;
    }
    for (;;) {
        if ((style & (1u << bit)) && (inside || Inside(x, y))) frame_[size_t(y) * width_ + x] = c;
        // Moves one bit down and wraps from 0 to 15. It advances on clipped pixels too, so the
        // dashes do not shift with the clip.
        bit = (bit + 15) % 16;
        if (x == x2 && y == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void SetPixel(Toolkit& tk, int x, int y, int colour) { Canvas(tk).SetPixel(x, y, colour); }

int GetPixel(Toolkit& tk, int x, int y) {
    if (x < 0 || y < 0 || x >= tk.machine.Width() || y >= tk.machine.Height()) return 0;
    return tk.machine.Frame()[size_t(y) * tk.machine.Width() + x];
}

void FillRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour) { Canvas(tk).FillRect(x1, y1, x2, y2, colour); }

void OutlineRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour) {
    Canvas(tk).OutlineRect(x1, y1, x2, y2, colour);
}

void DrawLine(Toolkit& tk, int x1, int y1, int x2, int y2, int colour, uint16_t style) {
    Canvas(tk).DrawLine(x1, y1, x2, y2, colour, style);
}

void SaveRect(Toolkit& tk, int x1, int y1, int x2, int y2, SavedRect& into) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Both corners belong to the rectangle: columns 10 to 14 are 5 wide.
    into.width = x2 - x1 + 1;
    into.height = y2 - y1 + 1;
    into.pixels.resize(size_t(into.width) * into.height);
    const int w = tk.machine.Width(), h = tk.machine.Height();
    const uint8_t* frame = tk.machine.Frame();
    for (int y = 0; y < into.height; ++y)
        for (int x = 0; x < into.width; ++x) {
            const int sx = x1 + x, sy = y1 + y;
            const bool onScreen = sx >= 0 && sy >= 0 && sx < w && sy < h;
            into.pixels[size_t(y) * into.width + x] = onScreen ? frame[size_t(sy) * w + sx] : 0;
        }
}

void RestoreRect(Toolkit& tk, const SavedRect& from, int x, int y) {
    // A restore puts back exactly what was saved: the clip does not apply.
    int w = tk.machine.Width(), h = tk.machine.Height();
    uint8_t* frame = tk.machine.Frame();
    for (int row = 0; row < from.height; ++row) {
        int sy = y + row;
        // Parts off the screen are skipped but still count in the index into the saved pixels, so
        // the visible rest lands in its place.
        if (sy < 0 || sy >= h) continue;
        for (int col = 0; col < from.width; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= w) continue;
            frame[size_t(sy) * w + sx] = from.pixels[size_t(row) * from.width + col];
        }
    }
}

void SetClip(Toolkit& tk, int x1, int y1, int x2, int y2) {
    // The corners may come in either order. They are not cut to the screen here; Canvas does that
    // when it is built.
    tk.ClipX1 = std::min(x1, x2);
    tk.ClipY1 = std::min(y1, y2);
    tk.ClipX2 = std::max(x1, x2);
    tk.ClipY2 = std::max(y1, y2);
}

void ResetClip(Toolkit& tk) {
    tk.ClipX1 = 0;
    tk.ClipY1 = 0;
    tk.ClipX2 = tk.machine.Width() - 1;
    tk.ClipY2 = tk.machine.Height() - 1;
}

}  // namespace toolkit
