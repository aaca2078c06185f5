/*
 * Draws one-line text fields and runs the modal edit of one. The edit works on a copy of the
 * record's text, together with a cursor position and a scroll count; each key changes these and
 * redraws the interior. Enter writes the copy to the record, while Esc reads the record again and
 * so drops the changes. Drawing is clipped to the interior, and the clip is reset to the whole
 * screen at the end, whatever it was before.
 */
#include "toolkit/text_field.h"

#include <algorithm>
#include <string>

#include "toolkit/clock.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

constexpr int kNoKey = -1;

// The working state of one edit.
struct Edit {
    // A reference to the record, not a copy: it must outlive the edit.
    const TextFieldRec& field;
    int visible;
    std::string text;
    int pos = 1;  // the character before which typing inserts, from 1
    // Characters hidden on the left; pos stays greater than this, or the cursor would stand left
    // of the text.
    int scroll = 0;
    // 1 draws the cursor, -1 paints it in the background colour.
    int phase = 1;
    float lastBlink = 0;

    int Length() const { return int(text.size()); }
};

void ClipToInterior(Toolkit& tk, const TextFieldRec& f) {
    SetClip(tk, f.left + 1, f.top + 1, f.left + f.width - 1, f.top + 14);
}

void FillInterior(Toolkit& tk, const TextFieldRec& f) {
    FillRect(tk, f.left + 1, f.top + 1, f.left + f.width - 1, f.top + 14, 7);
}

void DrawCursor(Toolkit& tk, const Edit& e) {
    // Position 5 with 2 characters scrolled away stands at left + 3 + 8 * 2 = left + 19.
    int x = e.field.left + 3 + 8 * (e.pos - e.scroll - 1);
    DrawLine(tk, x, e.field.top + 2, x, e.field.top + 12, e.phase == 1 ? 0 : 7);
}

void Redraw(Toolkit& tk, const Edit& e) {
    // A field narrower than one character can scroll past the end of its text.
    size_t from = std::min(size_t(e.scroll), e.text.size());
    std::string shown;
    if (e.Length() < e.visible)
        shown = e.text;
    else if (e.Length() < e.visible + e.scroll)
        shown = e.text.substr(from);
    else
        shown = e.text.substr(from, size_t(e.visible));
    FillInterior(tk, e.field);
    DrawText(tk, shown, 0, e.field.top + 3, e.field.left + 3);
}

// Scroll back when the text has become short enough to show more of it.
void ShrinkScroll(Edit& e) {
    // With 12 visible and scroll 3, deleting from 14 characters to 13 gives 15 <= 15, so scroll
    // drops to 2 and the freed cell is used.
    if (e.Length() + 2 <= e.visible + e.scroll && e.scroll > 0) --e.scroll;
}

// One key of the edit; false when it ends the edit.
bool HandleKey(Toolkit& tk, Edit& e, TextFieldRec& f, int key, int scan) {
    if (key == 0 && scan == kScanLeft) {
        if (e.pos > 1) {
            // The cursor is erased at its old place, and the next blink flips the phase and shows
            // it at the new one.
            e.phase = -1;
            DrawCursor(tk, e);
            if (--e.pos == e.scroll) --e.scroll;
            Redraw(tk, e);
        }
    } else if (key == 0 && scan == kScanRight) {
        if (e.pos <= e.Length()) {
            e.phase = -1;
            DrawCursor(tk, e);
            if (++e.pos - e.scroll > e.visible) ++e.scroll;
            Redraw(tk, e);
        }
    } else if (key == 0 && scan == kScanDelete) {
        if (e.pos <= e.Length()) {
            e.text.erase(size_t(e.pos - 1), 1);
            ShrinkScroll(e);
            Redraw(tk, e);
        }
    } else if (key == 8) {
        if (e.pos > 1) {
            // pos counts from 1, so the character before the cursor has index pos - 2: in "abc"
            // with pos 3 this removes the b.
            e.text.erase(size_t(e.pos - 2), 1);
            if (--e.pos == e.scroll) --e.scroll;
            ShrinkScroll(e);
            Redraw(tk, e);
        }
    } else if (key == 0 && scan == kScanHome) {
        e.scroll = 0;
        e.pos = 1;
        Redraw(tk, e);
    } else if (key == 0 && scan == kScanEnd) {
        // The added 1 keeps a cell free for the cursor behind the last character: 14 characters
        // with 12 visible scroll by 3, showing 11.
        e.scroll = std::max(e.Length() - e.visible + 1, 0);
        e.pos = e.Length() + 1;
        Redraw(tk, e);
    } else if (key >= 32) {
        if (e.Length() < f.maxLength) {
            e.text.insert(size_t(e.pos - 1), 1, char(key));
            if (++e.pos - e.scroll > e.visible) ++e.scroll;
            Redraw(tk, e);
        }
    } else if (key == 13) {
        tk.WidgetResult = 1;
        f.text.Set(e.text);
        // Show what was stored: the record keeps at most 20 characters.
        e.text = f.text.Trimmed();
        e.scroll = 0;
        Redraw(tk, e);
        return false;
    } else if (key == 27) {
        e.text = f.text.Trimmed();
        e.scroll = 0;
        Redraw(tk, e);
        return false;
    }
    return true;
}

}  // namespace

void DrawTextField(Toolkit& tk, int index) {
    const TextFieldRec& f = tk.TextFields[index];
    DrawBevelBox(tk, f.top, f.left, 15, f.width, 3, 0, -1);
    ClipToInterior(tk, f);
    FillInterior(tk, f);
    DrawText(tk, f.text.Trimmed(), 0, f.top + 3, f.left + 3);
    ResetClip(tk);
}

void EditTextField(Toolkit& tk, int index) {
    TextFieldRec& f = tk.TextFields[index];
    Edit e{f, f.width / 8, f.text.Trimmed()};
    // A click 30 pixels from the left edge gives 30 / 8 + 1 = 4; one past the text lands just
    // behind its last character.
    e.pos = std::clamp((tk.MouseX - f.left) / 8 + 1, 1, e.Length() + 1);
    e.lastBlink = Now(tk);
    ClipToInterior(tk, f);
    tk.WidgetResult = 0;

    if (tk.MouseY >= f.top && tk.MouseY <= f.top + 15 && tk.MouseX >= f.left && tk.MouseX <= f.left + f.width &&
        tk.MouseButtons == 1) {
        HideMouse(tk);
        for (;;) {
            int key = tk.machine.ReadKey();
            // Extended keys arrive as 0 followed by a scan code. No key at all becomes key 0 with
            // scan -1, which matches no branch, so the loop goes on to blink.
            int scan = key == 0 ? tk.machine.ReadKey() : kNoKey;
            if (key == kNoKey) key = 0;
            if (!HandleKey(tk, e, f, key, scan)) break;
            if (SecondsSince(e.lastBlink, Now(tk)) >= kCursorBlinkSeconds) {
                e.phase = -e.phase;
                e.lastBlink = Now(tk);
                DrawCursor(tk, e);
            }
            tk.machine.Tick();
        }
        ShowMouse(tk);
    }
    ResetClip(tk);
}

}  // namespace toolkit
