#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/help/help_file.h"
#include "editor/help/help_page.h"
#include "temp_folder.h"

namespace {

using editor::HelpFile;
using editor::HelpMark;
using editor::HelpPage;

constexpr int T = 107, L = 70;

struct HelpFileTest : ::testing::Test {
    zept_test::TempFolder folder;
    HelpFile file;

    void Open(const std::string& bytes) {
        std::ofstream(folder.Path() / "zept.hfl", std::ios::binary) << bytes;
        ASSERT_TRUE(file.Open((folder.Path() / "zept.hfl").string()));
    }
    // The title of the chapter found, or "-" when there is none.
    std::string Find(const std::string& name) {
        if (!editor::FindHelpChapter(file, name)) return "-";
        return editor::ReadUntil(file, '<');
    }
};

TEST_F(HelpFileTest, ChapterSearchComparesThePrefixAskedForIgnoringCase) {
    Open("junk <chunk> <chunk>Index Short<cr>\n<eof>\n"
         "<chunk>Ext_SpinToSolid Spin<cr>\n<eof>\n"
         "<chunk>Ext Other<cr>\n<eof>\n"
         "<chunk>ABCDEFGHIJKLMNOPQRSTU Long<cr>\n<eof>\n");
    struct Case {
        const char* name;
        const char* title;
    } cases[] = {
        {"Index", "Short"},
        {"INDEX", "Short"},
        {"ind", "x Short"},  // three bytes compared, the fourth is the separator
        {"Ext", "SpinToSolid Spin"},  // the first header that begins so wins
        {"ext_spintosolid", "Spin"},
        {"ABCDEFGHIJKLMNOPQRST", " Long"},
        {"Missing", "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.name), c.title) << c.name;
}

TEST_F(HelpFileTest, HeadersCutByTheEndOfTheFileAreNotFound) {
    Open("<chunk>");
    EXPECT_EQ(Find(""), "-");
    Open("<chunk>Ind");
    EXPECT_EQ(Find("Index"), "-");
    Open("<chunk>Index");
    EXPECT_EQ(Find("Index"), "");
}

TEST_F(HelpFileTest, ReadUntilConsumesTheDelimiterAndStopsAtTheEnd) {
    Open("abc,def;gh");
    EXPECT_EQ(editor::ReadUntil(file, ','), "abc");
    EXPECT_FALSE(file.HitEnd());
    editor::SkipUntil(file, ';');
    EXPECT_EQ(file.Position(), 9);
    EXPECT_EQ(editor::ReadUntil(file, ','), "gh");
    EXPECT_TRUE(file.HitEnd());
}

TEST(HelpFileOpen, AMissingFileIsNotCreated) {
    zept_test::TempFolder folder;
    HelpFile file;
    EXPECT_FALSE(file.Open((folder.Path() / "zept.hfl").string()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "zept.hfl"));
    EXPECT_FALSE(file.Open(folder.Path().string()));  // a folder of that name
}

struct HelpPageTest : HelpFileTest {
    // Lays out the first page of a chapter with the given text.
    HelpPage Lay(const std::string& text) {
        Open("<chunk>Test Title<cr>\n" + text);
        EXPECT_TRUE(editor::FindHelpChapter(file, "Test"));
        editor::ReadUntil(file, '<');
        file.Seek(file.Position() + 4);
        return editor::LayOutHelpPage(file, T, L);
    }
    static std::vector<HelpMark> Marks(const HelpPage& p, HelpMark::Kind kind) {
        std::vector<HelpMark> out;
        for (const HelpMark& m : p.marks)
            if (m.kind == kind) out.push_back(m);
        return out;
    }
    static std::vector<HelpMark> Words(const HelpPage& p) { return Marks(p, HelpMark::Word); }
    // "text@left,top" for every word, plus "b" for bold and "i" for italics.
    static std::string Show(const HelpPage& p) {
        std::string s;
        for (const HelpMark& w : Words(p)) {
            if (!s.empty()) s += " ";
            s += w.text + "@" + std::to_string(w.left) + "," + std::to_string(w.top);
            if (w.bold) s += "b";
            if (w.slant != 0) s += "i";
        }
        return s;
    }
};

TEST_F(HelpPageTest, WordsAndTagsArePlacedAsTheTagsSay) {
    struct Case {
        const char* text;
        const char* words;
    } cases[] = {
        {"ab  cd\r\nef<eof>", "ab@73,110 cd@97,110 ef@121,110"},
        {"ab;cd ef\ngh<eof>", "ab@73,110 gh@97,110"},
        {"; a comment line\nab<eof>", "ab@73,110"},
        {"ab<+bold>cd<-bold> ef<eof>", "ab@73,110 cd@97,110b ef@121,110"},
        {"<+italic>ab<-italic> cd<eof>", "ab@73,110i cd@97,110"},
        {"a<cr>b<tab>c<eof>", "a@73,110 b@73,120 c@129,120"},
        {"<indent>a<cr>b<unindent><cr>c<eof>", "a@97,110 b@97,120 c@73,130"},
        {"<unindent>a<cr>b<eof>", "a@73,110 b@73,120"},
        {"a<nonsense>b <CR>c<eof>", "a@73,110 b@89,110 c@105,110"},
        {"a<eof>b c", "a@73,110"},
        {"a<chunk>Next chapter", "a@73,110"},
        {"a\tb<eof>", "a\tb@73,110"},
        // The end of the file ends the chapter, even inside a tag or link;
        // the last byte of the file is still shown.
        {"ab cd", "ab@73,110 cd@97,110"},
        {"ab <+bold", "ab@73,110"},
        {"ab <link>Index,more", "ab@73,110"},
        {"ab ;comment", "ab@73,110"},
    };
    for (const Case& c : cases) {
        HelpPage p = Lay(c.text);
        EXPECT_EQ(Show(p), c.words) << c.text;
        EXPECT_FALSE(p.FurtherPage) << c.text;
    }
}

TEST_F(HelpPageTest, AWordThatWouldPassTheRightEdgeStartsANewLine) {
    // (x - L) + 8 * length + 8 > 500: 60 letters fit after x = 73 with
    // three pixels to spare ... and 61 do not.
    HelpPage p = Lay(std::string(60, 'a') + " " + std::string(61, 'b') + " <indent>c " + std::string(60, 'd') + "<eof>");
    auto w = Words(p);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].top, 110);
    EXPECT_EQ(w[1].left, 73);
    EXPECT_EQ(w[1].top, 120);
    EXPECT_EQ(w[2].top, 130);
    EXPECT_EQ(w[3].left, 97);  // a wrapped line keeps the indent
    EXPECT_EQ(w[3].top, 140);
}

TEST_F(HelpPageTest, RulesAreDrawnAtTheNextBreak) {
    HelpPage p = Lay("<line>ab cd<cr>e<line> " + std::string(60, 'f') + "<eof>");
    auto r = Marks(p, HelpMark::Rule);
    ASSERT_EQ(r.size(), 2u);
    // At "cr": one row under the line, to where the next word would start.
    EXPECT_EQ(std::vector<int>({r[0].left, r[0].top, r[0].right, r[0].bottom}), std::vector<int>({73, 119, 121, 119}));
    // At a wrap: a box of two rows.
    EXPECT_EQ(std::vector<int>({r[1].left, r[1].top, r[1].right, r[1].bottom}), std::vector<int>({73, 129, 89, 130}));
}

TEST_F(HelpPageTest, ALinkIsOneWordWithItsHitBoxAndUnderline) {
    HelpPage p = Lay("go <link>Ext_SpinToSolid,spin to solid</link>. <link>ABCDEFGHIJKLMNOPQRSTU,long</x><eof>");
    auto w = Words(p);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[1].text, "spin to solid.");
    EXPECT_EQ(w[1].colour, 1);
    EXPECT_EQ(w[0].colour, 0);
    ASSERT_EQ(p.LinkCount, 2);
    const auto& a = p.HelpLinks[1];
    EXPECT_EQ(std::vector<int>({a.top, a.left, a.width}), std::vector<int>({110, 97, 8 * 14}));
    EXPECT_EQ(a.target.Trimmed(), "Ext_SpinToSolid");
    EXPECT_EQ(p.HelpLinks[2].target.Trimmed(), "ABCDEFGHIJKLMNOPQRST");  // cut to 20
    auto u = Marks(p, HelpMark::Underline);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(std::vector<int>({u[0].left, u[0].top, u[0].right}), std::vector<int>({97, 119, 97 + 8 * 14}));
}

TEST_F(HelpPageTest, LinksBeyondFifteenAreDrawnButNotRecorded) {
    std::string text;
    for (int i = 0; i < 17; ++i) text += "<link>Index,l" + std::to_string(i) + "</link> ";
    HelpPage p = Lay(text + "<eof>");
    EXPECT_EQ(p.LinkCount, 15);
    EXPECT_EQ(Words(p).size(), 17u);
}

// 25 lines fill a page; the 26th line's first word starts the next one,
// which begins plain whatever the first page had switched on.
TEST_F(HelpPageTest, TwentyFiveLinesFitAndEachPageStartsPlain) {
    std::string text = "<+bold><+italic><indent><line>";
    for (int i = 1; i <= 26; ++i) text += "w" + std::to_string(i) + "<cr>";
    HelpPage p = Lay(text + "<eof>");
    auto w = Words(p);
    ASSERT_EQ(w.size(), 25u);
    EXPECT_EQ(w.back().text, "w25");
    EXPECT_EQ(w.back().top, 110 + 240);
    EXPECT_TRUE(p.FurtherPage);

    HelpPage next = editor::LayOutHelpPage(file, T, L);
    EXPECT_EQ(Show(next), "w26@73,110");
    EXPECT_TRUE(Marks(next, HelpMark::Rule).empty());
    EXPECT_FALSE(next.FurtherPage);
}

TEST_F(HelpPageTest, ALinkThatStartsTheNextPageIsReadAgainFromItsTag) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "<cr>";
    HelpPage p = Lay(text + "<link>Index,back</link>. <eof>");
    EXPECT_TRUE(Words(p).empty());
    EXPECT_EQ(p.LinkCount, 0);
    HelpPage next = editor::LayOutHelpPage(file, T, L);
    EXPECT_EQ(Show(next), "back.@73,110");
    EXPECT_EQ(next.LinkCount, 1);
}

TEST_F(HelpPageTest, APageBreakEndsThePageAndTheNextGoesOn) {
    HelpPage p = Lay("a<pagebrk>b<eof>");
    EXPECT_EQ(Show(p), "a@73,110");
    EXPECT_TRUE(p.FurtherPage);
    EXPECT_EQ(Show(editor::LayOutHelpPage(file, T, L)), "b@73,110");
}

// A file of nothing but tags must neither hang nor wrap the positions.
TEST_F(HelpPageTest, EndlessTagsSaturateAndEndlessWordsAreCut) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "<indent><tab>";
    HelpPage p = Lay(text + "x<eof>");
    auto w = Words(p);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_GT(w[0].left, 0);

    // Nor may a word without an end fill the memory: it is cut.
    w = Words(Lay(std::string(100000, 'a') + " b<eof>"));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].text.size(), editor::kHelpTextLimit);
    EXPECT_EQ(w[1].text, "b");
}

}  // namespace
