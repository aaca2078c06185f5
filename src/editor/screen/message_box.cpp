#include "editor/screen/message_box.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/screen/main_screen.h"
#include "editor/screen/message_box_slots.h"
#include "toolkit/button_images.h"
#include "toolkit/buttons.h"
#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

constexpr int kQuestionImage = 26, kInfoImage = 27;

// The lines at the code-13 separators. A line too long for the screen (a
// long path in a message) goes on in further lines, and lines beyond the
// screen's height are left out, so that the box and its button stay on the
// screen.
std::vector<std::string_view> SplitLines(std::string_view text, size_t widest) {
    constexpr size_t kMostLines = 46;
    std::vector<std::string_view> lines;
    for (;;) {
        size_t cut = text.find(char(13));
        std::string_view line = text.substr(0, cut);
        do {
            lines.push_back(line.substr(0, widest));
            line.remove_prefix(std::min(widest, line.size()));
        } while (!line.empty());
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    if (lines.size() > kMostLines) lines.resize(kMostLines);
    return lines;
}

void PlaceButton(Editor& ed, int index, std::string_view caption, int top, int left) {
    toolkit::ButtonRec& b = ed.Buttons[index];
    b.caption.Set(caption);
    b.top = int16_t(top);
    b.left = int16_t(left);
    b.down = 0;
    toolkit::DrawButton(ed, index);
}

// Waits for Enter, Esc or a click on button 19 (and button 1 when `no` is
// set). Returns 1 for Enter or button 19, 0 for Esc, button 1 or a close
// request of the window (No keeps the model and writes nothing).
int16_t WaitForAnswer(Editor& ed, bool no) {
    for (toolkit::ModalLoop loop(ed);; loop.Next()) {
        if (loop.Entered()) return 1;
        if (loop.Cancelled()) return 0;
        toolkit::PollButton(ed, kMessageOkButton);
        if (ed.WidgetResult == 2) return 1;
        if (no) {
            toolkit::PollButton(ed, kMessageNoButton);
            if (ed.WidgetResult == 2) return 0;
        }
    }
}

}  // namespace

int16_t MessageBox(Editor& ed, std::string_view text, std::string_view title, int kind) {
    if (kind != kMessageNotice) {
        DimScreen(ed);
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    }
    bool symbol = kind == kMessageYesNo || kind == kMessageInfo;
    std::vector<std::string_view> lines = SplitLines(text, symbol ? 73 : 77);
    int n = int(lines.size());
    int m = 0;
    for (std::string_view line : lines) m = std::max(m, int(line.size()));
    int h = kind == kMessageNotice ? 9 * n + 33 : 9 * n + 53;
    int w = symbol ? 8 * m + 46 : 8 * m + 16;

    toolkit::HideMouse(ed);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(ed, top, left, h, w, title, 1, 0, -1);
    int x = left + (symbol ? 38 : 8);
    int y = top + 24;
    for (std::string_view line : lines) {
        toolkit::DrawText(ed, line, 0, y, x);
        y += 9;
    }

    int16_t answer = 0;
    // The Ok button is centred on the text column: L + 8 + w / 2 - 26.5.
    int okLeft = int(std::nearbyint(left + 8 + w / 2.0 - ed.Buttons[kMessageOkButton].width / 2.0));
    switch (kind) {
        case kMessageOk:
        case kMessageInfo:
            if (kind == kMessageInfo) toolkit::PutImage(ed, kInfoImage, left + 8, top + 24);
            PlaceButton(ed, kMessageOkButton, "Ok", y + 10, okLeft);
            toolkit::ShowMouse(ed);
            WaitForAnswer(ed, false);
            break;
        case kMessageYesNo:
            toolkit::PutImage(ed, kQuestionImage, left + 8, top + 24);
            PlaceButton(ed, kMessageOkButton, "Yes", y + 10, 319 - (ed.Buttons[kMessageOkButton].width + 1));
            PlaceButton(ed, kMessageNoButton, "No", y + 10, 320);
            toolkit::ShowMouse(ed);
            answer = WaitForAnswer(ed, true);
            break;
        case kMessageNotice:
            toolkit::ShowMouse(ed);
            return 0;
        default:
            toolkit::ShowMouse(ed);
            break;
    }
    RepaintMainScreen(ed);
    return answer;
}

void DimScreen(Editor& ed) {
    toolkit::HideMouse(ed);
    for (int y = 0; y <= 480; y += 2) {
        toolkit::DrawLine(ed, 0, y, 640, y, 0, 0x5555);
        toolkit::DrawLine(ed, 0, y + 1, 640, y + 1, 0, 0xAAAA);
    }
    toolkit::ShowMouse(ed);
}

void CentreBox(int height, int width, int16_t& top, int16_t& left) {
    top = int16_t(256 - height / 2);
    left = int16_t(320 - width / 2);
}

}  // namespace editor
