/*
 * Draws a drop-down list's closed box and runs the whole open, choose and close cycle inside one
 * poll call. The poll tests the mouse state already in the toolkit, so it must be read beforehand.
 * On a press of the arrow the item string is split into the shared TempItems, which drawing and
 * hit testing both index until the list closes. The pixels under the pull-down are kept in
 * PopupSave and put back before the box is redrawn.
 */
#include "toolkit/drop_lists.h"

#include <string_view>

#include "toolkit/graphics.h"
#include "toolkit/item_list.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

// The edges are inclusive: the right column is left + width and the bottom row top + height.
struct PullDown {
    int top, left, height, width;
};

// Item i of the open pull-down. Texts wider than the pull-down are clipped
// to it: the saved background covers only the pull-down.
void DrawDropItem(Toolkit& tk, const PullDown& p, int i, int highlighted) {
    int y = p.top + 11 * (i - 1);
    const std::string& text = tk.TempItems[i];
    if (text == "-") {
        DrawLine(tk, p.left, y + 7, p.left + p.width, y + 7, 8);
        DrawLine(tk, p.left, y + 8, p.left + p.width, y + 8, 11);
        return;
    }
    FillRect(tk, p.left + 2, y + 2, p.left + p.width - 2, y + 13, highlighted ? 1 : 7);
    SetClip(tk, p.left + 1, p.top + 1, p.left + p.width - 1, p.top + p.height - 1);
    DrawText(tk, text, highlighted ? 15 : 0, y + 3, p.left + 2);
    ResetClip(tk);
}

void HighlightDropItem(Toolkit& tk, const PullDown& p, int i, int highlighted) {
    HideMouse(tk);
    DrawDropItem(tk, p, i, highlighted);
    ShowMouse(tk);
}

// The item under the pointer, 0 over a separator or outside.
int ItemUnderPointer(const Toolkit& tk, const PullDown& p) {
    if (tk.MouseY < p.top + 4 || tk.MouseY > p.top + p.height - 3 || tk.MouseX < p.left ||
        tk.MouseX > p.left + p.width)
        return 0;
    // The bounds above keep this within 1 to n. With 3 items the height is 37, so offsets 4 to 34
    // pass, and 34 gives 32 / 11 + 1 = 3.
    int i = (tk.MouseY - p.top - 2) / 11 + 1;
    return tk.TempItems[i] == "-" ? 0 : i;
}

}  // namespace

std::string DropListItem(const DropListRec& d, int number) {
    std::string all = d.items.Trimmed();
    std::string_view rest = all;
    for (int k = 1; k < number; ++k) {
        size_t bar = rest.find('|');
        if (bar == std::string_view::npos) return {};
        rest.remove_prefix(bar + 1);
    }
    // An item counts only if its closing bar is found: for "A|B", item 2 is empty, for "A|B|" it
    // is "B".
    size_t bar = rest.find('|');
    if (number < 1 || bar == std::string_view::npos) return {};
    return std::string(rest.substr(0, bar));
}

void DrawDropList(Toolkit& tk, int index) {
    const DropListRec& d = tk.DropLists[index];
    DrawBevelBox(tk, d.top, d.left, 15, d.width, 3, 0, -1);
    FillRect(tk, d.left + 1, d.top + 1, d.left + d.width - 1, d.top + 14, 7);
    SetClip(tk, d.left + 1, d.top + 1, d.left + d.width - 1, d.top + 14);
    DrawText(tk, DropListItem(d, d.selected), 0, d.top + 3, d.left + 3);
    ResetClip(tk);
    // The arrow comes after the text, because the text's clip reaches under it and a long item
    // would otherwise show through.
    DrawBevelBox(tk, d.top + 1, d.left + d.width - 14, 13, 13, 3, 1, -1);
    DrawCaptionBox(tk, d.top + 1, d.left + d.width - 14, 13, 13, 3, 1, -1, "\x1f", 0, 0, 0);
}

void PollDropList(Toolkit& tk, int index) {
    DropListRec& d = tk.DropLists[index];
    tk.WidgetResult = 0;
    if (tk.MouseButtons != 1 || tk.MouseY < d.top + 1 || tk.MouseY > d.top + 14 ||
        tk.MouseX < d.left + d.width - 14 || tk.MouseX > d.left + d.width - 1)
        return;

    HideMouse(tk);
    DrawCaptionBox(tk, d.top + 1, d.left + d.width - 14, 13, 13, 3, 0, -1, "\x1f", 0, 0, 0);
    int n = SplitItems(tk, d.items.Str());
    PullDown p{d.top + 16, d.left, 11 * n + 4, d.width};
    // A pull-down that would pass the screen's edge is moved back: top 80 and height 48 with last
    // row 100 give top 52.
    if (p.top + p.height > tk.ScreenLastRow) p.top = tk.ScreenLastRow - p.height;
    if (p.left + p.width > tk.ScreenLastColumn) p.left = tk.ScreenLastColumn - p.width;
    SaveRect(tk, p.left, p.top, p.left + p.width, p.top + p.height, tk.PopupSave);
    FillRect(tk, p.left, p.top, p.left + p.width, p.top + p.height, 7);
    OutlineRect(tk, p.left, p.top, p.left + p.width, p.top + p.height, 8);
    for (int i = 1; i <= n; ++i) DrawDropItem(tk, p, i, 0);
    ShowMouse(tk);

    bool cancelled = false;
    int chosen = TrackPullDown(
        tk, [&] { return ItemUnderPointer(tk, p); }, [&](int i, int on) { HighlightDropItem(tk, p, i, on); },
        cancelled);
    if (chosen != 0 && chosen != d.selected) {
        d.selected = int16_t(chosen);
        tk.WidgetResult = 1;
    }

    HideMouse(tk);
    RestoreRect(tk, tk.PopupSave, p.left, p.top);
    // The box still shows the pressed arrow and the old item, so it is redrawn after the selection
    // is stored.
    DrawDropList(tk, index);
    ShowMouse(tk);
    // The button still held after Escape must not start anything else.
    if (cancelled) WaitForRelease(tk);
}

}  // namespace toolkit
