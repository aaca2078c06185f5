/*
 * Checks a button's tool tip on a headless screen: when it appears, where it is placed, and what
 * takes it away. A scripted pointer rests on button 1 while UpdateToolTip and PollButton run once
 * per tick, and the tests then read the tk.ToolTip fields and the pixels. The script, the pointer
 * position and the tip carry over from one RunUntilShown call to the next within a test. The last
 * test calls SetToolTip directly, without passes.
 */
#include "toolkit/buttons.h"
#include "toolkit/tool_tip.h"
#include "toolkit_fixture.h"

namespace {

using platform::InputScript;

struct ToolTipTest : ToolkitTest {
    void SetUp() override {
        // Sets the video mode and the bit mask table first; the drawing below comes after them.
        ToolkitTest::SetUp();
        toolkit::FillRect(tk, 0, 0, 639, 479, 7);
        Place(100, 100, 60, "Accept");
    }
    void Place(int top, int left, int width, const char* tip) {
        toolkit::ButtonRec& b = tk.Buttons[1];
        b.top = int16_t(top);
        b.left = int16_t(left);
        b.width = int16_t(width);
        b.caption.Set("Ok");
        b.tip.Set(tip);
        toolkit::DrawButton(tk, 1);
    }
    // The main loop's order: tool tip first, then the controls. Returns the
    // pass on which the tip appeared, or -1.
    int RunUntilShown(const InputScript& s) {
        int pass = 0, shownAt = -1;
        RunPasses(s, [&] {
            toolkit::UpdateToolTip(tk);
            toolkit::PollButton(tk, 1);
            // Keeps the first such pass, counted from 0, even if the tip goes away later in the
            // script.
            if (shownAt < 0 && tk.ToolTipShown == 1) shownAt = pass;
            ++pass;
        });
        return shownAt;
    }
};

TEST_F(ToolTipTest, AppearsAfterTwoSecondsOfRestBelowRightOfThePointer) {
    int shownAt = RunUntilShown(InputScript().Move(130, 108).Wait(150));
    EXPECT_GE(shownAt, 139);
    EXPECT_LE(shownAt, 141);
    EXPECT_EQ(tk.ToolTipTop, 118);
    EXPECT_EQ(tk.ToolTipLeft, 140);
    // Six characters of 8 pixels plus 4 make 52, so the right edge is at 140 + 52 = 192.
    EXPECT_EQ(tk.ToolTipWidth, 8 * 6 + 4);
    EXPECT_EQ(tk.ToolTipHeight, 12);
    EXPECT_EQ(Px(140, 125), 15);      // left edge
    EXPECT_EQ(Px(160, 118), 15);      // top edge
    EXPECT_EQ(Px(192, 125), 14);      // right edge
    EXPECT_EQ(Px(160, 130), 14);      // bottom edge
    EXPECT_GT(Count(142, 120, 190, 128, 0), 0);  // the text
    // Interior stipple alternates yellow and white along a row and
    // between rows.
    EXPECT_NE(Px(150, 119), Px(151, 119));
    EXPECT_NE(Px(150, 119), Px(150, 120));
    EXPECT_EQ(Px(150, 119), Px(151, 120));
}

TEST_F(ToolTipTest, OnePixelOfMovementRemovesItUntilTheNextRest) {
    auto before = Frame();
    ASSERT_GE(RunUntilShown(InputScript().Move(130, 108).Wait(150)), 0);
    ASSERT_NE(Frame(), before);

    // 130 ticks are short of the roughly 140 needed, so a rest counted from the move shows nothing
    // yet.
    EXPECT_EQ(RunUntilShown(InputScript().Move(131, 108).Wait(130)), -1);
    EXPECT_EQ(Frame(), before);
    EXPECT_EQ(tk.ToolTipShown, -1);
    // Still resting: it comes back once the two seconds are complete.
    EXPECT_GE(RunUntilShown(InputScript().Wait(20)), 0);
}

TEST_F(ToolTipTest, APressRemovesIt) {
    auto before = Frame();
    ASSERT_GE(RunUntilShown(InputScript().Move(130, 108).Wait(150)), 0);
    tk.Buttons[1].toggle = 1;
    RunUntilShown(InputScript().Press().Wait(2).Release().Wait(2));
    EXPECT_EQ(tk.ToolTipShown, -1);
    // Rows 117 to 131 take in the tip's rows 118 to 130 and one more on either side.
    EXPECT_EQ(Count(0, 117, 639, 131, 14), 0);
}

TEST_F(ToolTipTest, NearTheBottomRightItStaysOnTheScreen) {
    Place(464, 560, 79, "Bottom right corner");
    ASSERT_GE(RunUntilShown(InputScript().Move(630, 475).Wait(150)), 0);
    // Ten below the pointer would be 485; the 12-pixel height pulls it up to 479 - 12 = 467.
    EXPECT_EQ(tk.ToolTipTop, 467);
    EXPECT_EQ(tk.ToolTipLeft + tk.ToolTipWidth, 639);
    EXPECT_EQ(Px(639, 470), 14);
    EXPECT_EQ(Px(tk.ToolTipLeft + 5, 479), 14);
}

TEST_F(ToolkitTest, HelpChapterTipsOfferF1) {
    toolkit::SetToolTip(tk, "");
    EXPECT_EQ(tk.ToolTipArmed, -1);

    toolkit::SetToolTip(tk, "@Layers");
    EXPECT_EQ(tk.ToolTipArmed, 1);
    EXPECT_EQ(tk.ToolTipText, "Press F1 for detailed help");
    EXPECT_EQ(tk.ToolTipChapter, "Layers");

    toolkit::SetToolTip(tk, "Other");  // already armed: ignored
    EXPECT_EQ(tk.ToolTipChapter, "Layers");

    // Disarmed by hand, since an armed tip would ignore the next call.
    tk.ToolTipArmed = -1;
    toolkit::SetToolTip(tk, "Plain");
    EXPECT_EQ(tk.ToolTipText, "Plain");
    EXPECT_EQ(tk.ToolTipChapter, "");
}

}  // namespace
