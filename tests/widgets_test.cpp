/*
 * Checks the toolkit's buttons, icon buttons, labels, progress bars and windows by the pixels they
 * leave on a headless screen and by the results that polling gives. The button fixtures keep one
 * record inside `tk`, draw it in SetUp, and then play mouse scripts while polling it pass by pass;
 * a result of 2 is a momentary click and 1 is a toggle. Where a test sets a field that changes the
 * look, it draws again itself before it reads pixels. Colours are palette numbers: 11 is the light
 * edge, 8 the dark one, 3 the face grey and 1 the blue. The last test puts several widgets in one
 * dialog and compares the screen with a stored picture.
 */
#include <string>

#include "toolkit_fixture.h"

#include "golden.h"
#include "toolkit/button_images.h"
#include "toolkit/menus.h"
#include "toolkit/buttons.h"
#include "toolkit/tool_tip.h"
#include "toolkit/widgets.h"

namespace {

using platform::InputScript;

struct ButtonTest : ToolkitTest {
    // A reference into the toolkit's own table, so that setting a field through `b` changes what
    // DrawButton and PollButton see for slot 3.
    toolkit::ButtonRec& b = tk.Buttons[3];
    void SetUp() override {
        ToolkitTest::SetUp();
        b.top = 100;
        b.left = 100;
        b.width = 60;
        b.caption.Set("Ok");
        b.tip.Set("Accept");
        toolkit::DrawButton(tk, 3);
    }
    // Polls slot 3 in each pass and returns the results in order, so that a test can count how
    // often a value was reported and look at the last one.
    std::vector<int> Run(const InputScript& s) {
        return RunPasses(s, [&] { toolkit::PollButton(tk, 3); });
    }
    // The top-left bevel pixel: light (11) raised, dark (8) pressed.
    bool DrawnDown() { return Px(100, 100) == 8; }
};

TEST_F(ButtonTest, MomentaryClickReportsOnceAfterReleaseInside) {
    auto r = Run(InputScript().Move(130, 108).Press().Wait(3).Release().Wait(2));
    EXPECT_EQ(CountOf(r, 2), 1);
    // The report must not stick: the passes after the release give 0 again.
    EXPECT_EQ(r.back(), 0);
    EXPECT_EQ(b.down, 0);
    EXPECT_FALSE(DrawnDown());
}

// The script is split in two so that the pressed look can be checked in the middle. The first part
// ends with the mouse button still held, and the second has no Press of its own because it relies
// on that.
TEST_F(ButtonTest, MomentaryDraggedOutPopsUpAndReportsNothing) {
    InputScript s;
    s.Move(130, 108).Press().Wait(2);
    machine.Play(s);
    toolkit::ReadMouse(tk);
    toolkit::PollButton(tk, 3);
    EXPECT_TRUE(DrawnDown());

    // Row 130 is below the button, which begins at row 100 and still takes a click at row 115.
    auto r = Run(InputScript().Move(130, 130).Wait(2).Release().Wait(2));
    EXPECT_FALSE(DrawnDown());
    EXPECT_EQ(CountOf(r, 2), 0);
}

TEST_F(ButtonTest, MomentaryLeftAndReenteredWhileHeldClicksOnRelease) {
    // Column 200 is off the button and (159, 115) is back on it: 159 is left + width - 1 = 100 +
    // 60 - 1. Leaving must not cancel the press, and coming back must not add a second click.
    auto r = Run(InputScript()
                     .Move(130, 108).Press().Wait(2)
                     .Move(200, 108).Wait(2)
                     .Move(159, 115).Wait(2)  // the far corner still counts
                     .Release().Wait(2));
    EXPECT_EQ(CountOf(r, 2), 1);
    EXPECT_FALSE(DrawnDown());
}

TEST_F(ButtonTest, RepeatButtonReportsWhileHeldAndOnRelease) {
    b.repeat = 1;
    auto r = Run(InputScript().Move(130, 108).Press().Wait(5).Release().Wait(2));
    EXPECT_EQ(CountOf(r, 2), 5 + 1);  // five passes held, one on release
}

// A toggle reports 1 instead of 2, and `down` then keeps its state between clicks. The second
// script starts from the down state and lets go at (300, 300), so both the field and the drawing
// must still be down.
TEST_F(ButtonTest, ToggleFlipsOnReleaseInsideAndKeepsStateOutside) {
    b.toggle = 1;
    auto r = Run(InputScript().Click(130, 108));
    EXPECT_EQ(CountOf(r, 1), 1);
    EXPECT_EQ(b.down, 1);
    EXPECT_TRUE(DrawnDown());

    r = Run(InputScript().Move(130, 108).Press().Wait(2).Move(300, 300).Wait(2).Release().Wait());
    EXPECT_EQ(CountOf(r, 1), 0);
    EXPECT_EQ(b.down, 1);
    EXPECT_TRUE(DrawnDown());
}

// PollButton is called just once here. The clock must advance by at least the 30 ticks of the hold
// inside that call, which shows that a pressed toggle keeps control until the release and does not
// return pass by pass.
TEST_F(ButtonTest, ToggleWaitTicksUntilRelease) {
    b.toggle = 1;
    InputScript s;
    s.Move(130, 108).Press().Wait(30).Release().Wait(2);
    machine.Play(s);
    toolkit::ReadMouse(tk);
    int64_t before = machine.Ticks();
    toolkit::PollButton(tk, 3);
    EXPECT_EQ(tk.WidgetResult, 1);
    EXPECT_GE(machine.Ticks() - before, 30);
}

TEST_F(ButtonTest, DisabledArmsItsTipButReportsNothing) {
    b.enabled = 0;
    // SetUp drew the button enabled, so it has to be drawn again for the grey caption to be on
    // screen.
    toolkit::DrawButton(tk, 3);
    auto r = Run(InputScript().Move(130, 108).Wait(2).Press().Wait(2).Release().Wait(2));
    // Neither kind of report may appear, while the tip is still armed with the button's own text.
    EXPECT_EQ(CountOf(r, 1) + CountOf(r, 2), 0);
    EXPECT_EQ(tk.ToolTipArmed, 1);
    EXPECT_EQ(tk.ToolTipText, "Accept");
    EXPECT_FALSE(DrawnDown());
    // The caption is grey, and nothing of it is black.
    EXPECT_GT(Count(101, 101, 159, 114, 8), 0);
    EXPECT_EQ(Count(101, 101, 159, 114, 0), 0);
}

TEST_F(ButtonTest, SelectedStyleIsBlueWithWhiteCaption) {
    b.selected = 1;
    toolkit::DrawButton(tk, 3);
    EXPECT_EQ(Px(130, 102), 1);
    EXPECT_GT(Count(101, 101, 159, 114, 15), 0);
    // No black may be left inside, so the white caption replaces the black one and is not drawn
    // over it.
    EXPECT_EQ(Count(101, 101, 159, 114, 0), 0);
}

// The label's pixels equal those of the expected text drawn by hand.
struct LabelCase {
    // `width` is the label's width in pixels, `text` what is put in the record and `shown` what
    // should be readable. At width 80 ten characters fit, so twelve letters become two dots and
    // the last eight. Spaces at both ends are dropped before the length is judged, and at width 8
    // the two dots remain although they are clipped.
    int width;
    std::string text, shown;
};

struct LabelTest : ToolkitTest, ::testing::WithParamInterface<LabelCase> {};

// The label is drawn at row 10 and the expected text by hand 40 rows lower, then both areas are
// compared pixel by pixel.
TEST_P(LabelTest, CutsToTheLastCharactersBehindTwoDots) {
    const LabelCase& c = GetParam();
    tk.Labels[2] = {.top = 10, .left = 20, .width = int16_t(c.width), .text = toolkit::FixedText<30>(c.text)};
    toolkit::DrawLabel(tk, 2);

    // The fill and the clip cover the inside of the label only, rows 51 to 64 for a box that
    // starts at row 50. The clip must be reset afterwards, and the text starts 3 pixels in from
    // the left.
    toolkit::FillRect(tk, 21, 51, 20 + c.width - 1, 64, 3);
    toolkit::SetClip(tk, 21, 51, 20 + c.width - 1, 64);
    toolkit::DrawText(tk, c.shown, 0, 53, 23);
    toolkit::ResetClip(tk);
    // One row and column outside the filled area are compared too, so a label that paints beyond
    // its inside fails.
    for (int y = 0; y <= 15; ++y)
        for (int x = 0; x <= c.width + 1; ++x) ASSERT_EQ(Px(20 + x, 10 + y), Px(20 + x, 50 + y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Widths, LabelTest,
                         ::testing::Values(LabelCase{80, "ABCDEFGHIJKL", "..EFGHIJKL"},
                                           LabelCase{80, "  ABCDEFGHIJ  ", "ABCDEFGHIJ"},
                                           LabelCase{80, "Short", "Short"},
                                           LabelCase{16, "ABCDEF", ".."},
                                           LabelCase{8, "ABCDEF", ".."}));

TEST_F(ToolkitTest, LabelClearsWhatWasThere) {
    toolkit::FillRect(tk, 0, 0, 200, 40, 5);
    tk.Labels[1] = {.top = 10, .left = 20, .width = 80, .text = toolkit::FixedText<30>("")};
    toolkit::DrawLabel(tk, 1);
    // The inside runs from column 21 to 99 and from row 11 to 24, which is 79 by 14 pixels; an
    // empty text must still clear it to grey.
    EXPECT_EQ(Count(21, 11, 99, 24, 3), 79 * 14);
    EXPECT_EQ(Px(20, 10), 5);  // no frame
}

struct ProgressCase {
    // A value above the maximum fills the bar as the maximum does, and a maximum of 0 draws no
    // blue at all.
    int value, maximum;
    // Last blue column for a bar at 100 that is 200 wide: 100 + 200 * value / maximum - 1, rounded
    // down in the division. For 1 of 3 that is 100 + 66 - 1 = 165.
    int lastBlue;  // -1: none
};

struct ProgressTest : ToolkitTest, ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, FillsBlueUpToTheShare) {
    const ProgressCase& c = GetParam();
    tk.ProgressBars[1] = {.top = 200, .left = 100, .width = 200, .value = int16_t(c.value),
                          .maximum = int16_t(c.maximum)};
    toolkit::DrawProgressBar(tk, 1, false);
    int last = -1;
    for (int x = 101; x <= 299; ++x)
        if (Px(x, 207) == 1) last = x;
    EXPECT_EQ(last, c.lastBlue);
    // The frame is the pressed-in box; the interior rows are all filled.
    EXPECT_EQ(Px(100, 200), 8);
    EXPECT_EQ(Px(300, 215), 11);
    // Row 215 belongs to the frame, so the blue must stop at row 214.
    EXPECT_EQ(Count(101, 215, 299, 215, 1), 0);
    if (last > 0) {
        // Column 100 is frame, so the filled columns number last - 100, each 14 rows high. For 5
        // of 10 that is 99 * 14.
        EXPECT_EQ(Count(101, 201, last, 214, 1), (last - 100) * 14);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressTest,
                         ::testing::Values(ProgressCase{0, 10, -1}, ProgressCase{10, 10, 299},
                                           ProgressCase{5, 10, 199}, ProgressCase{1, 3, 165},
                                           ProgressCase{30, 10, 299}, ProgressCase{5, 0, -1}));

// With `true` as the last argument only the inside is redrawn. The strip of colour 4 on the left
// edge would vanish if the frame were drawn again, and the value going from 10 to 2 shows that old
// blue is cleared: 2 of 10 ends at column 139.
TEST_F(ToolkitTest, ProgressBarOnlyLeavesTheFrameAndShrinks) {
    tk.ProgressBars[2] = {.top = 200, .left = 100, .width = 200, .value = 10, .maximum = 10};
    toolkit::DrawProgressBar(tk, 2, false);
    toolkit::FillRect(tk, 100, 200, 100, 215, 4);  // mark the frame
    tk.ProgressBars[2].value = 2;
    toolkit::DrawProgressBar(tk, 2, true);
    EXPECT_EQ(Px(100, 205), 4);
    EXPECT_EQ(Px(139, 207), 1);
    EXPECT_EQ(Px(141, 207), 3);
    EXPECT_EQ(Px(299, 207), 3);
}

TEST_F(ToolkitTest, WindowCentresAndDrawsTitleStripesAndCloseBox) {
    toolkit::FillRect(tk, 0, 0, 639, 479, 7);
    // Zeroes ask for a centred window, and DrawWindow writes the chosen position back into both
    // variables, which the checks below then use.
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(tk, top, left, 101, 201, "Open", 1, 0, -1);
    EXPECT_EQ(top, 239 - 50);
    EXPECT_EQ(left, 319 - 100);
    int t = top, l = left;
    EXPECT_EQ(Px(l - 1, t - 1), 0);
    EXPECT_EQ(Px(l + 202, t + 102), 0);
    // Stripes left of the title, interrupted under it.
    for (int c = 1; c <= 11; c += 2) {
        // Each odd `c` is a light row with a dark one under it, so six pairs fill rows t + 2 to t
        // + 13.
        EXPECT_EQ(Px(l + 2, t + c + 1), 11);
        EXPECT_EQ(Px(l + 2, t + c + 2), 8);
    }
    // "Open" is 32 pixels wide and centred on l + 100, so it starts 16 to the left. The stripes
    // must also leave 6 pixels free on either side.
    int tx = l + 100 - 16;
    EXPECT_EQ(Count(tx - 6, t + 1, tx + 32 + 6, t + 14, 11), 0);
    EXPECT_GT(Count(tx, t + 3, tx + 32, t + 11, 0), 0);
    // The close box: pressed outer box, raised inner one.
    EXPECT_EQ(Px(l + 201 - 18, t + 2), 8);
    EXPECT_EQ(Px(l + 201 - 17, t + 3), 11);
    // Client area below the title bar.
    EXPECT_EQ(Px(l, t + 16), 11);
    EXPECT_EQ(Px(l + 201, t + 101), 8);
}

// A position other than zero is kept as given. The last argument chooses the extent: -1 draws the
// whole window, 0 just the title bar.
TEST_F(ToolkitTest, WindowWithBarAndTitleOnlyRedraw) {
    toolkit::FillRect(tk, 0, 0, 639, 479, 7);
    int16_t top = 50, left = 60;
    toolkit::DrawWindow(tk, top, left, 100, 200, "Spin", 0, 1, -1);
    EXPECT_EQ(top, 50);
    EXPECT_EQ(left, 60);
    EXPECT_EQ(Px(60, 50 + 16), 11);      // menu bar
    EXPECT_EQ(Px(60, 50 + 30), 11);      // client area
    EXPECT_EQ(Px(100, 50 + 103), 8);     // the client area reaches 3 rows lower
    EXPECT_EQ(Px(100, 50 + 104), 0);     // and so does the outline

    // Both patches spoil what is already drawn; the title-only call must repair the upper one and
    // leave the lower one alone.
    toolkit::FillRect(tk, 62, 70, 250, 140, 5);
    toolkit::FillRect(tk, 62, 52, 100, 60, 5);
    toolkit::DrawWindow(tk, top, left, 100, 200, "Spin", 0, 1, 0);
    EXPECT_EQ(Px(62, 52), 11);   // stripes back
    EXPECT_EQ(Px(100, 100), 5);  // client area untouched
}

struct IconButtonTest : ToolkitTest {
    toolkit::IconButtonRec& b = tk.IconButtons[4];
    void SetUp() override {
        ToolkitTest::SetUp();
        toolkit::LoadGraphicalButtons(tk, ZEPT_PROGRAM_DIR "/DATA/GRBUTTNS.DAT");
        // The button is 25 pixels a side around a 20 by 20 image, which leaves room for the image
        // to shift when pressed.
        b = {.top = 200, .left = 300, .width = 25, .height = 25, .image = 18, .tip = {}};
        toolkit::DrawIconButton(tk, 4);
        // The image itself, for comparison.
        toolkit::PutImage(tk, 18, 10, 10);
    }
    std::vector<int> Run(const InputScript& s) {
        return RunPasses(s, [&] { toolkit::PollIconButton(tk, 4); });
    }
    // Whether the image appears at (x, y), with grey turned to `grey`.
    bool ImageAt(int x, int y, int grey = 3) {
        // Compares with the reference copy that SetUp puts at (10, 10), so that area has to stay
        // untouched during a test.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 20; ++c) {
                int want = Px(10 + c, 10 + r) == 3 ? grey : Px(10 + c, 10 + r);
                if (Px(x + c, y + r) != want) return false;
            }
        return true;
    }
};

TEST_F(IconButtonTest, RaisedPressedAndActiveLooks) {
    // Without grey in the image, the check below that grey turns blue would pass without proving
    // anything.
    ASSERT_GT(Count(10, 10, 29, 29, 3), 0);  // the image has a grey background
    EXPECT_EQ(Px(300, 200), 11);
    EXPECT_TRUE(ImageAt(303, 203));

    b.down = 1;
    toolkit::DrawIconButton(tk, 4);
    EXPECT_EQ(Px(300, 200), 8);
    // Pressed moves the image one pixel right and down, from offset 3 to offset 4.
    EXPECT_TRUE(ImageAt(304, 204));

    // `down` is cleared first so that `active` is seen alone: it has the dark edge of a pressed
    // button, but the image stays at offset 3 and its grey becomes blue.
    b.down = 0;
    b.active = 1;
    toolkit::DrawIconButton(tk, 4);
    EXPECT_EQ(Px(300, 200), 8);
    EXPECT_TRUE(ImageAt(303, 203, 1));
    EXPECT_EQ(Count(301, 201, 324, 224, 3), 0);
    EXPECT_EQ(Px(300, 212), 8);  // the edges keep their colours
    EXPECT_EQ(Px(325, 212), 11);
}

TEST_F(IconButtonTest, MomentaryReportsOnReleaseInsideOnly) {
    auto r = Run(InputScript().Click(312, 212));
    EXPECT_EQ(CountOf(r, 2), 1);
    EXPECT_EQ(b.down, 0);
    EXPECT_EQ(Px(300, 200), 11);

    // Column 340 is past the button's last column, 325, so the release must report nothing and the
    // raised edge must be back.
    r = Run(InputScript().Move(312, 212).Press().Wait(3).Move(340, 212).Wait(2).Release().Wait());
    EXPECT_EQ(CountOf(r, 2), 0);
    EXPECT_EQ(Px(300, 200), 11);
}

TEST_F(IconButtonTest, ToggleFlipsOnlyWhenReleasedInside) {
    b.toggle = 1;
    auto r = Run(InputScript().Click(325, 225));  // the far corner is inside
    EXPECT_EQ(CountOf(r, 1), 1);
    EXPECT_EQ(b.down, 1);
    EXPECT_TRUE(ImageAt(304, 204));

    r = Run(InputScript().Move(312, 212).Press().Wait(3).Move(312, 260).Wait(2).Release().Wait());
    EXPECT_EQ(CountOf(r, 1), 0);
    EXPECT_EQ(b.down, 1);
}

TEST_F(ToolkitTest, DialogWithMenuBarAndControls) {
    toolkit::SetPaletteEntry(tk, 3, 30, 30, 30);
    toolkit::SetPaletteEntry(tk, 11, 37, 37, 37);
    toolkit::FillRect(tk, 0, 0, 639, 479, 7);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(tk, top, left, 150, 300, "Spin To Solid", 1, 1, -1);
    // The menu title goes one row below the top of the menu bar, which starts at top + 16.
    tk.Menus[1] = {.top = int16_t(top + 17), .left = int16_t(left + 2), .title = toolkit::FixedText<20>("Options"), .items = {}};
    toolkit::DrawMenuTitle(tk, 1);
    tk.Labels[1] = {.top = int16_t(top + 40), .left = int16_t(left + 10), .width = 120,
                    .text = toolkit::FixedText<30>("Segments: 12")};
    toolkit::DrawLabel(tk, 1);
    tk.ProgressBars[1] = {.top = int16_t(top + 80), .left = int16_t(left + 10), .width = 280, .value = 2, .maximum = 5};
    toolkit::DrawProgressBar(tk, 1, false);
    const char* captions[] = {"Ok", "Cancel", "Help"};
    for (int i = 1; i <= 3; ++i) {
        toolkit::ButtonRec& b = tk.Buttons[i];
        // Buttons 85 wide at steps of 95 leave gaps of 10. The first is selected, the second plain
        // and the third disabled, so the picture holds the three looks side by side.
        b = {.top = int16_t(top + 125), .left = int16_t(left + 10 + 95 * (i - 1)), .width = 85, .caption = {}, .tip = {}};
        b.caption.Set(captions[i - 1]);
        b.selected = i == 1;
        b.enabled = i != 3;
        toolkit::DrawButton(tk, i);
    }
    // The pointer is taken off the screen first, so that it is not part of the comparison.
    toolkit::HideMouse(tk);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "dialog_window"));
}

}  // namespace
