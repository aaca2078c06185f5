#include "toolkit/buttons.h"

#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/tool_tip.h"

namespace toolkit {

void DrawButton(Toolkit& tk, int index) {
    const ButtonRec& b = tk.Buttons[size_t(index)];
    std::string caption = b.caption.Trimmed();
    int raised = b.down ? 0 : 1;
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

bool InsideButton(const Toolkit& tk, const ButtonRec& b) {
    return tk.MouseY >= b.top && tk.MouseY <= b.top + 15 && tk.MouseX >= b.left && tk.MouseX <= b.left + b.width;
}
}  // namespace

void PollButton(Toolkit& tk, int index) {
    ButtonRec& b = tk.Buttons[size_t(index)];
    bool inside = InsideButton(tk, b);
    if (inside && tk.MouseButtons == 0) SetToolTip(tk, b.tip.Trimmed());
    tk.WidgetResult = 0;
    if (!b.enabled) return;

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
            while (tk.MouseButtons != 0) {
                tk.machine.Tick();
                ReadMouse(tk);
            }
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
            if (b.repeat) tk.WidgetResult = 2;
        }
    }
}

}  // namespace toolkit
