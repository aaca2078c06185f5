#include "toolkit/raster.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {

namespace {
bool Visible(const Toolkit& tk, int x, int y) {
    return x >= tk.ClipX1 && x <= tk.ClipX2 && y >= tk.ClipY1 && y <= tk.ClipY2 && x >= 0 && y >= 0 &&
           x < tk.machine.Width() && y < tk.machine.Height();
}
}  // namespace

void SetPixel(Toolkit& tk, int x, int y, int colour) {
    if (Visible(tk, x, y)) tk.machine.Frame()[size_t(y) * tk.machine.Width() + x] = uint8_t(colour);
}

int GetPixel(Toolkit& tk, int x, int y) {
    if (x < 0 || y < 0 || x >= tk.machine.Width() || y >= tk.machine.Height()) return 0;
    return tk.machine.Frame()[size_t(y) * tk.machine.Width() + x];
}

void FillRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int w = tk.machine.Width(), h = tk.machine.Height();
    x1 = std::max({x1, tk.ClipX1, 0});
    y1 = std::max({y1, tk.ClipY1, 0});
    x2 = std::min({x2, tk.ClipX2, w - 1});
    y2 = std::min({y2, tk.ClipY2, h - 1});
    if (x1 > x2 || y1 > y2) return;
    uint8_t* frame = tk.machine.Frame();
    for (int y = y1; y <= y2; ++y) std::fill(frame + size_t(y) * w + x1, frame + size_t(y) * w + x2 + 1, uint8_t(colour));
}

void OutlineRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    FillRect(tk, x1, y1, x2, y1, colour);
    FillRect(tk, x1, y2, x2, y2, colour);
    FillRect(tk, x1, y1, x1, y2, colour);
    FillRect(tk, x2, y1, x2, y2, colour);
}

void DrawLine(Toolkit& tk, int x1, int y1, int x2, int y2, int colour, uint16_t style) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int bit = 15;
    int x = x1, y = y1;
    for (;;) {
        if (style & (1u << bit)) SetPixel(tk, x, y, colour);
        bit = (bit + 15) % 16;
        if (x == x2 && y == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void SaveRect(Toolkit& tk, int x1, int y1, int x2, int y2, SavedRect& into) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    into.width = x2 - x1 + 1;
    into.height = y2 - y1 + 1;
    into.pixels.resize(size_t(into.width) * into.height);
    for (int y = 0; y < into.height; ++y)
        for (int x = 0; x < into.width; ++x) into.pixels[size_t(y) * into.width + x] = uint8_t(GetPixel(tk, x1 + x, y1 + y));
}

void RestoreRect(Toolkit& tk, const SavedRect& from, int x, int y) {
    // A restore puts back exactly what was saved: the clip does not apply.
    int w = tk.machine.Width(), h = tk.machine.Height();
    uint8_t* frame = tk.machine.Frame();
    for (int row = 0; row < from.height; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= h) continue;
        for (int col = 0; col < from.width; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= w) continue;
            frame[size_t(sy) * w + sx] = from.pixels[size_t(row) * from.width + col];
        }
    }
}

void SetClip(Toolkit& tk, int x1, int y1, int x2, int y2) {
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
