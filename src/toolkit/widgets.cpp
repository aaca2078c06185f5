/*
 * Draws controls that only display: labels, progress bars and window frames. Labels and bars clip
 * to their own box and then reset the clip to the whole screen, so a clip set by the caller is
 * lost. DrawWindow sets no clip, and it may change the position its caller passed in.
 */
#include "toolkit/widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/graphics.h"
#include "toolkit/raster.h"

namespace toolkit {

void DrawLabel(Toolkit& tk, int index) {
    const LabelRec& lb = tk.Labels[index];
    std::string text = lb.text.Trimmed();
    // Counts 8 pixels a character. A text that is too long keeps its end: width 80 gives 10, so 15
    // characters become two dots and the last 8.
    int n = lb.width / 8;
    if (int(text.size()) > n) {
        size_t keep = size_t(std::max(0, n - 2));
        text = ".." + text.substr(text.size() - keep);
    }
    FillRect(tk, lb.left + 1, lb.top + 1, lb.left + lb.width - 1, lb.top + 14, 3);
    SetClip(tk, lb.left + 1, lb.top + 1, lb.left + lb.width - 1, lb.top + 14);
    DrawText(tk, text, 0, lb.top + 3, lb.left + 3);
    ResetClip(tk);
}

namespace {
// Fills from x over `more` further pixels; a negative count fills nothing,
// so a full bar keeps its last blue column and an empty one shows none.
void FillAcross(Toolkit& tk, int x, int y1, int more, int y2, int colour) {
    if (more >= 0) FillRect(tk, x, y1, x + more, y2, colour);
}
}  // namespace

void DrawProgressBar(Toolkit& tk, int index, bool barOnly) {
    const ProgressBarRec& p = tk.ProgressBars[index];
    // A maximum of 0 or less would divide by zero: such a bar shows empty.
    double fraction = p.maximum > 0 ? std::clamp(double(p.value) / p.maximum, 0.0, 1.0) : 0.0;
    // The percentage is rounded before the width is taken from it, so the bar moves in whole
    // percents: 1 of 3 at width 200 is 33 percent, a bar of 66.
    int percent = int(std::nearbyint(fraction * 100.0));
    int bar = int(std::nearbyint(percent * double(p.width) / 100.0));
    int top = p.top, left = p.left, width = p.width;
    if (!barOnly) DrawBevelBox(tk, top, left, 15, width, 3, 0, -1);
    SetClip(tk, left + 1, top + 1, left + width - 1, top + 14);
    FillAcross(tk, left + 1, top + 1, bar - 2, top + 14, 1);
    FillAcross(tk, left + bar + 1, top + 1, width - bar - 2, top + 14, 3);
    ResetClip(tk);
}

void DrawWindow(Toolkit& tk, int16_t& top, int16_t& left, int height, int width, std::string_view title, int centre,
                int withBar, int full) {
    if (centre == 1) {
        // Stored through the references, so the caller can place its controls by the result:
        // height 100 and width 200 give top 189 and left 219.
        top = int16_t(479 / 2 - height / 2);
        left = int16_t(639 / 2 - width / 2);
    }
    int t = top, l = left;
    int tw = 8 * int(title.size());
    int tx = l + width / 2 - tw / 2;
    // Only a full of -1 draws the frame and the body; other values redraw just the title bar.
    if (full == -1) {
        OutlineRect(tk, l - 1, t - 1, l + width + 1, t + height + 1, 0);
        DrawBevelBox(tk, t, l, height, width, 3, 1, -1);
    }
    // Six pairs of lines stripe the title bar; the fill after them clears a gap for the title, 6
    // pixels wider on each side.
    for (int c = 1; c <= 11; c += 2) {
        DrawLine(tk, l + 2, t + c + 1, l + width - 2, t + c + 1, 11);
        DrawLine(tk, l + 2, t + c + 2, l + width - 2, t + c + 2, 8);
    }
    FillRect(tk, tx - 6, t + 1, tx + tw + 6, t + 14, 3);
    DrawText(tk, title, 0, t + 3, tx);
    DrawBevelBox(tk, t + 2, l + width - 18, 12, 12, 3, 0, -1);
    DrawBevelBox(tk, t + 3, l + width - 17, 10, 10, 3, 1, -1);
    if (full == -1) {
        // With the bar, the body ends 3 rows below the plain height (30 - 27), so a second outline
        // is drawn round the taller window.
        if (withBar == 1) {
            DrawBevelBox(tk, t + 16, l, 13, width, 3, 1, -1);
            DrawBevelBox(tk, t + 30, l, height - 27, width, 3, 1, -1);
            OutlineRect(tk, l - 1, t - 1, l + width + 1, t + height + 4, 0);
        } else {
            DrawBevelBox(tk, t + 16, l, height - 16, width, 3, 1, -1);
        }
    }
}

}  // namespace toolkit
