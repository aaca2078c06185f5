// Raster operations on the frame buffer: every drawing routine is built on
// these, so all backends show identical pixels. Coordinates are absolute
// screen pixels; everything honours the clip rectangle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/fill_span.h"
#include "toolkit/toolkit.h"

namespace toolkit {

// The frame buffer and the part of it drawing may touch (the clip
// rectangle within the screen), taken from the machine once: a pass that
// draws many things draws them through one canvas, and each primitive
// below takes one for itself. Valid while the video mode and the clip stay.
class Canvas {
public:
    explicit Canvas(Toolkit& tk)
        : frame_(tk.machine.Frame()),
          width_(tk.machine.Width()),
          x1_(std::max(tk.ClipX1, 0)),
          y1_(std::max(tk.ClipY1, 0)),
          x2_(std::min(tk.ClipX2, width_ - 1)),
          y2_(std::min(tk.ClipY2, tk.machine.Height() - 1)) {}

    bool Inside(int x, int y) const { return x >= x1_ && x <= x2_ && y >= y1_ && y <= y2_; }
    void SetPixel(int x, int y, int colour) {
        if (Inside(x, y)) frame_[size_t(y) * width_ + x] = uint8_t(colour);
    }
    void FillRect(int x1, int y1, int x2, int y2, int colour) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        Fill(x1, y1, x2, y2, uint8_t(colour));
    }
    void OutlineRect(int x1, int y1, int x2, int y2, int colour) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        if (x2 < x1_ || x1 > x2_ || y2 < y1_ || y1 > y2_) return;  // the boxes of corners off the view
        const uint8_t c = uint8_t(colour);
        if (Inside(x1, y1) && Inside(x2, y2)) {  // the corner boxes of a view, mostly
            OutlineRectInside(x1, y1, x2, y2, c);
            return;
        }
        Fill(x1, y1, x2, y1, c);
        Fill(x1, y2, x2, y2, c);
        Fill(x1, y1 + 1, x1, y2 - 1, c);
        Fill(x2, y1 + 1, x2, y2 - 1, c);
    }
    void DrawLine(int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);

    // The whole of a picture's faces mostly lies inside the canvas: the
    // callers that have found so draw their lines and boxes through these,
    // inline, without testing each one again.
    bool Contains(int x1, int y1, int x2, int y2) const { return Inside(x1, y1) && Inside(x2, y2); }
    // DrawLine of a solid line whose end points are inside.
    void DrawLineInside(int x1, int y1, int x2, int y2, uint8_t colour) {
        const size_t width = size_t(width_);
        if (y1 == y2) {
            platform::FillSpan(frame_ + size_t(y1) * width + std::min(x1, x2), size_t(std::abs(x2 - x1)) + 1, colour);
            return;
        }
        uint8_t* p = frame_ + size_t(y1) * width + x1;
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1;
        const std::ptrdiff_t down = y1 < y2 ? std::ptrdiff_t(width) : -std::ptrdiff_t(width);
        if (dx == 0) {  // a column: the views' upright lines
            for (int n = -dy; n >= 0; --n, p += down) *p = colour;
            return;
        }
        // Each step moves one pixel along the longer axis, so the pixels
        // are counted; the steps are chosen without branches, which the
        // slopes of the views' lines would mispredict.
        int err = dx + dy;
        for (int n = std::max(dx, -dy);; --n) {
            *p = colour;
            if (n == 0) break;
            const int e2 = 2 * err;
            const bool stepX = e2 >= dy, stepY = e2 <= dx;
            err += (stepX ? dy : 0) + (stepY ? dx : 0);
            p += (stepX ? sx : 0) + (stepY ? down : 0);
        }
    }
    // OutlineRect of x1 <= x2, y1 <= y2 inside.
    void OutlineRectInside(int x1, int y1, int x2, int y2, uint8_t colour) {
        const size_t width = size_t(width_);
        uint8_t* top = frame_ + size_t(y1) * width + x1;
        const size_t count = size_t(x2 - x1 + 1);
        platform::FillSpan(top, count, colour);
        uint8_t* row = top + width;
        for (int y = y1 + 1; y < y2; ++y, row += width) row[0] = row[count - 1] = colour;
        if (y2 > y1) platform::FillSpan(row, count, colour);
    }

private:
    // (xa, ya)-(xb, yb) inclusive, xa <= xb and ya <= yb, cut to the canvas.
    void Fill(int xa, int ya, int xb, int yb, uint8_t colour) {
        // Cut by comparing values: std::max and std::min take references,
        // which the sanitizers' build keeps in memory on every call.
        if (xa < x1_) xa = x1_;
        if (ya < y1_) ya = y1_;
        if (xb > x2_) xb = x2_;
        if (yb > y2_) yb = y2_;
        if (xa > xb || ya > yb) return;
        // Held apart: a store through a byte pointer could change a member.
        const size_t width = size_t(width_);
        uint8_t* row = frame_ + size_t(ya) * width + xa;
        if (xa == xb) {  // a column: the views' upright lines
            for (int y = ya; y <= yb; ++y, row += width) *row = colour;
            return;
        }
        const size_t count = size_t(xb - xa + 1);
        for (int y = ya; y <= yb; ++y, row += width) platform::FillSpan(row, count, colour);
    }
    uint8_t* frame_;
    int width_, x1_, y1_, x2_, y2_;
};

void FillRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour);
void OutlineRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour);
// Bresenham from the first end point; the style is consumed from its most
// significant bit, one bit a pixel, repeating every 16 pixels.
void DrawLine(Toolkit& tk, int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
void SetPixel(Toolkit& tk, int x, int y, int colour);
int GetPixel(Toolkit& tk, int x, int y);  // 0 outside the screen
// Saves (x1, y1)-(x2, y2) inclusive; pixels off the screen save as 0.
void SaveRect(Toolkit& tk, int x1, int y1, int x2, int y2, SavedRect& into);
// Puts saved pixels back with their top-left corner at (x, y).
void RestoreRect(Toolkit& tk, const SavedRect& from, int x, int y);
void SetClip(Toolkit& tk, int x1, int y1, int x2, int y2);
void ResetClip(Toolkit& tk);

}  // namespace toolkit
