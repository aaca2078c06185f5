/*
 * Plays scripted mouse and key input into a drop-down list and checks the result, the selection
 * and the pixels left on the screen. A test places list 1, which also draws it closed; Choose or
 * OpenAndHold then reads the pressed button into the shared mouse state and calls PollDropList,
 * which runs until the button is released or the script ends. Comparing whole frames shows whether
 * the pull-down gave back what it covered.
 */
#include <string>
#include <vector>

#include "toolkit_fixture.h"

#include "toolkit/drop_lists.h"

namespace {

using platform::InputScript;

// The dash is a separator: it cannot be chosen but counts as item 3, so Z axis is item 4.
const char* const kSpinItems = "X axis|Y axis|-|Z axis|";

struct DropListTest : ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        // A patterned background shows any pixel the pull-down leaves behind.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) toolkit::SetPixel(tk, x, y, (x / 7 + y / 5) % 16);
        Place(100, 200, 120, kSpinItems, 1);
    }
    void Place(int top, int left, int width, const std::string& items, int selected) {
        toolkit::DropListRec& d = tk.DropLists[1];
        d.top = int16_t(top);
        d.left = int16_t(left);
        d.width = int16_t(width);
        d.items.Set(items);
        d.selected = int16_t(selected);
        toolkit::DrawDropList(tk, 1);
    }
    const toolkit::DropListRec& D() { return tk.DropLists[1]; }
    int ArrowX() { return D().left + D().width - 7; }
    int ArrowY() { return D().top + 7; }
    // The middle of item i of a pull-down whose top is t.
    static int ItemY(int t, int i) { return t + 11 * (i - 1) + 7; }
    int Choose(int x, int y) {
        machine.Play(InputScript().Move(ArrowX(), ArrowY()).Press().Wait(2).Move(x, y).Wait(2).Release().Wait());
        // The poll acts on the shared mouse state, so the press must be read before it is called.
        ReadMouse();
        toolkit::PollDropList(tk, 1);
        return tk.WidgetResult;
    }
    void ReadMouse() { toolkit::ReadMouse(tk); }
    // Opens the pull-down, moves to (x, y) and keeps the button held past the
    // end of the script, so the open pull-down can be looked at.
    void OpenAndHold(int x, int y) {
        machine.SetGraceTicks(2);
        machine.Play(InputScript().Move(ArrowX(), ArrowY()).Press().Wait(2).Move(x, y).Wait(2));
        ReadMouse();
        // The exception leaves the poll before it can restore the screen, so the open pull-down
        // stays painted.
        EXPECT_THROW(toolkit::PollDropList(tk, 1), platform::ScriptExhausted);
    }
    // Gives the frame expected after a choice: draws the box closed with that item, copies the
    // screen, then puts back both the old selection and the old pixels so the test goes on
    // unchanged.
    std::vector<uint8_t> ClosedWith(int selected) {
        auto now = Frame();
        int16_t old = D().selected;
        tk.DropLists[1].selected = int16_t(selected);
        toolkit::DrawDropList(tk, 1);
        auto closed = Frame();
        tk.DropLists[1].selected = old;
        std::copy(now.begin(), now.end(), machine.Frame());
        return closed;
    }
};

TEST_F(DropListTest, ItemsAreCountedFromTheStartOfTheString) {
    // Numbers 0 and 5 lie outside the list of four and give an empty text, as does a text with no
    // bar to end it. Empty items still count: in a||c| item 2 is empty.
    struct {
        const char* items;
        int number;
        const char* text;
    } cases[] = {{kSpinItems, 1, "X axis"}, {kSpinItems, 4, "Z axis"}, {kSpinItems, 5, ""}, {kSpinItems, 0, ""},
                 {"  Drive C|Drive H|  ", 2, "Drive H"}, {"no bar", 1, ""}, {"a||c|", 2, ""}};
    for (const auto& c : cases) {
        toolkit::DropListRec d;
        d.items.Set(c.items);
        EXPECT_EQ(toolkit::DropListItem(d, c.number), c.text) << c.items << " " << c.number;
    }
}

TEST_F(DropListTest, ClosedBoxShowsTheSelectedItemAndTheArrowBox) {
    EXPECT_EQ(Px(200, 100), 8);   // pressed in: dark top left
    EXPECT_EQ(Px(320, 115), 11);  // light bottom right
    EXPECT_EQ(Px(201, 101), 7);
    EXPECT_GT(Count(203, 104, 250, 111, 0), 0);
    EXPECT_EQ(Px(306, 101), 11);  // the raised arrow box
    EXPECT_EQ(Px(319, 114), 8);
    EXPECT_GT(Count(307, 102, 318, 113, 0), 0);
    // A text wider than the box stays inside it.
    auto before = Frame();
    Place(100, 200, 40, "A very long item text|", 1);
    auto after = Frame();
    // The new box ends at column 240; what lies right of it, part of the wider box drawn before,
    // must be untouched.
    for (int y = 99; y <= 116; ++y)
        for (int x = 241; x <= 260; ++x) EXPECT_EQ(after[y * 640 + x], before[y * 640 + x]);
}

TEST_F(DropListTest, ChoosingAnItemReportsItAndRestoresTheScreen) {
    auto expected = ClosedWith(4);
    EXPECT_EQ(Choose(250, ItemY(116, 4)), 1);
    EXPECT_EQ(D().selected, 4);
    EXPECT_TRUE(Frame() == expected);

    // Items wider than the pull-down leave nothing behind beside it.
    Place(100, 200, 60, "A long first item|A long second item|", 1);
    expected = ClosedWith(2);
    EXPECT_EQ(Choose(230, ItemY(116, 2)), 1);
    EXPECT_TRUE(Frame() == expected);
}

TEST_F(DropListTest, ReleasesThatChooseNothingKeepTheSelection) {
    auto before = Frame();
    struct {
        int x, y;
    } points[] = {{250, ItemY(116, 3)},  // the separator
                  {250, ItemY(116, 1)},  // the item already selected
                  {330, ItemY(116, 2)},  // right of the pull-down
                  {250, 400},            // below it
                  {250, 116 + 3}};       // its top border
    for (auto p : points) {
        EXPECT_EQ(Choose(p.x, p.y), 0) << p.x << "," << p.y;
        EXPECT_EQ(D().selected, 1);
        EXPECT_TRUE(Frame() == before);
    }
}

TEST_F(DropListTest, EscapeClosesWithoutAChoiceAndSwallowsTheRelease) {
    auto before = Frame();
    machine.Play(InputScript()
                     .Move(ArrowX(), ArrowY()).Press().Wait(2)
                     .Move(250, ItemY(116, 4)).Wait(2)
                     .Key(27).Wait(4)
                     .Release().Wait());
    ReadMouse();
    // The key closes the pull-down while the button is still down. The poll must wait for the
    // release, or the held button would act on whatever lies beneath.
    toolkit::PollDropList(tk, 1);
    EXPECT_EQ(tk.WidgetResult, 0);
    EXPECT_EQ(D().selected, 1);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_TRUE(Frame() == before);
}

TEST_F(DropListTest, APressBesideTheArrowBoxDoesNotOpen) {
    auto before = Frame();
    machine.Play(InputScript().Move(250, ArrowY()).Press());
    ReadMouse();
    toolkit::PollDropList(tk, 1);
    EXPECT_EQ(tk.WidgetResult, 0);
    EXPECT_TRUE(Frame() == before);
}

TEST_F(DropListTest, OpenPullDownHighlightsTheItemUnderThePointer) {
    OpenAndHold(250, ItemY(116, 2));
    // Four rows of 11 and 4 for the borders give 48. Item i covers rows t + 11 * (i - 1) + 3 to +
    // 13, so item 2 is highlighted from t + 14 to t + 24.
    int t = 116, l = 200, w = 120, h = 11 * 4 + 4;
    EXPECT_EQ(Px(l, t), 8);
    EXPECT_EQ(Px(l + w, t + h), 8);
    EXPECT_EQ(Px(l + 1, t + 1), 7);
    EXPECT_EQ(Px(l + 2, t + 12), 7);         // item 1 plain
    EXPECT_EQ(Px(l + 2, t + 11 + 3), 1);     // item 2 highlighted
    EXPECT_EQ(Px(l + w - 2, t + 11 + 13), 1);
    EXPECT_GT(Count(l + 2, t + 15, l + 60, t + 22, 15), 0);
    EXPECT_EQ(Px(l + 5, t + 22 + 7), 8);     // separator
    EXPECT_EQ(Px(l + 5, t + 22 + 8), 11);
    EXPECT_EQ(Px(306, 101), 8);              // the arrow box is pressed in
}

TEST_F(DropListTest, NearTheScreenEdgesThePullDownOpensUpwardAndLeftward) {
    Place(460, 540, 100, kSpinItems, 2);
    int h = 11 * 4 + 4;
    OpenAndHold(600, 479 - h + 7);
    // Placed below the box, the pull-down would run down to row 524 and right to column 640. It is
    // moved to end at row 479 and column 639, giving a top of 431 and a left of 539.
    int t = 479 - h, l = 639 - 100;
    EXPECT_EQ(Px(l, t), 8);
    EXPECT_EQ(Px(639, 479), 8);
    EXPECT_EQ(Px(l + 2, t + 3), 1);  // item 1 under the pointer
}

TEST_F(DropListTest, UpwardPullDownChoosesAndRestores) {
    Place(460, 300, 100, kSpinItems, 2);
    auto expected = ClosedWith(1);
    EXPECT_EQ(Choose(350, ItemY(479 - 48, 1)), 1);
    EXPECT_EQ(D().selected, 1);
    EXPECT_TRUE(Frame() == expected);
}

TEST_F(DropListTest, OnlyTheFirstTwentyItemsOpen) {
    std::string items;
    for (int i = 1; i <= 25; ++i) items += "Entry " + std::to_string(i) + "|";
    Place(20, 200, 120, items, 1);
    auto expected = ClosedWith(20);
    EXPECT_EQ(Choose(250, ItemY(36, 20)), 1);
    EXPECT_EQ(D().selected, 20);
    EXPECT_TRUE(Frame() == expected);
    // The pull-down holds 20 rows and ends at 36 + 20 * 11 + 4 = 260. Item 21 would be at 263, so
    // the release falls below it and chooses nothing.
    EXPECT_EQ(Choose(250, ItemY(36, 21)), 0);
}

}  // namespace
