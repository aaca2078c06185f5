#include "toolkit/lists.h"

#include <algorithm>

#include "toolkit/clock.h"
#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

constexpr size_t kStandardListSize = 101;

// A forgotten click lies the interval plus one second in the past, so the
// next click on the row cannot complete a double click.
constexpr float kForgottenClick = kDoubleClickSeconds + 1.0f;

int Rows(const ListBoxRec& b) { return b.height / 10; }

// The shown row under the pointer, counted from 0. The lowest pixel rows of
// the box lie past the last shown row; they belong to it, so that a press
// there never picks an item the list does not show.
int RowUnderPointer(const Toolkit& tk, const ListBoxRec& b) {
    return std::min((tk.MouseY - b.top) / 10, std::max(Rows(b) - 1, 0));
}

void ClipToInterior(Toolkit& tk, const ListBoxRec& b) {
    SetClip(tk, b.left + 1, b.top + 1, b.left + b.width - 1, b.top + b.height - 1);
}

void DrawRow(Toolkit& tk, const ListBoxRec& b, int r) {
    DrawText(tk, ListItemText(tk, b.list, b.first + r), 0, b.top + 10 * r - 7, b.left + 3);
}

void ClearRow(Toolkit& tk, const ListBoxRec& b, int r) {
    FillRect(tk, b.left + 3, b.top + 10 * r - 8, b.left + 3 + b.width, b.top + 10 * r + 2, 7);
}

void DrawSelection(Toolkit& tk, const ListBoxRec& b, int s) {
    if (b.enabled) FillRect(tk, b.left + 3, b.top + 10 * s - 8, b.left + b.width - 3, b.top + 10 * s + 2, 1);
    DrawText(tk, ListItemText(tk, b.list, b.first + s), 15, b.top + 10 * s - 7, b.left + 3);
}

void ClearEdgeStrips(Toolkit& tk, const ListBoxRec& b) {
    FillRect(tk, b.left + 3, b.top + 1, b.left + b.width - 3, b.top + 2, 7);
    FillRect(tk, b.left + 3, b.top + b.height - 2, b.left + b.width - 3, b.top + b.height - 1, 7);
}

// Copies the pixels of row `from` onto row `to`, within the clip. The copy
// spans the whole interior width, so that text reaching under the right edge
// moves with its row instead of staying behind.
void CopyRow(Toolkit& tk, const ListBoxRec& b, int from, int to) {
    int x1 = std::max(b.left + 3, tk.ClipX1), x2 = std::min(b.left + b.width - 1, tk.ClipX2);
    int y1 = b.top + 10 * to - 8, y2 = b.top + 10 * to + 2;
    int dy = 10 * (from - to);
    y1 = std::max(y1, tk.ClipY1);
    y2 = std::min(y2, tk.ClipY2);
    if (x1 > x2 || y1 > y2) return;
    SavedRect row;
    SaveRect(tk, x1, y1 + dy, x2, y2 + dy, row);
    RestoreRect(tk, row, x1, y1);
}

void ForgetClick(Toolkit& tk, int index) { tk.ListClickTime[index] = Now(tk) - kForgottenClick; }

}  // namespace

ListItem EmptyListItem() {
    ListItem item;
    item.Fill('\0');
    return item;
}

void SetListItem(Toolkit& tk, int list, int k, std::string_view text) {
    auto& items = tk.ListItems[list];
    if (k < 0) return;
    if (size_t(k) >= items.size()) items.resize(size_t(k) + 1, EmptyListItem());
    items[k].Set(text);
}

bool ListItemEmpty(const Toolkit& tk, int list, int k) {
    const auto& items = tk.ListItems[list];
    return k < 0 || size_t(k) >= items.size() || items[k] == EmptyListItem();
}

std::string ListItemText(const Toolkit& tk, int list, int k) {
    if (ListItemEmpty(tk, list, k)) return {};
    return tk.ListItems[list][k].Trimmed();
}

void ClearList(Toolkit& tk, int list) {
    auto& items = tk.ListItems[list];
    items.resize(kStandardListSize, EmptyListItem());
    std::fill(items.begin(), items.begin() + 100, EmptyListItem());
}

void DrawListBox(Toolkit& tk, int index) {
    ListBoxRec& b = tk.ListBoxes[index];
    int n = Rows(b);
    int d = b.first - b.shown;
    int s = b.selected - b.first;
    if (d != 1 && d != -1) {
        DrawBevelBox(tk, b.top, b.left, b.height, b.width, 3, 0, -1);
        FillRect(tk, b.left + 1, b.top + 1, b.left + b.width - 1, b.top + b.height - 1, 7);
        ClipToInterior(tk, b);
        for (int r = 1; r <= n; ++r) DrawRow(tk, b, r);
        DrawSelection(tk, b, s);
    } else {
        b.shown = b.first;
        ClipToInterior(tk, b);
        if (d == 1) {
            for (int r = 2; r <= n - 1; ++r) CopyRow(tk, b, r, r - 1);
            ClearRow(tk, b, n - 1);
            DrawRow(tk, b, n - 1);
        } else {
            for (int r = n - 2; r >= 1; --r) CopyRow(tk, b, r, r + 1);
            ClearRow(tk, b, 1);
            DrawRow(tk, b, 1);
        }
        ClearRow(tk, b, n);
        DrawRow(tk, b, n);
        if (s >= 0 && s <= n) DrawSelection(tk, b, s);
    }
    ClearEdgeStrips(tk, b);
    ResetClip(tk);
}

void PollListBox(Toolkit& tk, int index) {
    ListBoxRec& b = tk.ListBoxes[index];
    float& lastClick = tk.ListClickTime[index];
    tk.WidgetResult = 0;
    if (!b.enabled) return;
    if (tk.MouseButtons == 0) tk.ListReleased = 1;

    int row = RowUnderPointer(tk, b);
    int hit = b.first + row + 1;
    bool inside = tk.MouseY >= b.top && tk.MouseY <= b.top + b.height - 4 && tk.MouseX >= b.left &&
                  tk.MouseX <= b.left + b.width;
    bool pressedInside = inside && tk.MouseButtons == 1;

    if (pressedInside && hit != b.selected) {
        if (ListItemEmpty(tk, b.list, hit)) {
            ForgetClick(tk, index);
            return;
        }
        HideMouse(tk);
        ClipToInterior(tk, b);
        int old = b.selected - b.first;
        FillRect(tk, b.left + 3, b.top + 10 * old - 8, b.left + 3 + b.width, b.top + 10 * old + 2, 7);
        DrawRow(tk, b, old);
        b.selected = int16_t(hit);
        int s = hit - b.first;
        FillRect(tk, b.left + 3, b.top + 10 * s - 8, b.left + b.width - 3, b.top + 10 * s + 2, 1);
        DrawText(tk, ListItemText(tk, b.list, hit), 15, b.top + 10 * s - 7, b.left + 3);
        ResetClip(tk);
        tk.WidgetResult = 1;
        ShowMouse(tk);
        ReadMouse(tk);
        lastClick = Now(tk);
        tk.ListReleased = 0;
    } else if (pressedInside) {
        if (SecondsSince(lastClick, Now(tk)) <= kDoubleClickSeconds && tk.ListReleased) {
            tk.WidgetResult = 2;
        } else {
            lastClick = Now(tk);
            tk.ListReleased = 0;
        }
        // Holding the button on the row must not report again. A release
        // seen here counts for the next click as one seen by a later poll.
        while (RowUnderPointer(tk, b) == row && HeldPass(tk)) {}
        if (tk.MouseButtons == 0) tk.ListReleased = 1;
    } else if (!inside && tk.MouseButtons == 1) {
        ForgetClick(tk, index);
    }
}

}  // namespace toolkit
