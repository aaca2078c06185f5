#include "editor/help/help_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "golden.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"
#include "temp_folder.h"
#include "toolkit/button_images.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace {

using platform::InputScript;

const std::string kData = std::string(ZEPT_PROGRAM_DIR) + "/DATA/";

// Keeps the frame and whether the pointer was the hand at every tick, to
// see what the viewer showed while it waited.
struct RecordingMachine : platform::HeadlessMachine {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<bool> hand;
    const uint16_t* handMasks = nullptr;
    void Tick() override {
        frames.emplace_back(Frame(), Frame() + 640 * 480);
        hand.push_back(handMasks && std::equal(handMasks, handMasks + 32, PointerMasks()));
        platform::HeadlessMachine::Tick();
    }
};

// Screen places of the viewer: the text starts at (73, 110), the buttons
// sit on row 369.
constexpr int kButtonRow = 376, kExitX = 538, kIndexX = 483, kNextX = 445, kPreviousX = 423;

struct HelpViewerTest : ::testing::Test {
    RecordingMachine machine;
    editor::Editor ed{machine};
    zept_test::TempFolder folder;

    void SetUp() override {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(ed);
        toolkit::SetPaletteEntry(ed, 3, 30, 30, 30);
        toolkit::SetPaletteEntry(ed, 11, 37, 37, 37);
        toolkit::InitMouse(ed);
        editor::CreateFaceArrays(ed);
        toolkit::LoadGraphicalButtons(ed, kData + "GRBUTTNS.DAT");
        const char* cursors[] = {"", "hand.crs", "std.crs", "wait.crs"};
        for (int slot = 1; slot <= 3; ++slot) ASSERT_EQ(toolkit::LoadCursorFile(ed, slot, kData + cursors[slot]), "");
        machine.handMasks = ed.CursorTable[1].data();
        editor::BuildInterface(ed);
        ed.view.GridRows = 43;
        ed.view.GridColumns = 41;
        toolkit::ShowMouse(ed);
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        editor::RepaintMainScreen(ed);
        Write("");
    }

    void Write(const std::string& bytes) {
        std::ofstream(folder.Path() / "zept.hfl", std::ios::binary) << bytes;
        ed.folders.HelpFilePath = platform::NativeToDos((folder.Path() / "zept.hfl").string());
    }
    void Play(const InputScript& script) {
        machine.SetGraceTicks(script.Length() + 5);
        machine.Play(script);
        machine.frames.clear();
        machine.hand.clear();
    }
    // Shows one chapter; HelpChapter tells what the user chose.
    std::string Chapter(const std::string& name, const InputScript& script) {
        Play(script);
        ed.help.HelpWindowDrawn = -1;
        editor::ShowHelpChapter(ed, name, ed.folders.HelpFilePath);
        EXPECT_TRUE(machine.ScriptDone()) << name;
        return ed.help.HelpChapter;
    }

    // Pixels of colour c in the box (x1, y1)-(x2, y2) of a frame.
    static int Ink(const std::vector<uint8_t>& f, int x1, int y1, int x2, int y2, int c) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += f[y * 640 + x] == c;
        return n;
    }
    // Ink of black text on text line n (from 1) of the page, first 100 pixels.
    static int LineInk(const std::vector<uint8_t>& f, int n) { return Ink(f, 73, 111 + 10 * (n - 1), 173, 118 + 10 * (n - 1), 0); }
    std::vector<uint8_t> Screen() { return std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480); }
};

TEST_F(HelpViewerTest, AnyKeyLeavesAndAnExtendedKeyIsTakenWhole) {
    Write("<chunk>Keys Keys<cr>\nSome text.<eof>");
    for (InputScript s : {InputScript().Wait(2).Key('q'), InputScript().Wait(2).Key(27),
                          InputScript().Wait(2).ExtendedKey(59), InputScript().Wait(2).Key(13)}) {
        EXPECT_EQ(Chapter("Keys", s), "");
        EXPECT_FALSE(machine.KeyWaiting());
    }
}

TEST_F(HelpViewerTest, ExitAndIndexButtons) {
    Write("<chunk>Index The index<cr>\nContents<eof>\n<chunk>Other Other<cr>\nText<eof>\n");
    EXPECT_EQ(Chapter("Other", InputScript().Wait(2).Click(kExitX, kButtonRow)), "");
    EXPECT_EQ(Chapter("Other", InputScript().Wait(2).Click(kIndexX, kButtonRow)), "Index");
    // On the index itself "Index" does nothing; the key leaves.
    EXPECT_EQ(Chapter("INDEX", InputScript().Wait(2).Click(kIndexX, kButtonRow).Wait(2).Key('x')), "");
    const auto& b = ed.Buttons;
    EXPECT_EQ(std::vector<int>({b[10].left, b[9].left, b[11].left, b[12].left, b[10].top}),
              std::vector<int>({512, 457, 435, 413, 369}));
    EXPECT_EQ(b[10].tip.Trimmed(), "Exit this help screen");
    EXPECT_EQ(b[12].caption.Trimmed(), "<<");
}

TEST_F(HelpViewerTest, PagingForwardAndBackShowsTheSamePages) {
    std::string text;
    for (int i = 1; i <= 26; ++i) text += "line" + std::to_string(i) + "<cr>";
    Write("<chunk>Long Long<cr>\n<+bold>" + text + "<eof>");
    InputScript s;
    s.Wait(2).Click(kPreviousX, kButtonRow)  // disabled on page 1
        .Wait(2).Click(kNextX, kButtonRow).Wait(2)
        .Click(kNextX, kButtonRow)  // disabled on the last page
        .Wait(2).Click(kPreviousX, kButtonRow).Wait(2).Key(' ');
    EXPECT_EQ(Chapter("Long", s), "");
    const auto& f = machine.frames;
    const std::vector<uint8_t>& first = f[1];
    const std::vector<uint8_t>& second = f[8];
    EXPECT_GT(LineInk(first, 25), 0);
    EXPECT_GT(LineInk(second, 1), 0);    // "line26" moved to the next page
    EXPECT_EQ(LineInk(second, 2), 0);
    EXPECT_LT(LineInk(second, 1), LineInk(first, 1));  // and it is not bold there
    EXPECT_EQ(Screen(), first);          // back on page 1, drawn as before
    EXPECT_EQ(f[5], first);              // "<<" on page 1 changed nothing
    EXPECT_EQ(f[11], second);            // ">>" on the last page changed nothing
}

TEST_F(HelpViewerTest, PagingStopsAtTheFifteenthPage) {
    std::string text;
    for (int i = 1; i <= 20; ++i) text += "page" + std::to_string(i) + "<pagebrk>";
    Write("<chunk>Many Many<cr>\n" + text + "<eof>");
    InputScript s;
    s.Wait(2);
    for (int i = 0; i < 16; ++i) s.Click(kNextX, kButtonRow).Wait(1);
    EXPECT_EQ(Chapter("Many", s.Key('x')), "");
    EXPECT_EQ(ed.Buttons[11].enabled, 0);
    EXPECT_EQ(ed.Buttons[12].enabled, 1);
}

TEST_F(HelpViewerTest, ALinkClickChoosesItsChapterAndTheHandShowsOverLinks) {
    Write("<chunk>First First<cr>\n<link>Second,go</link> and <link>ABCDEFGHIJKLMNOPQRSTUVWXYZ,far</link><eof>");
    // "go" spans x 73..89, y 110..118; "far" starts at x 129.
    EXPECT_EQ(Chapter("First", InputScript().Wait(2).Click(78, 114)), "Second");
    EXPECT_EQ(Chapter("First", InputScript().Wait(2).Click(135, 114)), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Chapter("First", InputScript().Wait(2).Click(78, 120).Wait(1).Click(100, 114).Key('x')), "");

    InputScript s;
    s.Move(300, 200).Wait(3).Move(80, 112).Wait(3).Move(300, 200).Wait(3).Move(80, 112).Wait(3).Key('x');
    Chapter("First", s);
    const auto& h = machine.hand;
    ASSERT_GE(h.size(), 12u);
    EXPECT_FALSE(h[1]);
    EXPECT_TRUE(h[4]);
    EXPECT_FALSE(h[7]);
    EXPECT_TRUE(h[10]);
    // Leaving by a key over a link gives the main screen its pointer back.
    EXPECT_TRUE(std::equal(ed.CursorTable[2].begin(), ed.CursorTable[2].end(), machine.PointerMasks()));
}

// Chapter B has its own link where A's was: the press that opened B must
// not follow it as well.
TEST_F(HelpViewerTest, FollowingLinksThroughTheWholeViewer) {
    Write("<chunk>A A<cr>\n<link>B,to b</link><eof>\n<chunk>B B<cr>\n<link>C,to c</link> XXXXXXXX<eof>\n"
          "<chunk>C C<cr>\nXXXXXXXXXXXX<cr>XXXXXXXXXXXX<eof>\n");
    Play(InputScript().Wait(2).Move(80, 114).Press().Wait(3).Release().Wait(3).Key('x'));
    editor::ShowHelp(ed, "A");
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.help.HelpChapter, "");
    const std::vector<uint8_t>& shown = machine.frames.back();
    EXPECT_GT(Ink(shown, 129, 111, 200, 118, 0), 40);  // B's plain word
    EXPECT_EQ(LineInk(shown, 2), 0);                    // not C's second line
    EXPECT_EQ(Ink(Screen(), 73, 111, 200, 118, 7), 0);  // the main screen is back
}

TEST_F(HelpViewerTest, AMissingChapterOrFileIsReportedAndNothingIsCreated) {
    Write("<chunk>Index Index<cr>\nText<eof>");
    for (bool fileThere : {true, false}) {
        if (!fileThere) std::filesystem::remove(folder.Path() / "zept.hfl");
        Play(InputScript().Wait(2).Key(13));  // the report waits for Ok
        editor::ShowHelp(ed, "Nowhere");
        EXPECT_TRUE(machine.ScriptDone());
        EXPECT_EQ(ed.help.HelpChapter, "");
        ASSERT_GE(machine.frames.size(), 2u);
        // The report's box (198 x 71, centred) was shown over the dimmed
        // screen: its client area is plain grey.
        EXPECT_EQ(Ink(machine.frames[1], 222, 221, 416, 226, 3), 195 * 6);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "zept.hfl"));
}

TEST_F(HelpViewerTest, ACutFileShowsWhatItHolds) {
    for (const char* cut : {"<chunk>Cut Cut<cr>\nsome words <link>Oth", "<chunk>Cut Cut<cr>\nsome words <+bo",
                            "<chunk>Cut Cut<cr>\nsome words"}) {
        Write(cut);
        EXPECT_EQ(Chapter("Cut", InputScript().Wait(2).Click(kNextX, kButtonRow).Wait(1).Key('x')), "") << cut;
        EXPECT_EQ(ed.Buttons[11].enabled, 0) << cut;
        EXPECT_GT(LineInk(Screen(), 1), 0) << cut;
    }
    Write("<chunk>Cu");
    Play(InputScript().Wait(2).Key(13));
    editor::ShowHelp(ed, "Cut");
    EXPECT_TRUE(machine.ScriptDone());
}

// Reviewed screens of the shipped manual: the index, and a page with bold,
// italics, indents, rules and links.
TEST_F(HelpViewerTest, ManualScreens) {
    ed.folders.HelpFilePath = platform::NativeToDos(kData + "zept.hfl");
    for (const char* chapter : {"Index", "Help_Index"}) {
        editor::RepaintMainScreen(ed);
        editor::DimScreen(ed);
        Play(InputScript().Move(600, 460).Wait(2).Key('x'));
        ed.help.HelpWindowDrawn = -1;
        editor::ShowHelpChapter(ed, chapter, ed.folders.HelpFilePath);
        EXPECT_TRUE(ScreenMatchesGolden(machine, std::string("help_") + chapter));
    }
}

}  // namespace
