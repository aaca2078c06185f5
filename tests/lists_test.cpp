#include <cmath>
#include <string>
#include <vector>

#include "toolkit_fixture.h"

#include "golden.h"
#include "toolkit/lists.h"
#include "toolkit/scroll_bars.h"

namespace {

using platform::InputScript;

// List box 1 (14 rows) shows list 2; scroll bar 1 beside it is coupled to it
// as the file dialogs do.
struct ListTest : ToolkitTest {
    static constexpr int kTop = 130, kLeft = 124, kHeight = 144, kWidth = 204;
    static constexpr int kBarLeft = kLeft + kWidth + 4;

    void SetUp() override {
        ToolkitTest::SetUp();
        toolkit::SetPaletteEntry(tk, 3, 30, 30, 30);
        toolkit::SetPaletteEntry(tk, 11, 37, 37, 37);
        toolkit::FillRect(tk, 0, 0, 639, 479, 3);
        Fill(30);
        toolkit::ListBoxRec& b = tk.ListBoxes[1];
        b.top = kTop;
        b.left = kLeft;
        b.height = kHeight;
        b.width = kWidth;
        b.list = 2;
        b.selected = 1;
        toolkit::ScrollBarRec& s = tk.ScrollBars[1];
        s.top = kTop;
        s.left = kBarLeft;
        s.length = kHeight;
        s.maximum = 30 - 14;
        toolkit::DrawListBox(tk, 1);
        toolkit::DrawScrollBar(tk, 1, false);
    }
    void Fill(int count, const std::string& prefix = "Item ") {
        toolkit::ClearList(tk, 2);
        for (int k = 1; k <= count; ++k) toolkit::SetListItem(tk, 2, k, prefix + std::to_string(k));
    }
    // A point in row r of list box 1, as the poll maps the pointer to rows.
    static int RowY(int r) { return kTop + 10 * (r - 1) + 5; }
    // The list box drawn in full at its current state on a fresh screen.
    std::vector<uint8_t> FullRedraw() {
        auto now = Frame();
        toolkit::ListBoxRec& b = tk.ListBoxes[1];
        int16_t shown = b.shown;
        b.shown = int16_t(b.first + 5);
        toolkit::DrawListBox(tk, 1);
        b.shown = shown;
        auto full = Frame();
        std::copy(now.begin(), now.end(), machine.Frame());
        return full;
    }
    // One pass of a dialog that owns the list and its bar.
    void OwnerPass() {
        toolkit::PollListBox(tk, 1);
        int list = tk.WidgetResult;
        toolkit::PollScrollBar(tk, 1);
        if (tk.WidgetResult == 1) {
            toolkit::ListBoxRec& b = tk.ListBoxes[1];
            b.shown = b.first;
            b.first = int16_t(std::lrint(tk.ScrollBars[1].value));
            toolkit::HideMouse(tk);
            toolkit::DrawListBox(tk, 1);
            toolkit::ShowMouse(tk);
        }
        if (list != 0) tk.WidgetResult = int16_t(list);
    }
    std::vector<int> Run(const InputScript& s) {
        return RunPasses(s, [&] { OwnerPass(); });
    }
};

TEST_F(ListTest, ItemsAreTwentyFourCharactersAndEmptyMeansNulCharacters) {
    EXPECT_EQ(tk.ListItems[2][1].Str(), "Item 1" + std::string(18, ' '));
    EXPECT_TRUE(toolkit::ListItemEmpty(tk, 2, 31));
    EXPECT_TRUE(toolkit::ListItemEmpty(tk, 2, 5000));
    toolkit::SetListItem(tk, 2, 40, "");
    EXPECT_FALSE(toolkit::ListItemEmpty(tk, 2, 40));  // 24 spaces are an item
    EXPECT_EQ(toolkit::ListItemText(tk, 2, 40), "");

    toolkit::SetListItem(tk, 2, 100, "last");
    toolkit::SetListItem(tk, 2, 180, "grown");
    EXPECT_EQ(tk.ListItems[2].size(), 181u);
    toolkit::ClearList(tk, 2);
    EXPECT_EQ(tk.ListItems[2].size(), 101u);
    for (int k = 0; k <= 99; ++k) EXPECT_TRUE(toolkit::ListItemEmpty(tk, 2, k)) << k;
    EXPECT_EQ(toolkit::ListItemText(tk, 2, 100), "last");
}

TEST_F(ListTest, FullDrawShowsRowsAndTheSelectionBar) {
    toolkit::SetListItem(tk, 2, 4, "\xCC" "Red layer");
    tk.ListBoxes[1].first = 2;
    tk.ListBoxes[1].selected = 5;
    tk.ScrollBars[1].value = 2;
    toolkit::DrawListBox(tk, 1);
    toolkit::DrawScrollBar(tk, 1, false);
    machine.SetPointer(kLeft + 60, kTop + 35, 0);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "list_box_with_scroll_bar"));
    tk.ListBoxes[1].first = 0;
    tk.ListBoxes[1].selected = 1;
    toolkit::DrawListBox(tk, 1);
    // Row 1 selected: bar from left + 3 to left + width - 3, rows top + 3 to top + 12.
    EXPECT_EQ(Px(kLeft + 3, kTop + 3), 1);
    EXPECT_EQ(Px(kLeft + kWidth - 3, kTop + 12), 1);
    EXPECT_EQ(Px(kLeft + kWidth - 2, kTop + 8), 7);
    EXPECT_GT(Count(kLeft + 3, kTop + 4, kLeft + 60, kTop + 11, 15), 0);
    EXPECT_EQ(Px(kLeft + 3, kTop + 1), 7);  // edge strip
    EXPECT_GT(Count(kLeft + 3, kTop + 14, kLeft + 60, kTop + 21, 0), 0);
    EXPECT_EQ(Count(kLeft + 1, kTop + 1, kLeft + kWidth - 1, kTop + kHeight - 1, 1) +
                  Count(kLeft + 1, kTop + 1, kLeft + kWidth - 1, kTop + kHeight - 1, 15),
              10 * (kWidth - 5));  // the edge strip takes the bar's top row
}

TEST_F(ListTest, ADisabledListShowsTheSelectedTextWithoutABarAndIgnoresClicks) {
    tk.ListBoxes[1].enabled = 0;
    tk.ListBoxes[1].selected = 2;
    toolkit::DrawListBox(tk, 1);
    EXPECT_EQ(Count(kLeft, kTop, kLeft + kWidth, kTop + kHeight, 1), 0);
    EXPECT_GT(Count(kLeft + 3, kTop + 14, kLeft + 60, kTop + 21, 15), 0);
    auto results = Run(InputScript().Click(kLeft + 20, RowY(4)));
    EXPECT_EQ(CountOf(results, 1), 0);
    EXPECT_EQ(tk.ListBoxes[1].selected, 2);
}

struct ScrollCase {
    int height, width, first, selected, delta;
    const char* prefix;
};

struct OneRowScrollTest : ListTest, ::testing::WithParamInterface<ScrollCase> {};

// A one-row scroll copies rows and draws two: the result must be the same
// picture as a full redraw at the new offset.
TEST_P(OneRowScrollTest, LooksLikeAFullRedraw) {
    const ScrollCase& c = GetParam();
    Fill(40, c.prefix);
    toolkit::ListBoxRec& b = tk.ListBoxes[1];
    b.height = int16_t(c.height);
    b.width = int16_t(c.width);
    b.first = b.shown = int16_t(c.first);
    b.selected = int16_t(c.selected);
    toolkit::DrawListBox(tk, 1);
    b.first = int16_t(c.first + c.delta);
    toolkit::DrawListBox(tk, 1);
    EXPECT_EQ(b.shown, b.first);
    EXPECT_TRUE(Frame() == FullRedraw());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneRowScrollTest,
    ::testing::Values(ScrollCase{144, 204, 0, 3, 1, "Item "}, ScrollCase{144, 204, 5, 9, -1, "Item "},
                      ScrollCase{144, 204, 3, 4, 1, "Item "},    // selection leaves at the top
                      ScrollCase{144, 204, 3, 18, -1, "Item "},  // and at the bottom
                      ScrollCase{144, 204, 3, 19, 1, "Item "},   // comes in from below
                      ScrollCase{124, 204, 2, 8, 1, "Item "},
                      // Texts reaching under the right edge of a narrow list.
                      ScrollCase{124, 80, 4, 7, 1, "\xCCWide layer name "},
                      ScrollCase{124, 80, 4, 7, -1, "\xCCWide layer name "}));

TEST_F(ListTest, AClickSelectsAndADragMovesTheSelectionRowByRow) {
    auto results = Run(InputScript().Click(kLeft + 20, RowY(3)));
    EXPECT_EQ(CountOf(results, 1), 1);
    EXPECT_EQ(tk.ListBoxes[1].selected, 3);
    EXPECT_TRUE(Frame() == FullRedraw());

    results = Run(InputScript().Drag(kLeft + 20, RowY(5), kLeft + 20, RowY(9), 4));
    EXPECT_EQ(CountOf(results, 1), 5);
    EXPECT_EQ(CountOf(results, 2), 0);
    EXPECT_EQ(tk.ListBoxes[1].selected, 9);
    EXPECT_TRUE(Frame() == FullRedraw());
}

TEST_F(ListTest, ARowPastTheLastItemIsNotSelectable) {
    Fill(5);
    toolkit::DrawListBox(tk, 1);
    auto results = Run(InputScript().Click(kLeft + 20, RowY(8)));
    EXPECT_EQ(CountOf(results, 1), 0);
    EXPECT_EQ(tk.ListBoxes[1].selected, 1);
}

// The lowest pixel rows of the box lie below the last shown row: a press
// there picks that row, never the hidden item after it.
TEST_F(ListTest, TheBottomEdgeOfTheBoxPicksTheLastShownRow) {
    const int lowest = kTop + kHeight - 4;
    auto results = Run(InputScript().Click(kLeft + 20, lowest));
    EXPECT_EQ(CountOf(results, 1), 1);
    EXPECT_EQ(tk.ListBoxes[1].selected, 14);
    EXPECT_EQ(Count(kLeft + 1, kTop + kHeight - 1, kLeft + kWidth - 1, kTop + kHeight - 1, 1), 0);

    results = Run(InputScript().Drag(kLeft + 20, RowY(12), kLeft + 20, lowest, 6));
    EXPECT_EQ(tk.ListBoxes[1].selected, 14);
    EXPECT_EQ(CountOf(results, 2), 0);
}

// A first click on row 3 selects item 3 (1); what happens between it and a
// second click on the same row decides whether that one is a double click.
struct DoubleClickCase {
    const char* name;
    int between;  // 0 nothing, 1 a click on an empty row, 2 a click outside
    int waitTicks;
    int doubleClicks;
};

struct DoubleClickTest : ListTest, ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, SecondClickOnTheSelectedRow) {
    const DoubleClickCase& c = GetParam();
    Fill(10);
    toolkit::DrawListBox(tk, 1);
    InputScript s;
    s.Click(kLeft + 20, RowY(3));
    if (c.between == 1) s.Click(kLeft + 20, RowY(12));
    if (c.between == 2) s.Click(kLeft + kWidth + 2, RowY(3));
    s.Wait(c.waitTicks).Click(kLeft + 20, RowY(3));
    auto results = Run(s);
    EXPECT_EQ(CountOf(results, 1), 1) << c.name;
    EXPECT_EQ(CountOf(results, 2), c.doubleClicks) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(DoubleClickCase{"quick", 0, 0, 1}, DoubleClickCase{"just in time", 0, 17, 1},
                      DoubleClickCase{"too slow", 0, 22, 0}, DoubleClickCase{"empty row between", 1, 0, 0},
                      DoubleClickCase{"press outside between", 2, 0, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(ListTest, HoldingTheButtonReportsNoMoreThanOnce) {
    // The press that selects does not also count as the first click of a
    // double click, however long it is held.
    auto results = Run(InputScript().Move(kLeft + 20, RowY(4)).Press().Wait(40).Release().Wait());
    EXPECT_EQ(CountOf(results, 1), 1);
    EXPECT_EQ(CountOf(results, 2), 0);
    // A double click held down: one report, then the poll waits in the row.
    results = Run(InputScript().Click(kLeft + 20, RowY(4)).Press().Wait(40).Release().Wait());
    EXPECT_EQ(CountOf(results, 2), 1);
    EXPECT_EQ(tk.ListBoxes[1].selected, 4);
}

TEST_F(ListTest, ArrowsScrollTheCoupledListOneRowAPoll) {
    int downArrowY = kTop + kHeight - 8;
    auto results = Run(InputScript().Move(kBarLeft + 7, downArrowY).Press().Wait(3).Release().Wait());
    EXPECT_EQ(tk.ScrollBars[1].value, 3);
    EXPECT_EQ(tk.ListBoxes[1].first, 3);
    EXPECT_EQ(CountOf(results, 1), 3);
    EXPECT_TRUE(Frame() == FullRedraw());

    // Held long, the arrow stops at the end; the other goes back to 0.
    Run(InputScript().Move(kBarLeft + 7, downArrowY).Press().Wait(30).Release().Wait());
    EXPECT_EQ(tk.ScrollBars[1].value, 16);
    EXPECT_EQ(tk.ListBoxes[1].first, 16);
    EXPECT_TRUE(Frame() == FullRedraw());
    Run(InputScript().Move(kBarLeft + 7, kTop + 7).Press().Wait(30).Release().Wait());
    EXPECT_EQ(tk.ScrollBars[1].value, 0);
    EXPECT_EQ(tk.ListBoxes[1].first, 0);
    EXPECT_TRUE(Frame() == FullRedraw());
}

struct ScrollBarTest : ListTest {
    // The bar drawn in full at its current value, on the screen as it is.
    std::vector<uint8_t> FullBar() {
        auto now = Frame();
        toolkit::DrawScrollBar(tk, 1, false);
        auto full = Frame();
        std::copy(now.begin(), now.end(), machine.Frame());
        return full;
    }
    int ThumbTop() {
        for (int y = kTop + 17; y <= kTop + kHeight - 18; ++y)
            if (Px(kBarLeft + 5, y) == 9) return y;
        return -1;
    }
};

TEST_F(ScrollBarTest, ThumbDraggedAboveAndBelowTheTrackReachesTheEnds) {
    int t = kHeight - 43;
    toolkit::ScrollBarRec& s = tk.ScrollBars[1];
    EXPECT_EQ(ThumbTop(), kTop + 17);
    Run(InputScript().Drag(kBarLeft + 7, kTop + 21, kBarLeft + 7, kTop + 400, 5));
    EXPECT_EQ(s.value, 16);
    EXPECT_EQ(ThumbTop(), kTop + 17 + t);
    EXPECT_TRUE(Frame() == FullBar());
    Run(InputScript().Drag(kBarLeft + 7, kTop + 21 + t, kBarLeft + 40, kTop - 50, 5));
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(tk.ListBoxes[1].first, 0);
    EXPECT_TRUE(Frame() == FullBar());
    EXPECT_TRUE(Frame() == FullRedraw());
}

TEST_F(ScrollBarTest, AClickInTheTrackJumpsThere) {
    int t = kHeight - 43;
    auto results = Run(InputScript().Click(kBarLeft + 3, kTop + 21 + t / 2));
    EXPECT_EQ(CountOf(results, 1), 1);
    EXPECT_EQ(tk.ScrollBars[1].value, std::lrint(double(t / 2) * 16 / t));
    EXPECT_EQ(ThumbTop(), kTop + 17 + std::lrint(double(t) / 16 * tk.ScrollBars[1].value));
    EXPECT_TRUE(Frame() == FullBar());
    EXPECT_TRUE(Frame() == FullRedraw());
}

TEST_F(ScrollBarTest, NothingToScrollDrawsAnEmptyBoxAndIgnoresTheMouse) {
    for (int maximum : {0, -3}) {
        toolkit::ScrollBarRec& s = tk.ScrollBars[1];
        s.maximum = int16_t(maximum);
        s.value = 2;
        toolkit::FillRect(tk, kBarLeft - 1, kTop - 1, kBarLeft + 16, kTop + kHeight + 1, 5);
        toolkit::DrawScrollBar(tk, 1, false);
        EXPECT_EQ(Count(kBarLeft + 1, kTop + 1, kBarLeft + 14, kTop + kHeight - 1, 3), 14 * (kHeight - 1));
        EXPECT_EQ(Px(kBarLeft, kTop), 8);
        EXPECT_EQ(Px(kBarLeft + 15, kTop + kHeight), 11);
        EXPECT_EQ(Px(kBarLeft - 1, kTop), 5);
        auto before = Frame();
        auto results = Run(InputScript()
                               .Click(kBarLeft + 7, kTop + 7)
                               .Click(kBarLeft + 7, kTop + 60)
                               .Click(kBarLeft + 7, kTop + kHeight - 5));
        EXPECT_EQ(CountOf(results, 1), 0);
        EXPECT_EQ(s.value, 2);
        EXPECT_TRUE(Frame() == before);
    }
}

TEST_F(ScrollBarTest, AHiddenBarDrawsNothingAndReportsNothing) {
    toolkit::ScrollBarRec& s = tk.ScrollBars[1];
    s.hidden = 1;
    toolkit::FillRect(tk, kBarLeft, kTop, kBarLeft + 15, kTop + kHeight, 5);
    auto before = Frame();
    toolkit::DrawScrollBar(tk, 1, false);
    toolkit::DrawScrollBar(tk, 1, true);
    machine.SetPointer(kBarLeft + 7, kTop + kHeight - 5, 1);
    toolkit::ReadMouse(tk);
    tk.WidgetResult = 2;
    toolkit::PollScrollBar(tk, 1);
    EXPECT_EQ(tk.WidgetResult, 0);
    EXPECT_EQ(s.value, 0);
    EXPECT_TRUE(Frame() == before);
}

TEST_F(ScrollBarTest, AValuePastTheMaximumKeepsTheThumbInTheTrack) {
    toolkit::ScrollBarRec& s = tk.ScrollBars[1];
    s.value = 16;
    toolkit::DrawScrollBar(tk, 1, false);
    auto atEnd = Frame();
    s.value = 90;
    toolkit::DrawScrollBar(tk, 1, true);
    EXPECT_TRUE(Frame() == atEnd);
}

}  // namespace
