/*
 * Draws menu titles and items, and runs an open menu from the press on its title to the release.
 * Polling splits the menu's items into TempItems and stores the pull-down's place in the OpenMenu
 * fields, and item drawing reads both, so they must be set before an item is drawn. The background
 * goes to PopupSave and is restored before the title is redrawn. Choosing a check item flips its
 * marker in the menu's own item string, so the next opening shows the new state.
 */
#include "toolkit/menus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/graphics.h"
#include "toolkit/item_list.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

// Eight pixels a character and two at each side: "File" gives 36.
int TitleWidth(const std::string& title) { return 8 * int(title.size()) + 4; }

// A leading '.' is a ticked item, '_' an unticked one; the marker is part of the item's text but
// is drawn as a box.
bool IsCheckItem(const std::string& item) { return !item.empty() && (item[0] == '.' || item[0] == '_'); }

bool IsDisabledItem(const std::string& item) { return !item.empty() && item[0] == kDisabledMark; }

// Flips the marker of the first item in the field whose whole text is
// `item`: a match inside a longer item is not that item.
void ToggleCheckItem(FixedText<300>& field, const std::string& item) {
    std::string_view all(field.bytes.data(), field.bytes.size());
    size_t first = all.find_first_not_of(' ');
    for (size_t p = all.find(item); p != std::string_view::npos; p = all.find(item, p + 1)) {
        // An item starts at the field's first non-space or just after a bar. For "_Grid" in "_Grid
        // lines|_Grid|", the match at 0 fails for want of a bar behind it, and the one at 12 is
        // flipped.
        bool starts = p == first || (p > 0 && all[p - 1] == '|');
        bool ends = p + item.size() < all.size() && all[p + item.size()] == '|';
        if (starts && ends) {
            field[p] = field[p] == '.' ? '_' : '.';
            return;
        }
    }
}

void HighlightMenuItem(Toolkit& tk, int item, int highlighted) {
    HideMouse(tk);
    DrawMenuItem(tk, item, highlighted, kMenuIndent);
    ShowMouse(tk);
}

}  // namespace

void DrawMenuTitle(Toolkit& tk, int index) {
    const MenuRec& m = tk.Menus[index];
    std::string title = m.title.Trimmed();
    DrawBevelBox(tk, m.top, m.left, 11, TitleWidth(title), 3, 1, -1);
    DrawText(tk, title, 0, m.top + 1, m.left + 2);
}

void DrawMenuItem(Toolkit& tk, int item, int highlighted, int indent) {
    const std::string& text = tk.TempItems[item];
    int l = tk.OpenMenuLeft, w = tk.OpenMenuWidth;
    int y = tk.OpenMenuTop + 11 * (item - 1);
    if (text == "-") {
        DrawLine(tk, l, y + 7, l + w, y + 7, 8);
        DrawLine(tk, l, y + 8, l + w, y + 8, 11);
        return;
    }
    // Each item's band is 12 rows high on an 11-row pitch, so neighbours share one row.
    FillRect(tk, l + 2, y + 2, l + w - 2, y + 13, highlighted ? 1 : 3);
    int colour = highlighted ? 15 : 0;
    // Greyed as a disabled button's caption is.
    if (IsDisabledItem(text)) {
        DrawText(tk, std::string_view(text).substr(1), 8, y + 3, l + indent + 2);
        return;
    }
    if (!IsCheckItem(text)) {
        DrawText(tk, text, colour, y + 3, l + indent + 2);
        return;
    }
    DrawText(tk, std::string_view(text).substr(1), colour, y + 3, l + indent + 2);
    DrawBevelBox(tk, y + 3, l + 3, 9, 9, 3, 0, -1);
    if (text[0] == '.') {
        DrawLine(tk, l + 5, y + 7, l + 5, y + 10, 0);
        DrawLine(tk, l + 10, y + 5, l + 5, y + 10, 0);
    }
}

void PollMenu(Toolkit& tk, int index) {
    MenuRec& m = tk.Menus[index];
    tk.WidgetResult = 0;
    std::string title = m.title.Trimmed();
    int tw = TitleWidth(title);
    // Unlike the drop list's poll, this one reads the mouse itself.
    ReadMouse(tk);
    if (tk.MouseY < m.top || tk.MouseY > m.top + 11 || tk.MouseX < m.left || tk.MouseX > m.left + tw ||
        tk.MouseButtons != 1)
        return;

    int n = SplitItems(tk, m.items.Str());
    size_t longest = 0;
    for (int i = 1; i <= n; ++i) longest = std::max(longest, tk.TempItems[i].size());

    HideMouse(tk);
    DrawBevelBox(tk, m.top, m.left, 11, tw, 3, 0, -1);
    // One pixel further down and right than in DrawMenuTitle, so the title looks pressed in.
    DrawText(tk, title, 0, m.top + 2, m.left + 3);

    // Three items with a longest text of 10 characters, marker included, give h = 37 and w = 106.
    int h = 11 * n + 4, w = 8 * int(longest) + 26;
    int t = m.top + 12, l = m.left;
    // One pixel is kept for the shadow.
    int lastRow = tk.ScreenLastRow - 1, lastColumn = tk.ScreenLastColumn - 1;
    if (t + h > lastRow) t = lastRow - h;
    if (l + w > lastColumn) l = lastColumn - w;
    // Stored after the shifts above, so that items are drawn where the box really lies.
    tk.OpenMenuTop = int16_t(t);
    tk.OpenMenuLeft = int16_t(l);
    tk.OpenMenuWidth = int16_t(w);
    // The extra column and row hold the shadow, which must vanish with the menu.
    SaveRect(tk, l, t, l + w + 1, t + h + 1, tk.PopupSave);

    // The pull-down unrolls in about 20000 / w frames, each presented so
    // that it is seen.
    if (n > 0) {
        // For w = 106 and h = 37 the step is about 0.196 rows, which makes 189 frames.
        double step = double(w) * h / 20000.0;
        if (step != 0) {
            for (int k = 0; k * step < h; ++k) {
                DrawBevelBox(tk, t, l, int(std::lrint(k * step)), w, 3, 1, -1);
                tk.machine.Present();
            }
        }
    }
    // The unrolling stops short of the full height, so the finished box is drawn once more, before
    // the items because its fill would cover them.
    DrawBevelBox(tk, t, l, h, w, 3, 1, -1);
    DrawLine(tk, l, t + h + 1, l + w + 1, t + h + 1, 0);
    DrawLine(tk, l + w + 1, t, l + w + 1, t + h + 1, 0);
    for (int i = 1; i <= n; ++i) DrawMenuItem(tk, i, 0, kMenuIndent);
    ShowMouse(tk);

    auto itemUnder = [&] {
        if (tk.MouseY < t + 4 || tk.MouseY > t + h - 3 || tk.MouseX < l || tk.MouseX > l + w) return 0;
        int i = (tk.MouseY - t - 2) / 11 + 1;
        // Separators and disabled items count as no item, so they neither light up nor can be
        // chosen.
        return tk.TempItems[i] != "-" && !IsDisabledItem(tk.TempItems[i]) ? i : 0;
    };
    bool cancelled = false;
    int chosen = TrackPullDown(tk, itemUnder, [&](int i, int on) { HighlightMenuItem(tk, i, on); }, cancelled);

    HideMouse(tk);
    RestoreRect(tk, tk.PopupSave, l, t);
    DrawMenuTitle(tk, index);
    ShowMouse(tk);
    // The button still held after Escape must not start anything else.
    if (cancelled) WaitForRelease(tk);

    // TempItems still holds the text as split at opening, which is what the search in the field
    // needs.
    if (chosen != 0 && IsCheckItem(tk.TempItems[chosen])) ToggleCheckItem(m.items, tk.TempItems[chosen]);
    // The number counts separators and disabled items too, and is 0 when nothing was chosen.
    tk.WidgetResult = int16_t(chosen);
}

}  // namespace toolkit
