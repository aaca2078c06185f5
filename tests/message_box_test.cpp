#include "editor/screen/message_box.h"

#include "view_fixture.h"
#include "golden.h"

using editor::MessageBox;
using platform::InputScript;

namespace {

struct MessageBoxTest : ViewTest {
    // Runs the box with the script playing; the screen is peeked a tick
    // after the box appeared.
    int Run(const std::string& text, int kind, const InputScript& script) {
        machine.SetGraceTicks(script.Length() + 5);
        machine.Play(script);
        machine.peekAt = machine.Ticks() + 1;
        return MessageBox(ed, text, "ZEPT Designer", kind);
    }
    // A checkerboard of black over the title bar shows the screen dimmed.
    bool TitleBarDimmed(const std::vector<uint8_t>& frame) const {
        return frame[4 * 640 + 401] == 0 && frame[4 * 640 + 400] == 3 &&
               frame[5 * 640 + 400] == 0 && frame[5 * 640 + 401] == 3;
    }
};

TEST_F(MessageBoxTest, OkBoxGeometryFollowsTheText) {
    editor::RepaintMainScreen(ed);
    const std::string twenty = "12345678901234567890";
    // A click beside the button does nothing; a click on it closes.
    EXPECT_EQ(Run(twenty, editor::kMessageOk, InputScript().Wait(2).Click(290, 258).Wait(2).Click(326, 258)), 0);
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.Buttons[19].top, 251);
    EXPECT_EQ(ed.Buttons[19].left, 300);  // 231 + 8 + 88 - 26.5, halves to even
    EXPECT_EQ(ed.Buttons[19].caption.Trimmed(), "Ok");

    const std::vector<uint8_t>& f = machine.peeked;
    auto at = [&](int x, int y) { return int(f[size_t(y) * 640 + size_t(x)]); };
    // Window 176 x 62 at (231, 208): the black frame one pixel outside.
    EXPECT_EQ(at(230, 230), 0);
    EXPECT_EQ(at(408, 230), 0);
    EXPECT_EQ(at(300, 207), 0);
    EXPECT_EQ(at(300, 271), 0);
    EXPECT_EQ(at(300, 269), 3);
    // Text rows 233..240 from x 240: some ink, none on the row above.
    int ink = 0, above = 0;
    for (int x = 240; x < 400; ++x) {
        for (int y = 233; y <= 240; ++y) ink += at(x, y) == 0;
        above += at(x, 232) == 0;
    }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(above, 0);
    EXPECT_TRUE(TitleBarDimmed(f));
    // Closing repaints: the stipple is gone.
    EXPECT_FALSE(TitleBarDimmed(Frame()));
}

TEST_F(MessageBoxTest, YesNoAnswersByKeyAndButton) {
    struct Case {
        const char* what;
        InputScript script;
        int answer;
    };
    const Case cases[] = {
        {"Enter", InputScript().Wait(2).Key(13), 1},
        {"Esc", InputScript().Wait(2).Key(27), 0},
        {"extended key then Esc", InputScript().Wait(2).ExtendedKey(28).Key(27), 0},
        {"click Yes", InputScript().Wait(2).Click(291, 258), 1},
        {"click No", InputScript().Wait(2).Click(346, 258), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run("Save changes?", editor::kMessageYesNo, c.script), c.answer);
        EXPECT_EQ(ed.Buttons[19].left, 265);
        EXPECT_EQ(ed.Buttons[1].left, 320);
        EXPECT_EQ(ed.Buttons[19].caption.Trimmed(), "Yes");
        EXPECT_EQ(ed.Buttons[1].caption.Trimmed(), "No");
    }
}

TEST_F(MessageBoxTest, NoticeNeitherDimsNorWaits) {
    editor::RepaintMainScreen(ed);
    int64_t before = machine.Ticks();
    EXPECT_EQ(MessageBox(ed, "Loading file, please wait...", "ZEPT Designer", editor::kMessageNotice), 0);
    EXPECT_EQ(machine.Ticks(), before);
    EXPECT_FALSE(TitleBarDimmed(Frame()));
    // 9 + 33 high, 8 * 28 + 16 wide, centred: its frame stays on the screen.
    int16_t top = 0, left = 0;
    top = int16_t(239 - 42 / 2);
    left = int16_t(319 - 240 / 2);
    EXPECT_EQ(Px(left - 1, top + 20), 0);
    EXPECT_EQ(Px(left + 241, top + 20), 0);
    EXPECT_EQ(Px(left + 100, top + 43), 0);
}

TEST_F(MessageBoxTest, OverlongTextStaysOnTheScreen) {
    // 200 characters on one line, and 60 lines: wrapped and cut.
    const std::string text = std::string(200, 'x') + std::string(60, char(13));
    EXPECT_EQ(Run(text, editor::kMessageYesNo, InputScript().Wait(2).Key(13)), 1);
    const toolkit::ButtonRec& yes = ed.Buttons[19];
    EXPECT_GE(yes.top, 0);
    EXPECT_LE(yes.top + 15, 479);
    EXPECT_EQ(machine.peeked[size_t(yes.top + 7) * 640 + size_t(yes.left)], 11);  // the button's light edge
}

TEST_F(MessageBoxTest, UnknownKindRepaintsAtOnce) {
    editor::RepaintMainScreen(ed);
    int64_t before = machine.Ticks();
    EXPECT_EQ(MessageBox(ed, "Odd", "ZEPT Designer", 7), 0);
    EXPECT_EQ(machine.Ticks(), before);
    EXPECT_FALSE(TitleBarDimmed(Frame()));
}

TEST_F(MessageBoxTest, MultiLineBoxWithSymbolLooksRight) {
    LoadButtonImages();
    editor::RepaintMainScreen(ed);
    Run("The file could not be read.\rThe model is unchanged.", editor::kMessageInfo,
        InputScript().Wait(3).Key(13));
    // The peeked screen becomes the current one for the golden comparison.
    std::copy(machine.peeked.begin(), machine.peeked.end(), machine.Frame());
    EXPECT_TRUE(ScreenMatchesGolden(machine, "message_box"));
}

TEST_F(MessageBoxTest, DimScreenIsACheckerboard) {
    toolkit::FillRect(ed, 0, 0, 639, 479, 5);
    editor::DimScreen(ed);
    EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 240);
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {638, 478}, {639, 479}}) EXPECT_EQ(Px(x, y), 5) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {639, 478}, {638, 479}}) EXPECT_EQ(Px(x, y), 0) << x << "," << y;
}

TEST(CentreBoxTest, CentresBelowTheMiddle) {
    int16_t top = 0, left = 0;
    editor::CentreBox(100, 201, top, left);
    EXPECT_EQ(top, 206);
    EXPECT_EQ(left, 220);
}

}  // namespace
