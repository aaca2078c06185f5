/*
 * Turns the bytes of a help chapter into a page of placed marks, then draws those marks without
 * reading the file again. LayOutHelpPage asks ReadWord for one word at a time; ReadWord applies
 * the tags it meets on the way to the shared Layout, so the pen and the style are already right
 * when the word is placed. A page ends at a tag, at the end of the file or when its rows run out.
 * When more follows, the file is left at the first byte of the next page.
 */
#include "editor/help/help_page.h"

#include <algorithm>

#include "toolkit/graphics.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

// Positions are 16-bit on the screen; a hostile file of a million tabs
// must not wrap them round.
int Sat16(int64_t v) { return int(std::clamp<int64_t>(v, -32768, 32767)); }

enum class PageEnd { None, Page, Chapter };

struct Word {
    std::string text;
    int64_t start = 0;  // where to read it again on the next page
    bool link = false;
    std::string target;
};

// The pen and style of the page being laid out. x and y are screen positions, not offsets in the
// frame. Each page gets a new Layout, so it starts with no indent, upright and not bold.
struct Layout {
    HelpFile& file;
    int top, left;
    int x, y;
    int indent = 0;
    float slant = 0;
    bool bold = false, rulePending = false;
    PageEnd end = PageEnd::None;
    HelpPage page;
};

void AddMark(Layout& p, HelpMark::Kind kind, int64_t top, int64_t left, int64_t bottom, int64_t right) {
    HelpMark m;
    m.kind = kind;
    m.top = int16_t(Sat16(top));
    m.left = int16_t(Sat16(left));
    m.bottom = int16_t(Sat16(bottom));
    m.right = int16_t(Sat16(right));
    p.page.marks.push_back(std::move(m));
}

// Names are matched exactly, in lower case; an unknown tag changes nothing.
void ApplyTag(Layout& p, const std::string& name) {
    if (name == "cr") {
        // A rule waits for the end of its row, because it runs from the left margin to wherever
        // the pen has got to by then.
        if (p.rulePending) AddMark(p, HelpMark::Rule, p.y + 9, p.left + 3, p.y + 9, p.x);
        p.rulePending = false;
        p.x = Sat16(int64_t(p.left) + 3 + p.indent);
        p.y = Sat16(int64_t(p.y) + 10);
    } else if (name == "tab") {
        p.x = Sat16(int64_t(p.x) + 40);
    } else if (name == "indent") {
        p.indent = Sat16(int64_t(p.indent) + 24);
        p.x = Sat16(int64_t(p.x) + 24);
    } else if (name == "unindent") {
        if (p.indent != 0) {
            p.indent -= 24;
            p.x = Sat16(int64_t(p.x) - 24);
        }
    } else if (name == "pagebrk") {
        p.end = PageEnd::Page;
    } else if (name == "+italic") {
        p.slant = 0.4f;
    } else if (name == "-italic") {
        p.slant = 0;
    } else if (name == "+bold") {
        p.bold = true;
    } else if (name == "-bold") {
        p.bold = false;
    } else if (name == "line") {
        p.rulePending = true;
    } else if (name == "eof" || name == "chunk") {
        // The header of the next chapter ends this one, so a chapter needs no end mark of its own.
        p.end = PageEnd::Chapter;
    }
}

// Reads one word with the tags and comments before and inside it. The word
// is empty where two separators meet or where a tag ended the page.
Word ReadWord(Layout& p) {
    HelpFile& f = p.file;
    Word w;
    for (;;) {
        // Kept from before the read, so that a tag or a word can be read again from its first
        // byte.
        const int64_t at = f.Position();
        const int c = f.ReadByte();
        if (c < 0) {
            p.end = PageEnd::Chapter;
            return w;
        }
        // A CR LF pair gives an empty word, which the layout passes over: line breaks in the file
        // only separate words, and a new row takes a tag.
        if (c == ' ' || c == 13 || c == 10) return w;
        // A comment also ends the word it touches: "a;b" gives "a", and the rest of the line is
        // dropped.
        if (c == ';') {
            SkipUntil(f, '\n');
            return w;
        }
        if (c == '<') {
            // The word so far is drawn first; the tag is read with the next.
            if (!w.text.empty()) {
                f.Seek(at);
                return w;
            }
            std::string name = ReadUntil(f, '>');
            if (f.HitEnd()) {
                p.end = PageEnd::Chapter;
                return w;
            }
            if (name == "link") {
                // "<link>Files,the file menu</link>" gives the target "Files" and the text "the
                // file menu". The text is kept as one word, spaces included, so a link is never
                // split over two rows.
                std::string target = ReadUntil(f, ',');
                std::string text = ReadUntil(f, '<');
                SkipUntil(f, '>');
                if (f.HitEnd()) {
                    p.end = PageEnd::Chapter;
                    return Word{};
                }
                w.text = std::move(text);
                w.target = std::move(target);
                w.link = true;
                w.start = at;
                // Characters that touch the closing tag, such as a full stop, join the link's
                // text.
                continue;
            }
            ApplyTag(p, name);
            if (p.end != PageEnd::None) return w;
            continue;
        }
        // A link keeps the start of its tag, or the next page would read its text as plain words.
        if (w.text.empty() && !w.link) w.start = at;
        if (w.text.size() < kHelpTextLimit) w.text.push_back(char(c));
    }
}

}  // namespace

HelpPage LayOutHelpPage(HelpFile& file, int top, int left) {
    Layout p{file, top, left, left + 3, top + 3, 0, 0, false, false, PageEnd::None, HelpPage{}};
    for (;;) {
        Word w = ReadWord(p);
        if (!w.text.empty()) {
            const int width = Sat16(8 * int64_t(w.text.size()));
            // Each character is 8 wide and 8 more follow the word. In a fresh row without indent
            // 61 characters fit, 3 + 488 + 8 = 499, while 62 give 507 and move down a row.
            if (int64_t(p.x - left) + width + 8 > kHelpWidth) {
                if (p.rulePending) AddMark(p, HelpMark::Rule, p.y + 9, left + 3, p.y + 10, p.x);
                p.rulePending = false;
                p.x = Sat16(int64_t(left) + 3 + p.indent);
                p.y = Sat16(int64_t(p.y) + 10);
            }
            // Rows start at 3, 13 and so on to 243, which makes 25. The next would need 253 + 8 =
            // 261, so its word goes back to the file for the next page. There it lands at 3 or 13,
            // so paging always moves on.
            if (p.y - top + 8 > 260) {
                file.Seek(w.start);
                p.page.FurtherPage = true;
                return std::move(p.page);
            }
            int colour = 0;
            if (w.link) {
                colour = 1;
                // Links beyond the table are drawn but cannot be followed.
                if (p.page.LinkCount < kHelpMaxLinks) {
                    HelpLinkRec& r = p.page.HelpLinks[++p.page.LinkCount];
                    r.top = int16_t(p.y);
                    r.left = int16_t(p.x);
                    r.width = int16_t(width);
                    r.target.Set(w.target);
                }
                AddMark(p, HelpMark::Underline, p.y + 9, p.x, p.y + 9, int64_t(p.x) + width);
            }
            HelpMark m;
            m.kind = HelpMark::Word;
            m.top = int16_t(p.y);
            m.left = int16_t(p.x);
            m.text = std::move(w.text);
            m.colour = colour;
            m.slant = p.slant;
            m.bold = p.bold;
            p.page.marks.push_back(std::move(m));
            p.x = Sat16(int64_t(p.x) + width + 8);
        }
        // Tested after the word is placed, because the end of the file can arrive together with a
        // last word.
        if (p.end != PageEnd::None) {
            p.page.FurtherPage = p.end == PageEnd::Page;
            // The page is a member of p, so without the move it would be copied.
            return std::move(p.page);
        }
    }
}

void DrawHelpPage(toolkit::Toolkit& tk, const HelpPage& page, int top, int left) {
    // Overlong words, tabs and rules stop at the frame instead of running
    // over the window's edge and the dimmed screen.
    toolkit::SetClip(tk, left + 2, top + 2, left + 2 + 494, top + 2 + 252);
    for (const HelpMark& m : page.marks) {
        switch (m.kind) {
            case HelpMark::Word:
                toolkit::DrawText(tk, m.text, m.colour, m.top, m.left, m.slant);
                // Bold is the same text drawn again one pixel to the right.
                if (m.bold) toolkit::DrawText(tk, m.text, m.colour, m.top, m.left + 1, m.slant);
                break;
            case HelpMark::Underline:
                toolkit::DrawLine(tk, m.left, m.top, m.right, m.bottom, 1, 0x5555);
                break;
            case HelpMark::Rule:
                toolkit::OutlineRect(tk, m.left, m.top, m.right, m.bottom, 0);
                break;
        }
    }
    toolkit::ResetClip(tk);
}

}  // namespace editor
