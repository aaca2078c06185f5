/*
 * Tests the splitting of item strings and the whole life of a pull-down menu on a headless
 * machine. Each menu test places a title, plays a scripted mouse or key sequence, and lets one
 * PollMenu call run the pull-down from press to release. Choose lets that call finish and returns
 * the item number, while OpenAndHold cuts it off so that the open menu can be examined pixel by
 * pixel. Rows are 11 pixels high, and separators count as items both in the numbering and in the
 * geometry.
 */
#include <string>
#include <vector>

#include "toolkit_fixture.h"

#include "golden.h"
#include "toolkit/item_list.h"
#include "toolkit/menus.h"

namespace {

using platform::InputScript;

const char* const kFileItems =
    "New Model|Load Model...|Save Model|Save Model As...|-|Revert To Saved|-|Exit to OS|";

// An item string and the pieces expected from it; expected[0] is compared with TempItems[1],
// because the toolkit counts from 1.
struct SplitCase {
    std::string items;
    std::vector<std::string> expected;
};

struct SplitTest : ToolkitTest, ::testing::WithParamInterface<SplitCase> {};

// Text after the last bar is dropped, leading spaces go, and two bars in a row give an empty item.
// The second loop makes sure that slots up to 20 hold nothing left over from a longer list.
TEST_P(SplitTest, ItemsEndWithABar) {
    const SplitCase& c = GetParam();
    int n = toolkit::SplitItems(tk, c.items);
    ASSERT_EQ(n, int(c.expected.size()));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(tk.TempItems[i], c.expected[i - 1]);
    for (int i = n + 1; i <= 20; ++i) EXPECT_EQ(tk.TempItems[i], "");
}

// Numbered(3) gives "1|2|3|". With 25 items the suite below expects the split to stop at 20.
std::string Numbered(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += std::to_string(i) + "|";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Strings, SplitTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"no bar", {}},
                      SplitCase{"  a|b c||-|tail  ", {"a", "b c", "", "-"}},
                      SplitCase{"_Off|.On|", {"_Off", ".On"}},
                      SplitCase{Numbered(25), {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                               "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}}));

// The screen is filled with colour 7 before the first title is drawn, so a 7 in the pixel checks
// means background that the menu did not touch.
struct MenuTest : ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        toolkit::FillRect(tk, 0, 0, 639, 479, 7);
        Place(1, 20, 100, "File", kFileItems);
    }
    void Place(int index, int top, int left, const char* title, const std::string& items) {
        toolkit::MenuRec& m = tk.Menus[index];
        m.top = int16_t(top);
        m.left = int16_t(left);
        m.title.Set(title);
        m.items.Set(items);
        toolkit::DrawMenuTitle(tk, index);
    }
    // The row of item i of a pull-down opened below a title at `top`.
    static int RowY(int top, int i) { return top + 12 + 11 * (i - 1) + 7; }
    // Presses on the title, drags to x, y and releases there. The result is the number of the item
    // under the release, or 0 when nothing was chosen.
    int Choose(int index, int x, int y) {
        const toolkit::MenuRec& m = tk.Menus[index];
        InputScript s;
        s.Move(m.left + 5, m.top + 5).Press().Wait(3).Move(x, y).Wait(3).Release().Wait();
        machine.Play(s);
        toolkit::PollMenu(tk, index);
        return tk.WidgetResult;
    }
    // Holds the button past the end of the script, so that the pull-down
    // stays on the screen to be looked at.
    void OpenAndHold(int index, int x, int y) {
        // PollMenu does not return while the button is down, so the script runs out inside it and
        // the exception leaves the pull-down undrawn-over in the frame.
        const toolkit::MenuRec& m = tk.Menus[index];
        machine.SetGraceTicks(2);
        machine.Play(InputScript().Move(m.left + 5, m.top + 5).Press().Wait(3).Move(x, y).Wait(3));
        EXPECT_THROW(toolkit::PollMenu(tk, index), platform::ScriptExhausted);
    }
};

TEST_F(MenuTest, ChoosingAnItemReportsItsNumberAndRestoresTheScreen) {
    auto before = Frame();
    EXPECT_EQ(Choose(1, 150, RowY(20, 3)), 3);
    EXPECT_EQ(Frame(), before);
    EXPECT_EQ(tk.Menus[1].items.Trimmed(), kFileItems);
    // Column 101 is just inside the left edge at 100; the next test releases at 99 and gets
    // nothing.
    EXPECT_EQ(Choose(1, 101, RowY(20, 8)), 8);
}

TEST_F(MenuTest, ReleaseOverSeparatorOutsideOrTitleReportsNothing) {
    // In order: the two separators, right of the menu (which ends at 254), below its bottom edge
    // at 124, on the title, and one pixel left of the menu.
    struct { int x, y; } points[] = {{150, RowY(20, 5)}, {150, RowY(20, 7)}, {300, RowY(20, 2)},
                                     {150, 20 + 12 + 92 + 3}, {110, 25}, {99, RowY(20, 2)}};
    for (auto p : points) EXPECT_EQ(Choose(1, p.x, p.y), 0) << p.x << "," << p.y;
}

TEST_F(MenuTest, PullDownGeometryShadowAndHighlight) {
    OpenAndHold(1, 150, RowY(20, 3));
    // 8 items, the longest of 16 characters: 154 x 92 below the title.
    int t = 32, l = 100, w = 154, h = 92;
    // The width is 8 pixels a character plus 26, 16 * 8 + 26 = 154, and the height 11 a row plus
    // 4, 8 * 11 + 4 = 92.
    EXPECT_EQ(tk.OpenMenuTop, t);
    EXPECT_EQ(tk.OpenMenuWidth, w);
    EXPECT_EQ(Px(l, t), 11);
    EXPECT_EQ(Px(l + w, t + h), 8);
    EXPECT_EQ(Px(l + w + 1, t + 5), 0);      // shadow right
    EXPECT_EQ(Px(l + 5, t + h + 1), 0);      // and below
    EXPECT_EQ(Px(l + w + 2, t + 5), 7);
    EXPECT_EQ(Px(l + 5, t + h + 2), 7);
    // The title is pressed in; item 3 is highlighted and white on blue.
    EXPECT_EQ(Px(100, 20), 8);
    int y = t + 22;
    // y is 32 + 22 = 54 for item 3, so the two highlight corners are tested at rows 56 and 67.
    EXPECT_EQ(Px(l + 2, y + 2), 1);
    EXPECT_EQ(Px(l + w - 2, y + 13), 1);
    EXPECT_GT(Count(l + 14, y + 4, l + w - 3, y + 11, 15), 0);
    EXPECT_EQ(Px(l + 5, y - 5), 3);  // item 2 is not
    // Separators are etched lines across the whole width.
    y = t + 44;
    EXPECT_EQ(Px(l + 1, y + 7), 8);
    EXPECT_EQ(Px(l + w - 1, y + 8), 11);
}

TEST_F(MenuTest, TrackingMovesTheHighlightAndDropsItOverSeparators) {
    Place(1, 20, 100, "File", kFileItems);
    machine.SetGraceTicks(2);
    machine.Play(InputScript()
                     .Move(105, 25).Press().Wait(3)
                     .Move(150, RowY(20, 2)).Wait(3)
                     .Move(150, RowY(20, 4)).Wait(3)
                     .Move(150, RowY(20, 5)).Wait(3));
    EXPECT_THROW(toolkit::PollMenu(tk, 1), platform::ScriptExhausted);
    // Colour 1 is the highlight. None may remain between rows 34 and 120: items 2 and 4 must have
    // been put back, and item 5, a separator, must not light up.
    EXPECT_EQ(Count(102, 32 + 2, 252, 32 + 11 * 8, 1), 0);
}

TEST_F(MenuTest, EscapeClosesWithoutAChoiceAndSwallowsTheRelease) {
    Place(2, 50, 300, "Options", "_Snap|Close|");
    auto before = Frame();
    machine.Play(InputScript()
                     .Move(305, 55).Press().Wait(3)
                     .Move(350, RowY(50, 1)).Wait(3)
                     .Key(27).Wait(5)
                     .Release().Wait());
    toolkit::PollMenu(tk, 2);
    // Escape comes while the pointer is on the check item _Snap, so the unchanged item string also
    // shows that closing this way toggles nothing. PollMenu returns only after the release, which
    // keeps the held button from reaching another widget.
    EXPECT_EQ(tk.WidgetResult, 0);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), "_Snap|Close|");
    EXPECT_EQ(Frame(), before);
    EXPECT_FALSE(machine.KeyWaiting());
}

TEST_F(MenuTest, OpeningEffectPresentsAboutTwentyThousandOverWidthFrames) {
    int64_t presents = machine.Presents(), ticks = machine.Ticks();
    Choose(1, 150, RowY(20, 3));
    // Outside the effect there is one present per tick, so subtracting the ticks leaves the frames
    // of the effect. For a menu 154 wide that is 20000 / 154 = 129.9, rounded to 130.
    EXPECT_EQ((machine.Presents() - presents) - (machine.Ticks() - ticks), 130);
}

TEST_F(MenuTest, CheckItemsToggleInTheItemString) {
    Place(2, 50, 300, "Options", "_Snap|.Perform clone kill|-|Close|");
    // Choosing an item that starts with an underscore or a dot swaps the one mark for the other in
    // the stored string; plain items such as Close leave it alone.
    EXPECT_EQ(Choose(2, 350, RowY(50, 2)), 2);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), "_Snap|_Perform clone kill|-|Close|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 2)), 2);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), "_Snap|.Perform clone kill|-|Close|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 1)), 1);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), ".Snap|.Perform clone kill|-|Close|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 4)), 4);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), ".Snap|.Perform clone kill|-|Close|");
}

TEST_F(MenuTest, DisabledItemsAreGreyNeverLitAndNeverChosen) {
    // The leading tilde disables an item. It still takes up a row, so Redo is item 2.
    Place(2, 50, 300, "Edit", "~Undo|Redo Add Face|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 1)), 0);
    EXPECT_EQ(Choose(2, 350, RowY(50, 2)), 2);
    OpenAndHold(2, 350, RowY(50, 1));
    int y = tk.OpenMenuTop + 2;
    EXPECT_EQ(Count(302, y, 300 + tk.OpenMenuWidth - 2, y + 11, 1), 0) << "not highlighted";
    EXPECT_GT(Count(314, y + 1, 300 + tk.OpenMenuWidth - 3, y + 10, 8), 0) << "its text is grey";
    EXPECT_EQ(Count(314, y + 1, 300 + tk.OpenMenuWidth - 3, y + 10, 0), 0) << "and not black";
}

TEST_F(MenuTest, DuplicateTextsToggleTheFirstWholeItem) {
    Place(2, 50, 300, "Opt", "_A|X_A|_A|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 3)), 3);
    // The chosen item is looked up by its text, so item 3 is reported but the mark changes on item
    // 1, which reads the same.
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), ".A|X_A|_A|");
    // Text that only ends another item is not that item.
    Place(2, 50, 300, "Opt", "X_A|_A|");
    EXPECT_EQ(Choose(2, 350, RowY(50, 2)), 2);
    EXPECT_EQ(tk.Menus[2].items.Trimmed(), "X_A|.A|");
}

TEST_F(MenuTest, ATitleAtTheRightEdgeOpensShiftedLeft) {
    Place(3, 2, 600, "Help", "Contents...|About ZEPT...|");
    OpenAndHold(3, 560, 30);
    int w = 8 * 13 + 26;
    // Opened at 600 the menu would end at 730. It moves left to 508 instead, so that its edge
    // falls on 638 and the shadow on 639, the last column.
    EXPECT_EQ(tk.OpenMenuLeft + w, 638);
    EXPECT_EQ(Px(638, 30), 8);   // right edge
    EXPECT_EQ(Px(639, 30), 0);   // shadow
}

TEST_F(MenuTest, ANearTheBottomMenuOpensAboveItsShadowLimit) {
    Place(3, 460, 100, "Low", "One|Two|");
    OpenAndHold(3, 120, 470);
    // Below the title it would reach 460 + 12 + 26 = 498. It is moved up to 452, which ends it at
    // 478 and leaves row 479 for the shadow.
    EXPECT_EQ(tk.OpenMenuTop + 11 * 2 + 4, 478);
}

TEST_F(MenuTest, AnEmptyMenuOpensFourPixelsHighWithoutTheEffect) {
    Place(4, 100, 100, "Empty", "");
    int64_t presents = machine.Presents(), ticks = machine.Ticks();
    EXPECT_EQ(Choose(4, 110, 114), 0);
    // With no items there are no extra presents beyond the one per tick.
    EXPECT_EQ(machine.Presents() - presents, machine.Ticks() - ticks);

    OpenAndHold(4, 110, 114);
    // No rows and no text leave only the fixed parts, 26 wide and 4 high: from 100, 112 to 126,
    // 116.
    EXPECT_EQ(Px(100, 112), 11);
    EXPECT_EQ(Px(126, 116), 8);
    EXPECT_EQ(Px(110, 117), 0);   // shadow right under it
    EXPECT_EQ(Px(110, 118), 7);
}

TEST_F(MenuTest, OpenMenuWithCheckItems) {
    // The greys the editor sets at start-up.
    toolkit::SetPaletteEntry(tk, 3, 30, 30, 30);
    toolkit::SetPaletteEntry(tk, 11, 37, 37, 37);
    // Colours 3 and 11 are the face and the light edge of the pull-down, so the golden picture
    // depends on the two entries set above.
    Place(1, 2, 20, "Options", "Spin 360 Degrees|.Perform clone kill|_Close the ends|-|Reset|");
    OpenAndHold(1, 60, RowY(2, 2));
    EXPECT_TRUE(ScreenMatchesGolden(machine, "menu_open"));
}

}  // namespace
