/*
 * Takes a tool tip through its states: SetToolTip stores a text and arms it, UpdateToolTip shows
 * it once the pointer has rested long enough, and movement or a pressed button takes it down. The
 * armed and shown flags hold 1 or -1, and while either is 1 a new text is ignored.
 */
#include "toolkit/tool_tip.h"

#include "toolkit/clock.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

void SetToolTip(Toolkit& tk, const std::string& text) {
    if (text.empty() || tk.ToolTipShown == 1 || tk.ToolTipArmed == 1) return;
    if (text[0] == '@') {
        tk.ToolTipText = "Press F1 for detailed help";
        tk.ToolTipChapter = text.substr(1);
    } else {
        tk.ToolTipText = text;
        tk.ToolTipChapter.clear();
    }
    tk.ToolTipArmed = 1;
}

void UpdateToolTip(Toolkit& tk) {
    if (tk.MouseX != tk.ToolTipMouseX || tk.MouseY != tk.ToolTipMouseY || tk.MouseButtons != 0) {
        // This has to come before the flag is cleared, since DrawToolTip does nothing unless
        // ToolTipShown is 1.
        if (tk.ToolTipShown == 1) DrawToolTip(tk, false);
        tk.ToolTipShown = -1;
        tk.ToolTipMouseX = tk.MouseX;
        tk.ToolTipMouseY = tk.MouseY;
        tk.ToolTipArmed = -1;
        tk.ToolTipTime = Now(tk);
    }
    if (tk.ToolTipArmed == 1 && SecondsSince(tk.ToolTipTime, Now(tk)) >= 2.0f) {
        tk.ToolTipArmed = -1;
        tk.ToolTipShown = 1;
        tk.ToolTipWidth = int16_t(8 * int(tk.ToolTipText.size()) + 4);
        tk.ToolTipHeight = 12;
        tk.ToolTipTop = int16_t(tk.MouseY + 10);
        tk.ToolTipLeft = int16_t(tk.MouseX + 10);
        // Keeps the lower edge on the last row, 467 + 12 = 479; the next line does the same for
        // the right edge at column 639.
        if (tk.MouseY + 22 >= 480) tk.ToolTipTop = 467;
        if (tk.ToolTipLeft + tk.ToolTipWidth >= 640) tk.ToolTipLeft = int16_t(639 - tk.ToolTipWidth);
        DrawToolTip(tk, true);
    }
}

void DrawToolTip(Toolkit& tk, bool show) {
    if (tk.ToolTipShown != 1) return;
    int top = tk.ToolTipTop, left = tk.ToolTipLeft;
    int bottom = top + tk.ToolTipHeight, right = left + tk.ToolTipWidth;
    HideMouse(tk);
    if (show) {
        SaveRect(tk, left, top, right, bottom, tk.ToolTipSave);
        FillRect(tk, left, top, right, bottom, 14);
        // The two styles are complements, so odd and even rows set opposite columns and make a
        // checkerboard of 15 over the 14 beneath.
        for (int y = top; y <= bottom; ++y) DrawLine(tk, left, y, right, y, 15, (y % 2 == 1) ? 0x5555 : 0xAAAA);
        OutlineRect(tk, left, top, right, bottom, 14);
        DrawLine(tk, left, top, left, bottom, 15);
        DrawLine(tk, left, top, right, top, 15);
        DrawText(tk, tk.ToolTipText, 0, top + 2, left + 2);
    } else {
        RestoreRect(tk, tk.ToolTipSave, left, top);
    }
    ShowMouse(tk);
}

}  // namespace toolkit
