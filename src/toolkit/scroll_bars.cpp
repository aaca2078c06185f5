/*
 * Draws vertical scroll bars and turns presses on them into a new value. Drawing and polling both
 * measure the bar first, which leaves its track length and thumb offset in fields that the bars
 * share, so the helpers must run for the bar measured last. The picture of the thumb is shared as
 * well: a full draw takes it, and later moves only clear the track and stamp it at the new offset.
 */
#include "toolkit/scroll_bars.h"

#include <algorithm>
#include <cmath>

#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

// Track length and thumb offset of the bar, kept as the bar handled last.
// The offset stays within the track even when an owner left the value
// past the maximum, so the thumb never lands on an arrow or outside the bar.
void MeasureThumb(Toolkit& tk, const ScrollBarRec& s) {
    // 17 rows above the thumb, its own 9 and 17 below make the 43. With length 143, maximum 50 and
    // value 25, the track is 100 and the offset 50.
    int t = s.length - 43;
    tk.ScrollTrack = int16_t(t);
    if (s.maximum == 0) return;
    long offset = std::lrint(double(t) / s.maximum * s.value);
    tk.ScrollThumbOffset = int16_t(std::clamp<long>(offset, 0, std::max(t, 0)));
}

void DrawThumb(Toolkit& tk, const ScrollBarRec& s) {
    int y = s.top + tk.ScrollThumbOffset + 17;
    for (int k = 0; k < 3; ++k) DrawBevelBox(tk, y + 3 * k, s.left + 1, 2, 13, 1, 1, -1);
    SaveRect(tk, s.left + 1, y, s.left + 14, y + 8, tk.ScrollThumbSave);
}

void ClearTrackAroundThumb(Toolkit& tk, const ScrollBarRec& s) {
    int offset = tk.ScrollThumbOffset;
    FillRect(tk, s.left + 1, s.top + 17, s.left + 14, s.top + 17 + offset, 3);
    // The corners come lower one first, which FillRect sorts out. Each of the two fills also
    // covers an outer row of the thumb, so the thumb has to be put back afterwards, as
    // DrawScrollBar does.
    FillRect(tk, s.left + 1, s.top + s.length - 18, s.left + 14, s.top + offset + 25, 3);
}

void RedrawThumb(Toolkit& tk, int index) {
    HideMouse(tk);
    DrawScrollBar(tk, index, true);
    ShowMouse(tk);
}

}  // namespace

void DrawScrollBar(Toolkit& tk, int index, bool thumbOnly) {
    const ScrollBarRec& s = tk.ScrollBars[index];
    if (s.hidden) return;
    MeasureThumb(tk, s);
    if (!thumbOnly && s.maximum > 0) {
        DrawBevelBox(tk, s.top + 16, s.left, s.length - 33, 15, 3, 0, -1);
        DrawCaptionBox(tk, s.top, s.left, 15, 15, 3, 0, -1, "\x18", 0, -1, -1);
        DrawCaptionBox(tk, s.top + s.length - 16, s.left, 16, 15, 3, 0, -1, "\x19", 0, -1, -1);
        ClearTrackAroundThumb(tk, s);
        DrawThumb(tk, s);
    } else if (!thumbOnly) {
        DrawBevelBox(tk, s.top, s.left, s.length, 15, 3, 0, -1);
    } else if (s.maximum > 0) {
        // A bar with nothing to scroll has no track to clear.
        ClearTrackAroundThumb(tk, s);
        // A thumb-only draw may come before any full one; the picture restored below is then made
        // here.
        if (tk.ScrollThumbSave.pixels.empty()) DrawThumb(tk, s);
    }
    if (s.maximum > 0) RestoreRect(tk, tk.ScrollThumbSave, s.left + 1, s.top + tk.ScrollThumbOffset + 17);
}

void PollScrollBar(Toolkit& tk, int index) {
    ScrollBarRec& s = tk.ScrollBars[index];
    tk.WidgetResult = 0;
    if (s.hidden) return;
    MeasureThumb(tk, s);
    // Nothing to scroll: the bar ignores the mouse.
    if (s.maximum <= 0) return;
    int t = tk.ScrollTrack;
    bool inColumn = tk.MouseX >= s.left && tk.MouseX <= s.left + 15;
    if (!inColumn || tk.MouseButtons != 1) return;

    // 21 is the 17 rows above the track plus half the thumb, so the thumb centres on the pointer.
    // With top 0, track 100 and maximum 50, a press at row 71 gives 25.
    if (t > 0 && tk.MouseY >= s.top + 21 && tk.MouseY <= s.top + 21 + t) {
        ReadMouse(tk);
        // The body runs before HeldPass, so even a short click sets the value, and it runs once
        // more for the position of the release.
        do {
            tk.WidgetResult = 1;
            double value = std::lrint(double(tk.MouseY - s.top - 21) * s.maximum / t);
            if (tk.MouseY <= s.top + 21) value = 0;
            if (tk.MouseY >= s.top + 21 + t) value = s.maximum;
            bool moved = std::lrint(value) != std::lrint(s.value);
            s.value = value;
            if (moved) RedrawThumb(tk, index);
        } while (HeldPass(tk));
    } else if (tk.MouseY >= s.top && tk.MouseY <= s.top + 15) {
        if (s.value > 0) {
            // The limit matters for fractions left by an owner: 0.4 steps to 0, not below it.
            s.value = std::max(0.0, s.value - 1);
            tk.WidgetResult = 1;
            RedrawThumb(tk, index);
        }
    } else if (tk.MouseY >= s.top + s.length - 16 && tk.MouseY <= s.top + s.length) {
        if (s.value < s.maximum) {
            s.value = std::min<double>(s.maximum, s.value + 1);
            tk.WidgetResult = 1;
            RedrawThumb(tk, index);
        }
    }
}

}  // namespace toolkit
