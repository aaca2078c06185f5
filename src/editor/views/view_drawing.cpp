#include "editor/views/view_drawing.h"

#include <algorithm>
#include <cmath>


namespace editor {

PixelRect ClipWindow(const toolkit::Toolkit& tk) { return {tk.ClipX1, tk.ClipY1, tk.ClipX2, tk.ClipY2}; }

namespace {

// The part of the line inside the window, whose end points are not both
// in it. Apart from the common case, so that the lines drawn whole do not
// pay for its frame.
[[gnu::noinline]] void DrawCutLine(toolkit::Canvas& canvas, const PixelRect& w, int x1, int y1, int x2, int y2,
                                   int colour) {
    // Liang-Barsky against the clip rectangle, widened by one pixel so that
    // rounding the cut points never loses an edge pixel.
    double dx = double(x2) - x1, dy = double(y2) - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x1) - (w.x1 - 1), double(w.x2 + 1) - x1, double(y1) - (w.y1 - 1), double(w.y2 + 1) - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return;
            if (t < t1) t1 = t;
        }
    }
    int cx1 = int(std::lround(x1 + t0 * dx)), cy1 = int(std::lround(y1 + t0 * dy));
    int cx2 = int(std::lround(x1 + t1 * dx)), cy2 = int(std::lround(y1 + t1 * dy));
    canvas.DrawLine(cx1, cy1, cx2, cy2, colour);
}

}  // namespace

void DrawClippedLine(toolkit::Canvas& canvas, const PixelRect& w, int x1, int y1, int x2, int y2, int colour) {
    auto inside = [&](int x, int y) { return x >= w.x1 && x <= w.x2 && y >= w.y1 && y <= w.y2; };
    if (inside(x1, y1) && inside(x2, y2)) {
        canvas.DrawLine(x1, y1, x2, y2, colour);
    } else if (x1 == x2 || y1 == y2) {
        // A line along a row or a column is a span: cut to the window
        // widened by one pixel, as DrawCutLine cuts, without its reals.
        const int xa = std::max(std::min(x1, x2), w.x1 - 1), xb = std::min(std::max(x1, x2), w.x2 + 1);
        const int ya = std::max(std::min(y1, y2), w.y1 - 1), yb = std::min(std::max(y1, y2), w.y2 + 1);
        if (xa <= xb && ya <= yb) canvas.FillRect(xa, ya, xb, yb, colour);
    } else {
        DrawCutLine(canvas, w, x1, y1, x2, y2, colour);
    }
}

void DrawCornerBox(toolkit::Canvas& canvas, int x, int y, int colour) {
    canvas.OutlineRect(x - 1, y - 1, x + 2, y + 2, colour);
}

std::vector<char> SelectedMask(const Editor& ed) {
    std::vector<char> mask(size_t(std::max<int>(ed.model.FaceCount, 0)) + 1, 0);
    for (int i = 1; i <= ed.model.SelectionCount; ++i) {
        int f = ed.model.SelectedFaces[i];
        if (f >= 1 && f <= ed.model.FaceCount) mask[f] = 1;
    }
    return mask;
}

}  // namespace editor
