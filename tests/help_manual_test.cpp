// The shipped manual, read with the viewer's own reader: every link must
// open the chapter it names and every page must fit the window.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "editor/help/help_file.h"
#include "editor/help/help_page.h"

namespace {

using editor::HelpFile;
using editor::HelpPage;

const std::string kManual = std::string(ZEPT_PROGRAM_DIR) + "/DATA/zept.hfl";

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Chapter {
    std::string title;
    std::vector<HelpPage> pages;
};

// Every chapter header of the file, by name (the bytes up to the first
// space after the mark), in file order.
std::vector<std::string> ChapterNames() {
    std::ifstream in(kManual, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    for (size_t at = text.find("<chunk>"); at != std::string::npos; at = text.find("<chunk>", at + 1))
        names.push_back(text.substr(at + 7, text.find(' ', at + 7) - at - 7));
    return names;
}

// Opens a chapter as the viewer does and lays out all its pages.
bool Read(HelpFile& file, const std::string& name, Chapter& out) {
    if (!editor::FindHelpChapter(file, name)) return false;
    out.title = editor::ReadUntil(file, '<');
    file.Seek(file.Position() + 4);
    out.pages.clear();
    do out.pages.push_back(editor::LayOutHelpPage(file, 107, 70));
    while (out.pages.back().FurtherPage && out.pages.size() < 20);
    return true;
}

// A ";" starts a comment that runs to the end of the line: in running
// text it would swallow the rest of the line.
TEST(HelpManual, TextHoldsNoCommentMark) {
    std::ifstream in(kManual, std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t mark = line.find(';');
        EXPECT_TRUE(mark == std::string::npos || line.find_first_not_of(' ') == mark) << "line " << n << ": " << line;
    }
}

TEST(HelpManual, EveryLinkOpensTheChapterItNamesAndEveryPageFits) {
    HelpFile file;
    ASSERT_TRUE(file.Open(kManual));
    std::vector<std::string> names = ChapterNames();
    ASSERT_GE(names.size(), 20u);
    std::set<std::string> unique;
    for (const std::string& n : names) EXPECT_TRUE(unique.insert(Upper(n)).second) << "twice: " << n;

    std::map<std::string, Chapter> chapters;
    bool severalPages = false;
    for (const std::string& name : names) {
        Chapter& c = chapters[name];
        ASSERT_TRUE(Read(file, name, c)) << name;
        EXPECT_LE(8 * int(("Help - " + c.title + " (Page 15)").size()), 500 - 40) << name;
        EXPECT_LE(c.pages.size(), 15u) << name;
        severalPages |= c.pages.size() > 1;
        // A last page of one or two lines reads as cut off.
        if (c.pages.size() > 1) {
            std::set<int> rows;
            for (const editor::HelpMark& m : c.pages.back().marks)
                if (m.kind == editor::HelpMark::Word) rows.insert(m.top);
            EXPECT_GT(rows.size(), 2u) << name << ": its last lines alone on a page";
        }
        for (const HelpPage& p : c.pages) {
            EXPECT_FALSE(p.marks.empty()) << name << ": an empty page";
            for (const editor::HelpMark& m : p.marks) {
                if (m.kind == editor::HelpMark::Word) {
                    EXPECT_LE(m.left + 8 * int(m.text.size()), 70 + 496) << name << ": " << m.text;
                }
            }
            // Links past the fifteenth of a page could not be clicked.
            int links = 0;
            for (const editor::HelpMark& m : p.marks) links += m.kind == editor::HelpMark::Underline;
            EXPECT_LE(links, editor::kHelpMaxLinks) << name;
        }
    }
    EXPECT_TRUE(severalPages);

    std::set<std::string> fromIndex;
    for (const auto& [name, c] : chapters)
        for (const HelpPage& p : c.pages)
            for (int i = 1; i <= p.LinkCount; ++i) {
                std::string target = p.HelpLinks[i].target.Trimmed();
                if (name == "Index") fromIndex.insert(target);
                // The first header that begins with the target must be the
                // chapter of exactly that name.
                ASSERT_TRUE(editor::FindHelpChapter(file, target)) << name << " -> " << target;
                std::string found;
                for (const std::string& n : names)
                    if (Upper(n).rfind(Upper(target), 0) == 0) {
                        found = n;
                        break;
                    }
                EXPECT_EQ(Upper(found), Upper(target)) << name << " -> " << target;
            }
    for (const std::string& n : names) {
        if (n != "Index") {
            EXPECT_TRUE(fromIndex.count(n)) << "the index has no link to " << n;
        }
    }
    EXPECT_TRUE(chapters.count("Ext_SpinToSolid"));
}

}  // namespace
