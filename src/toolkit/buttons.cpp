/*
 * Draws text and icon buttons and turns the shared mouse state into WidgetResult. PollButton works
 * over many calls: `down` remembers a press, and a later call that finds the button released
 * inside reports the click. It starts from the mouse state already in `tk`, while PollIconButton
 * reads the mouse first and completes a click within one call. Redraws made by a poll hide the
 * pointer around the drawing.
 */
#include "toolkit/buttons.h"

#include "toolkit/button_images.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/tool_tip.h"

namespace toolkit {

void DrawButton(Toolkit& tk, int index) {
    const ButtonRec& b = tk.Buttons[index];
    std::string caption = b.caption.Trimmed();
    int raised = b.down ? 0 : 1;
    // Selected takes precedence over disabled: the caption is then colour 15 on fill 1 whatever
    // `enabled` holds.
    if (b.selected != 0)
        DrawCaptionBox(tk, b.top, b.left, 15, b.width, 1, raised, -1, caption, 15, 0, 0);
    else
        DrawCaptionBox(tk, b.top, b.left, 15, b.width, 3, raised, -1, caption, b.enabled ? 0 : 8, 0, 0);
}

namespace {
void RedrawButton(Toolkit& tk, int index) {
    HideMouse(tk);
    DrawButton(tk, index);
    ShowMouse(tk);
}

// Both edges count as inside, so a button at left 10 with width 40 takes columns 10 to 50.
bool InsideButton(const Toolkit& tk, const ButtonRec& b) {
    return tk.MouseY >= b.top && tk.MouseY <= b.top + 15 && tk.MouseX >= b.left && tk.MouseX <= b.left + b.width;
}
}  // namespace

void PollButton(Toolkit& tk, int index) {
    ButtonRec& b = tk.Buttons[index];
    bool inside = InsideButton(tk, b);
    // Set before the enabled check, so a disabled button still gets its tip.
    if (inside && tk.MouseButtons == 0) SetToolTip(tk, b.tip.Trimmed());
    tk.WidgetResult = 0;
    if (!b.enabled) return;

    // Sliding off a held button cancels the press without a result; sliding back on while holding
    // presses it again below.
    if (!b.toggle && b.down && !inside) {
        b.down = 0;
        RedrawButton(tk, index);
    }
    if (!b.toggle && b.down && inside && tk.MouseButtons == 0) {
        tk.WidgetResult = 2;
        b.down = 0;
        RedrawButton(tk, index);
    }
    if (inside && tk.MouseButtons == 1) {
        if (b.toggle) {
            WaitForRelease(tk);
            // Tested again after the wait, so letting go outside leaves the toggle unchanged.
            if (InsideButton(tk, b)) {
                tk.WidgetResult = 1;
                b.down = b.down ? 0 : 1;
                RedrawButton(tk, index);
            }
        } else {
            if (!b.down) {
                b.down = 1;
                RedrawButton(tk, index);
            }
            // Reports 2 on every poll while held, and the release inside reports it once more.
            if (b.repeat) tk.WidgetResult = 2;
        }
    }
}

void DrawIconButton(Toolkit& tk, int index) {
    const IconButtonRec& b = tk.IconButtons[index];
    if (!b.down && !b.active) {
        DrawCaptionBox(tk, b.top, b.left, b.height, b.width, 3, 1, -1, "", 0, 0, 0);
        PutImage(tk, b.image, b.left + 3, b.top + 3);
        return;
    }
    DrawCaptionBox(tk, b.top, b.left, b.height, b.width, 3, 0, -1, "", 0, 0, 0);
    if (!b.active) {
        PutImage(tk, b.image, b.left + 4, b.top + 4);
        return;
    }
    PutImage(tk, b.image, b.left + 3, b.top + 3);
    // Recolours the box's fill and any image pixels of colour 3 alike, so it must follow PutImage.
    for (int y = b.top + 1; y <= b.top + b.height - 1; ++y)
        for (int x = b.left + 1; x <= b.left + b.width - 1; ++x)
            if (GetPixel(tk, x, y) == 3) SetPixel(tk, x, y, 1);
}

namespace {
void RedrawIconButton(Toolkit& tk, int index) {
    HideMouse(tk);
    DrawIconButton(tk, index);
    ShowMouse(tk);
}

bool InsideIconButton(const Toolkit& tk, const IconButtonRec& b) {
    return tk.MouseY >= b.top && tk.MouseY <= b.top + b.height && tk.MouseX >= b.left &&
           tk.MouseX <= b.left + b.width;
}
}  // namespace

void PollIconButton(Toolkit& tk, int index) {
    IconButtonRec& b = tk.IconButtons[index];
    ReadMouse(tk);
    tk.WidgetResult = 0;
    if (InsideIconButton(tk, b) && tk.MouseButtons == 0) SetToolTip(tk, b.tip.Trimmed());
    if (!InsideIconButton(tk, b) || tk.MouseButtons != 1) return;
    if (!b.toggle) {
        b.down = 1;
        RedrawIconButton(tk, index);
        WaitForRelease(tk);
        if (InsideIconButton(tk, b)) tk.WidgetResult = 2;
        b.down = 0;
        RedrawIconButton(tk, index);
    } else {
        WaitForRelease(tk);
        if (InsideIconButton(tk, b)) {
            tk.WidgetResult = 1;
            b.down = b.down ? 0 : 1;
            RedrawIconButton(tk, index);
        }
    }
}

}  // namespace toolkit
