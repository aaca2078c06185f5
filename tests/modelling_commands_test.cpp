// The modelling page and the selection commands driven through the real
// screen: the tab, the button, the dialog's fields, Ok; each command one
// step that Undo takes back to the same bytes.
#include "editor/edit/modelling_commands.h"

#include <functional>
#include <string>
#include <vector>

#include "editor/app/editor_main.h"
#include "editor/app/key_table.h"
#include "editor/edit/history.h"
#include "editor/edit/operation_dialog.h"
#include "editor/model/model_file.h"
#include "editor/screen/message_box.h"
#include "editor/views/iso_view.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/side_panels.h"
#include "toolkit/tool_tip.h"
#include "view_fixture.h"
#include "golden.h"

using platform::InputScript;

namespace {

// Screen pixels: a point on the modelling tab, and the column in which the page's icons stand.
constexpr int kTabX = 170, kTabY = 246, kIconX = 18;
constexpr int kExtrude = editor::kExtrudeIcon, kAddBox = editor::kAddBoxIcon, kInset = editor::kInsetIcon,
              kScale = editor::kScaleIcon, kMirror = editor::kMirrorIcon, kMove = editor::kMoveSelectionIcon;
// Icons stand 30 pixels apart, the first clicked at 263 + 12 = 275 and the next at 305. This needs
// the button numbers to run on from kExtrude in the order of the page.
int IconY(int button) { return 263 + 30 * (button - kExtrude) + 12; }

// The dialog's places, as it lays them out: rows of 17 pixels under the
// title, the check box after the fields and lists, Ok beside Cancel.
struct DialogPlaces {
    // A change to the dialog's layout has to be repeated here, as the clicks go to these pixels.
    // With two rows the height is 15 + 34 + 38 = 87, the rows are clicked at top + 22 and top +
    // 39, and Ok at top + 61.
    int top = 0, left = 0, height = 0;
    explicit DialogPlaces(int rows) : height(15 + 17 * rows + 38) {
        int16_t t = 0, l = 0;
        editor::CentreBox(height, 245, t, l);
        top = t;
        left = l;
    }
    int RowY(int row) const { return top + 15 + 17 * row + 7; }
    int FieldX() const { return left + 152 + 91 - 4; }
    int OkX() const { return left + 132 + 26; }
    int OkY() const { return top + height - 33 + 7; }
};

// What the user does in a dialog of `rows` rows.
struct Steps {
    // The size of this list also places the rows below it, so a dialog with lists or a check box
    // needs an entry for each field, "" included. Scale passes {"1/2", "3", ""} to put its list on
    // row 3.
    std::vector<std::string> fields{};  // typed over row i's field; "" keeps it
    std::vector<int> items{};           // chosen in the lists after the fields; 0 keeps the first
    bool check = false;
};

// Appends the steps and the click on Ok.
InputScript& Dialog(InputScript& s, int rows, const Steps& steps) {
    // rows has to be the dialog's full number of rows, fields, lists and check box together: the
    // height follows from it, and with it the centred top that each click is measured from.
    const DialogPlaces d(rows);
    s.Wait(3);
    for (size_t i = 0; i < steps.fields.size(); ++i) {
        // An untouched field keeps the value the dialog opened with, which is how the cases test
        // defaults.
        if (steps.fields[i].empty()) continue;
        // The field takes one key a pass: wait until it has them all.
        s.Click(d.FieldX(), d.RowY(int(i))).Wait(2).Keys(std::string(14, '\b')).Keys(steps.fields[i]).Key(13);
        // 14 backspaces, the text and Enter, with two passes to spare: "10" waits 14 + 2 + 3 = 19.
        // Clicking on earlier would leave keys still queued.
        s.Wait(int(14 + steps.fields[i].size() + 3));
    }
    for (size_t i = 0; i < steps.items.size(); ++i) {
        // 0 and 1 both mean the first item, which is already chosen.
        if (steps.items[i] <= 1) continue;
        const int row = int(steps.fields.size() + i);
        // The list is worked by a drag: press on its arrow, move down to the item, release. Items
        // are 11 pixels apart, so item 2 lies at arrowY + 31.
        const int arrowX = d.left + 152 + 91 - 7, arrowY = d.RowY(row);
        s.Move(arrowX, arrowY).Press().Wait(3).Move(arrowX - 20, arrowY + 15 + 11 * (steps.items[i] - 1) + 5).Wait(3)
            .Release().Wait(3);
    }
    if (steps.check) s.Click(d.left + 9, d.RowY(int(steps.fields.size() + steps.items.size()))).Wait(2);
    s.Click(d.OkX(), d.OkY()).Wait(3);
    return s;
}

using Corner = std::array<int, 3>;

// Opens the modelling page once in SetUp, so that tests can click its icons at once. Panel feeds a
// script to DispatchTools, and a dialog still open when the script runs out ends in
// ScriptExhausted, which some tests expect.
struct ModellingTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        editor::BuildTrigTable(ed);
        // The value for a model without unsaved changes; an operation is expected to make it 1,
        // and Undo or a refusal to leave -1.
        ed.model.ModelModified = -1;
        LoadButtonImages();
        // The images must be loaded before this, or the buttons would be drawn without them.
        editor::RepaintMainScreen(ed);
        Panel(InputScript().Click(kTabX, kTabY));
    }
    void Panel(const InputScript& s) { RunPasses(s, [&] { editor::DispatchTools(ed); }, 40); }
    std::string Bytes() { return editor::ModelFileBytes(ed, editor::kModelBinary); }
    Corner At(int f, int k) const {
        const editor::CornerRec& c = ed.model.FaceCorners[f][k];
        return {c.x, c.y, c.z};
    }
    // The smallest and largest coordinates of the model's corners.
    std::pair<Corner, Corner> Bounds() const {
        // Starts from the opposite ends of the range, so the first corner replaces both. Without
        // faces lo stays above hi.
        Corner lo{32767, 32767, 32767}, hi{-32768, -32768, -32768};
        for (int f = 1; f <= ed.model.FaceCount; ++f)
            for (int k = 1; k <= 4; ++k)
                for (int a = 0; a < 3; ++a) {
                    lo[size_t(a)] = std::min(lo[size_t(a)], At(f, k)[size_t(a)]);
                    hi[size_t(a)] = std::max(hi[size_t(a)], At(f, k)[size_t(a)]);
                }
        return {lo, hi};
    }
};

InputScript ClickIcon(int button) { return InputScript().Click(kIconX, IconY(button)); }

struct OperationCase {
    const char* name;
    // rows is the height handed to DialogPlaces: two for Extrude, a depth and a check box; four
    // for Scale, three fields and a list.
    int button, rows;
    Steps steps;
    const char* step;  // the name Undo gives
    // Expected counts afterwards, the starting square included. Extrude gives the moved face and
    // four sides, 5, or 6 when the check box keeps the old face; Add Box gives 1 + 6 = 7 with the
    // six new ones selected.
    int faces, selected;
    // Runs before Undo. Bounds takes in the starting square as well: the default cube spans 15 to
    // 25 by 16 to 26, yet the smallest x and y are 0.
    std::function<void(ModellingTest&)> check;
};

// A 10 x 10 square in the front view from (0, 0) to (10, 10), selected.
const OperationCase kOperations[] = {
    {"ExtrudeKeepingTheFaceMakesAClosedBox", kExtrude, 2, {{"10"}, {}, true}, "Extrude Selection", 6, 1,
     [](ModellingTest& t) { EXPECT_EQ(t.Bounds(), std::make_pair(Corner{0, 0, 0}, Corner{10, 10, 10})); }},
    {"ExtrudeByTheGridSizeMovesTheFace", kExtrude, 2, {}, "Extrude Selection", 5, 1,
     [](ModellingTest& t) { EXPECT_EQ(t.At(1, 1)[2], 10) << "the default depth is the grid size"; }},
    {"ExtrudeBackwards", kExtrude, 2, {{"-3"}}, "Extrude Selection", 5, 1,
     [](ModellingTest& t) { EXPECT_EQ(t.At(1, 1)[2], -3); }},
    {"AddBoxOfTypedCorners", kAddBox, 6, {{"0", "0", "0", "4", "5", "-6"}}, "Add Box", 7, 6,
     [](ModellingTest& t) { EXPECT_EQ(t.Bounds(), std::make_pair(Corner{0, 0, -6}, Corner{10, 10, 0})); }},
    {"AddBoxByDefaultIsAGridStepCube", kAddBox, 6, {}, "Add Box", 7, 6,
     [](ModellingTest& t) {
         // A cube of 10 around the view's centre grid point, (20, 21)
         // at offsets 0, and depth 0.
         EXPECT_EQ(t.Bounds(), std::make_pair(Corner{0, 0, -5}, Corner{25, 26, 5}));
     }},
    {"InsetByTwoLeavesASixBySixInnerFace", kInset, 1, {{"2"}}, "Inset Face", 5, 1,
     [](ModellingTest& t) {
         // Face 1 itself shrinks to the inner face and stays selected; the four frame faces are
         // added after it. 10 - 2 * 2 leaves a side of 6, from 2 to 8.
         EXPECT_EQ(t.ed.model.SelectedFaces[1], 1);
         EXPECT_EQ(t.At(1, 1), (Corner{2, 2, 0}));
         EXPECT_EQ(t.At(1, 3), (Corner{8, 8, 0}));
     }},
    {"ScaleHalfAcrossAndThreeDownAboutTheOrigin", kScale, 4, {{"1/2", "3", ""}, {2}}, "Scale Selection", 1, 1,
     [](ModellingTest& t) { EXPECT_EQ(t.Bounds(), std::make_pair(Corner{0, 0, 0}, Corner{5, 30, 0})); }},
    {"MirrorAcrossTheVerticalAxisThroughTheOrigin", kMirror, 2, {{}, {2, 2}}, "Mirror Selection", 2, 1,
     [](ModellingTest& t) {
         // The copy is face 2 and takes over the selection. Its x runs from 0 to -10 while the
         // original stays, so the bounds cover both.
         EXPECT_EQ(t.ed.model.SelectedFaces[1], 2);
         EXPECT_EQ(t.Bounds(), std::make_pair(Corner{-10, 0, 0}, Corner{10, 10, 0}));
     }},
    {"MoveByATypedOffset", kMove, 3, {{"3", "-2", "5"}}, "Move Selection", 1, 1,
     [](ModellingTest& t) { EXPECT_EQ(t.Bounds(), std::make_pair(Corner{3, -2, 5}, Corner{13, 8, 5})); }},
};

struct ModellingOperationTest : ModellingTest, ::testing::WithParamInterface<OperationCase> {};

TEST_P(ModellingOperationTest, RunsFromItsButtonAsOneStepThatUndoTakesBack) {
    const OperationCase& c = GetParam();
    AddRect(0, 0, 10, 10);
    Select({1});
    const std::string before = Bytes();
    InputScript s = ClickIcon(c.button);
    Panel(Dialog(s, c.rows, c.steps));
    ASSERT_EQ(ed.model.FaceCount, c.faces);
    EXPECT_EQ(ed.model.SelectionCount, c.selected);
    EXPECT_EQ(ed.model.ModelModified, 1);
    c.check(*this);
    // Compares the screen with itself after the title bar is drawn anew: the two are equal only if
    // the operation had already shown the new count. The mouse is hidden meanwhile to keep the
    // pointer out of the drawing.
    const std::vector<uint8_t> shown = Frame();
    toolkit::HideMouse(ed);
    editor::DrawTitleBar(ed);
    toolkit::ShowMouse(ed);
    EXPECT_EQ(Frame(), shown) << "the title bar shows the new face count";
    EXPECT_EQ(editor::UndoName(ed), c.step);
    ASSERT_EQ(ed.history.HistorySteps.size(), 1u);
    // Bytes covers the faces and layers; the selection and the unsaved mark are compared on their
    // own.
    editor::Undo(ed);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Selection(), std::vector<int>{1});
    EXPECT_EQ(ed.model.ModelModified, -1);
}

// The case names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modelling, ModellingOperationTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The dialog while it waits, with its field, its check box and Ok.
TEST_F(ModellingTest, TheExtrudeDialog) {
    AddRect(0, 0, 10, 10);
    Select({1});
    editor::RepaintMainScreen(ed);
    // The script stops with the dialog open, so the exception is the expected end and the screen
    // still shows the dialog. The mouse is parked at a fixed spot because the pointer is part of
    // the picture.
    EXPECT_THROW(Panel(ClickIcon(kExtrude).Wait(3).Move(330, 330).Wait(2)), platform::ScriptExhausted);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "extrude_dialog"));
}

// Each refusal changes nothing, records nothing and is told in a message
// box, which takes the Enter at the end of the script.
struct RefusalCase {
    const char* name;
    // With 0 rows no dialog is driven and only the Enter follows the click. Add Box needs no
    // selection, so its cases have six rows though select is false.
    int button, rows;
    bool select;
    Steps steps;  // with select false: no dialog opens
    std::function<void(ModellingTest&)> setUp;
};

// The values sit just past a limit: an inset of 5 leaves 10 - 2 * 5 = 0, a move by 32767 takes x =
// 10 to 32777, mirroring -32768 gives 32768, and a limit of 1 + 5 faces is one short of the 7 a
// box needs.
const RefusalCase kRefusals[] = {
    {"ExtrudeWithoutASelection", kExtrude, 0, false, {}, nullptr},
    {"InsetWithoutASelection", kInset, 0, false, {}, nullptr},
    {"ScaleWithoutASelection", kScale, 0, false, {}, nullptr},
    {"MirrorWithoutASelection", kMirror, 0, false, {}, nullptr},
    {"MoveWithoutASelection", kMove, 0, false, {}, nullptr},
    {"ExtrudeByNothing", kExtrude, 2, true, {{"0"}}, nullptr},
    {"InsetByHalfTheSide", kInset, 1, true, {{"5"}}, nullptr},
    {"InsetOfALine", kInset, 1, true, {{"1"}},
     [](ModellingTest& t) { t.ed.model.FaceCorners[1][3] = t.ed.model.FaceCorners[1][2]; }},
    {"ScaleByZero", kScale, 4, true, {{"0"}}, nullptr},
    {"MoveOutOfRange", kMove, 3, true, {{"32767"}}, nullptr},
    {"MirrorOutOfRange", kMirror, 2, true, {{}, {2, 2}},
     [](ModellingTest& t) { t.ed.model.FaceCorners[1][1].x = -32768; }},
    {"FlatBox", kAddBox, 6, false, {{"0", "0", "0", "0", "5", "5"}}, nullptr},
    {"BoxWithoutRoom", kAddBox, 6, false, {},
     [](ModellingTest& t) { t.ed.model.FaceLimit = int16_t(t.ed.model.FaceCount + 5); }},
};

struct ModellingRefusalTest : ModellingTest, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModellingRefusalTest, ChangesNothingAndTellsWhy) {
    const RefusalCase& c = GetParam();
    AddRect(0, 0, 10, 10);
    if (c.select) Select({1});
    // Before the bytes are taken, so that what a case prepares does not count as a change.
    if (c.setUp) c.setUp(*this);
    const std::string before = Bytes();
    InputScript s = ClickIcon(c.button);
    if (c.rows > 0) Dialog(s, c.rows, c.steps);
    Panel(s.Wait(3).Key(13).Wait(3));
    // Nothing else in the script is left to use the Enter, so a key still waiting would mean that
    // no box opened.
    EXPECT_FALSE(machine.KeyWaiting()) << "a message box took the Enter";
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(ed.history.HistorySteps.empty());
    EXPECT_EQ(ed.model.ModelModified, -1);
}

INSTANTIATE_TEST_SUITE_P(Modelling, ModellingRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModellingTest, EscapeAndCancelCloseTheDialogAndAFieldThatIsNoNumberKeepsItOpen) {
    AddRect(0, 0, 10, 10);
    Select({1});
    const std::string before = Bytes();
    Panel(ClickIcon(kExtrude).Wait(3).Key(27).Wait(3));
    const DialogPlaces d(2);
    // Cancel stands on the same line as Ok. The Move dialog has three rows, so its height comes
    // from a DialogPlaces of three; d lends only the left edge, and the width is 245 for both.
    Panel(ClickIcon(kMove).Wait(3).Click(d.left + 187 + 26, DialogPlaces(3).OkY()).Wait(3));
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(ed.history.HistorySteps.empty());
    InputScript s = ClickIcon(kInset);
    // Ok does not close the dialog while the field reads "2x", so the script runs out inside it.
    EXPECT_THROW(Panel(Dialog(s, 1, {{"2x"}})), platform::ScriptExhausted) << "still open";
}

TEST_F(ModellingTest, TheTabShowsThePageWithItsButtonsAndTips) {
    EXPECT_EQ(ed.view.ActivePanel, editor::kModellingPage);
    EXPECT_EQ(ed.Buttons[editor::kModTab].selected, 1);
    EXPECT_EQ(ed.Buttons[editor::kStdTab].selected, 0);
    // Each button's picture and label.
    for (int b = kExtrude; b <= editor::kDrawLineFacesIcon; ++b)
        EXPECT_GT(Count(40, IconY(b) - 4, 200, IconY(b) + 4, 0), 20) << b;
    const std::pair<int, const char*> tips[] = {{kExtrude, "Extrude the selection in depth"},
                                                {kAddBox, "Add a box of six faces"},
                                                {kInset, "Inset a frame in each face"},
                                                {kScale, "Scale the selection by a ratio"},
                                                {kMirror, "Copy the selection mirrored"},
                                                {kMove, "Move the selection by offsets"},
                                                {editor::kDrawLineFacesIcon, "Draw line faces point by point"}};
    // The pointer rests on each icon for 150 passes to let the tip come up, then moves off so that
    // the next tip starts afresh and none is left in the picture compared at the end.
    for (const auto& [button, tip] : tips) {
        RunPasses(InputScript().Move(kIconX, IconY(button)).Wait(150), [&] {
            toolkit::UpdateToolTip(ed);
            editor::DispatchTools(ed);
        });
        EXPECT_EQ(ed.ToolTipText, tip);
        RunPasses(InputScript().Move(600, 300).Wait(2), [&] { toolkit::UpdateToolTip(ed); });
    }
    EXPECT_TRUE(ScreenMatchesGolden(machine, "modelling_page"));
}

// The selection commands from the Edit menu and the keys, through the
// main loop's pass. Selecting changes no face: no step, no unsaved mark.
struct SelectCase {
    const char* name;
    std::function<void(InputScript&)> act;
    std::vector<int> selection;
};

InputScript& EditItem(InputScript& s, int item) {
    // Items are 11 pixels high under the menu bar: item 1 is released at y = 20, item 2 at y = 31.
    const int y = 13 + 2 + 11 * (item - 1) + 5;
    return s.Move(490, 5).Press().Wait(3).Move(500, y).Wait(3).Release().Wait(3);
}

// Key 1 is the code Ctrl+A sends. With Shift, the script waits a pass before letting go, so that
// Shift is still down when the key is read.
const SelectCase kSelects[] = {
    {"CtrlA", [](InputScript& s) { s.Key(1); }, {1, 2, 4}},
    {"CtrlShiftA", [](InputScript& s) { s.ShiftDown().Key(1).Wait(1).ShiftUp(); }, {}},
    {"SelectAll", [](InputScript& s) { EditItem(s, editor::kSelectAllItem); }, {1, 2, 4}},
    {"SelectNone", [](InputScript& s) { EditItem(s, editor::kSelectNoneItem); }, {}},
    {"InvertSelection", [](InputScript& s) { EditItem(s, editor::kInvertSelectionItem); }, {1, 4}},
    // The current layer, as the editor starts, is layer 1.
    {"SelectLayer", [](InputScript& s) { EditItem(s, editor::kSelectLayerItem); }, {2}},
};

struct ModellingSelectTest : ModellingTest, ::testing::WithParamInterface<SelectCase> {};

TEST_P(ModellingSelectTest, SelectsThePickableFaces) {
    AddRect(0, 0, 2, 2);
    AddRect(4, 0, 2, 2, 1);
    AddRect(8, 0, 2, 2, 2);  // on a disabled layer: never picked
    AddRect(12, 0, 2, 2);
    ed.model.LayerEnabled[2] = 0;
    // Of the pickable faces 1, 2 and 4, inverting this selection leaves 1 and 4; face 3 stays out
    // because its layer is off.
    Select({2});
    InputScript s;
    GetParam().act(s);
    // Menus and keys are handled in the main loop's pass, so Panel, which runs DispatchTools
    // alone, would not do here.
    RunPasses(s.Wait(2), [&] { editor::MainLoopPass(ed); });
    EXPECT_EQ(Selection(), GetParam().selection);
    EXPECT_TRUE(ed.history.HistorySteps.empty());
    EXPECT_EQ(ed.model.ModelModified, -1);
}

INSTANTIATE_TEST_SUITE_P(Modelling, ModellingSelectTest, ::testing::ValuesIn(kSelects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModellingTest, SelectLayerOfADisabledLayerSaysSoAndKeepsTheSelection) {
    AddRect(0, 0, 2, 2);
    Select({1});
    // Layer 1 is the current layer at the start, the one this command selects from.
    ed.model.LayerEnabled[1] = 0;
    InputScript s;
    RunPasses(EditItem(s, editor::kSelectLayerItem).Wait(3).Key(13).Wait(3), [&] { editor::MainLoopPass(ed); });
    EXPECT_FALSE(machine.KeyWaiting());
    EXPECT_EQ(Selection(), std::vector<int>{1});
}

TEST_F(ModellingTest, MoveSelectionFromTheEditMenu) {
    AddRect(0, 0, 2, 2);
    Select({1});
    InputScript s;
    EditItem(s, editor::kMoveSelectionItem);
    // The menu item opens the same three-row dialog as the icon. The empty second field keeps its
    // default, which leaves y at 0.
    RunPasses(Dialog(s, 3, {{"1", "", "-1"}}), [&] { editor::MainLoopPass(ed); });
    EXPECT_EQ(At(1, 1), (Corner{1, 0, -1}));
    EXPECT_EQ(editor::UndoName(ed), "Move Selection");
}

// What the dialog's fields take: a whole number with an optional sign, or
// a ratio of two; nothing else, nothing past int.
TEST(OperationDialogFields, ReadWholeNumbersAndRatios) {
    // A whole number is also a ratio, over 1. Signs stay where they were typed: "3/-2" gives 3 and
    // -2, not -3 and 2.
    const struct {
        const char* text;
        bool whole, ratio;
        int numerator, denominator;
    } cases[] = {
        {"10", true, true, 10, 1},       {"+5", true, true, 5, 1},         {"-3", true, true, -3, 1},
        {"1/2", false, true, 1, 2},      {"-3/2", false, true, -3, 2},     {"3/-2", false, true, 3, -2},
        {"", false, false, 0, 0},        {"+-5", false, false, 0, 0},      {"2x", false, false, 0, 0},
        {"3/", false, false, 0, 0},      {"/2", false, false, 0, 0},       {"1/2/3", false, false, 0, 0},
        {"99999999999", false, false, 0, 0}, {" 5", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        int value = 0, n = 0, d = 0;
        EXPECT_EQ(editor::ReadWhole(c.text, value), c.whole) << c.text;
        EXPECT_EQ(editor::ReadRatio(c.text, n, d), c.ratio) << c.text;
        // For refused text the zeros in the table are not compared.
        if (c.ratio) {
            EXPECT_EQ(n, c.numerator) << c.text;
            EXPECT_EQ(d, c.denominator) << c.text;
        }
    }
}

// In four views the operation works in the pane that was used last: there
// the side pane, whose depth is x.
TEST_F(ModellingTest, InFourViewsTheCurrentPaneGivesTheAxes) {
    // A square in the plane x = 0, which the side pane sees face on.
    AddFace({{0, 0, 0}, {0, 0, 10}, {0, 10, 10}, {0, 10, 0}});
    Select({1});
    editor::ToggleFourViews(ed);
    editor::SelectPane(ed, 2);
    InputScript s = ClickIcon(kExtrude);
    // Empty steps keep the default depth, the grid size of 10, and leave the check box off: the
    // moved face and four sides make 5.
    Panel(Dialog(s, 2, {}));
    ASSERT_EQ(ed.model.FaceCount, 5);
    EXPECT_EQ(Bounds(), std::make_pair(Corner{0, 0, 0}, Corner{10, 10, 10}));
    EXPECT_EQ(At(1, 1)[0], 10) << "the face moved along x";
}

}  // namespace
