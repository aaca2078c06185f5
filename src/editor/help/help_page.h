// Laying out one page of a help chapter: words, tags, comments and links
// read from the open file, placed in the text frame whose origin is
// (top, left), and drawn in the order they were laid out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/help/help_file.h"
#include "toolkit/fixed_text.h"
#include "toolkit/toolkit.h"

namespace editor {

constexpr int kHelpWidth = 500, kHelpHeight = 298;
constexpr int kHelpLinesPerPage = (kHelpHeight - 41) / 10;
constexpr int kHelpMaxPages = 15, kHelpMaxLinks = 15;

struct HelpLinkRec {
    int16_t top = 0, left = 0, width = 0;
    toolkit::FixedText<20> target;
};

// One thing drawn on a page. A word has its text's top and left; an
// underline and a rule run from (left, top) to (right, bottom).
struct HelpMark {
    enum Kind { Word, Underline, Rule } kind = Word;
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    std::string text;
    int colour = 0;
    float slant = 0;
    bool bold = false;
};

struct HelpPage {
    std::vector<HelpMark> marks;
    // Links 1..LinkCount of the page, for the pointer to hit.
    std::array<HelpLinkRec, kHelpMaxLinks + 1> HelpLinks{};
    int16_t LinkCount = 0;
    // The page ended before the chapter: a further page follows, starting
    // where the file was left.
    bool FurtherPage = false;
};

// Reads from the file's position to the end of the page or the chapter.
// The end of the file ends the chapter, as do an unclosed tag, comment or
// link.
HelpPage LayOutHelpPage(HelpFile& file, int top, int left);

// Draws the marks, kept inside the text frame.
void DrawHelpPage(toolkit::Toolkit& tk, const HelpPage& page, int top, int left);

}  // namespace editor
