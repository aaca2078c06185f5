// The four reference models (a table, a house with a pitched roof and a
// door, a chess pawn, an extruded letter Z) built as a user builds them,
// through the editor's own main loop, counting the user's actions.
//
// An action is what a user counts: one click, one drag (press, move,
// release), one key press, or one number typed into a field (the click
// into it, the typing and Enter together). Before these operations the
// same models took 46, 65, 48 and 63 actions; each must now take at most
// 60 % of that. Their exports must pass admesh: no facet reversed and a
// positive volume.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "editor/app/editor_main.h"
#include "editor/editor.h"
#include "editor/exchange/model_export.h"
#include "editor/screen/main_screen_slots.h"
#include "editor/views/edit_view.h"
#include "mesh_check.h"
#include "platform/headless/headless_machine.h"
#include "play_passes.h"
#include "temp_folder.h"

using editor::kAddBoxIcon;
using editor::kDragPointIcon;
using editor::kExtrudeIcon;
using editor::kExtTab;
using editor::kFrontViewIcon;
using editor::kInsetIcon;
using editor::kMirrorIcon;
using editor::kModTab;
using editor::kSideViewIcon;
using editor::kSpinToSolidIcon;
using editor::kTopViewIcon;
using platform::InputScript;

namespace {

// A script of user actions and their number.
struct UserActions {
    InputScript script;
    int count = 0;

    UserActions& Click(int x, int y, int buttons = platform::kLeftButton) {
        script.Click(x, y, buttons).Wait(2);
        ++count;
        return *this;
    }
    UserActions& Drag(int x1, int y1, int x2, int y2) {
        script.Drag(x1, y1, x2, y2).Wait(2);
        ++count;
        return *this;
    }
    UserActions& Key(int character) {
        script.Key(character).Wait(2);
        ++count;
        return *this;
    }
    // A click at the end of a field's text, the text taken back, the
    // number typed and Enter.
    UserActions& Number(std::pair<int, int> field, const std::string& text) {
        // The field takes one key a tick.
        const std::string keys = std::string(16, '\b') + text + "\r";
        script.Click(field.first, field.second).Wait(2).Keys(keys).Wait(int(keys.size()) + 2);
        ++count;
        return *this;
    }
    // Pressing on a drop list's arrow, down to the item, and letting go.
    UserActions& Choose(std::pair<int, int> arrow, std::pair<int, int> item) {
        script.Drag(arrow.first, arrow.second, item.first, item.second).Wait(2);
        ++count;
        return *this;
    }
};

// Where the modelling operations' dialog puts its controls: rows of 17
// pixels under the title, a field or list right of a 150-pixel label, in
// a window of 245 pixels centred on the screen.
struct DialogLayout {
    int rows;  // fields, lists and the check box
    int Top() const { return 256 - (15 + 17 * rows + 5 + 33) / 2; }
    int Left() const { return 320 - 245 / 2; }
    int Row(int i) const { return Top() + 15 + 17 * i; }
    // The end of field i's text, and the arrow of the list in row i.
    std::pair<int, int> Field(int i) const { return {Left() + 152 + 91 - 3, Row(i) + 7}; }
    std::pair<int, int> Arrow(int i) const { return {Left() + 152 + 91 - 7, Row(i) + 7}; }
    // Item n (from 1) of the list in row i, opened.
    std::pair<int, int> Item(int i, int n) const { return {Left() + 152 + 20, Row(i) + 16 + 7 + 11 * (n - 1)}; }
};

constexpr DialogLayout kBoxDialog{6}, kExtrudeDialog{2}, kInsetDialog{1}, kMirrorDialog{2};

struct ReferenceModel : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    std::unique_ptr<editor::Editor> ed;

    void SetUp() override {
        folder.CopyProgramData();
        ed = std::make_unique<editor::Editor>(machine);
        editor::StartUp(*ed);
    }
    void Run(const UserActions& a) {
        zept_test::PlayPasses(machine, a.script, 5, [&] { editor::MainLoopPass(*ed); });
    }

    // Grid point (h, v) of the editing view as it is at the start.
    int X(int h) const { return editor::GridColumn(*ed, h); }
    int Y(int v) const { return editor::GridRow(*ed, v); }
    std::pair<int, int> Icon(int b) const {
        const toolkit::IconButtonRec& r = ed->IconButtons[b];
        return {r.left + r.width / 2, r.top + r.height / 2};
    }
    std::pair<int, int> Tab(int b) const {
        const toolkit::ButtonRec& r = ed->Buttons[b];
        return {r.left + r.width / 2, r.top + 7};
    }
    void ClickIcon(UserActions& a, int b) const { a.Click(Icon(b).first, Icon(b).second); }
    void ClickTab(UserActions& a, int b) const { a.Click(Tab(b).first, Tab(b).second); }
    // Each point of the line a click, after the L key; Escape ends it.
    void DrawLine(UserActions& a, std::initializer_list<std::pair<int, int>> points) const {
        a.Key('l');
        for (auto [h, v] : points) a.Click(X(h), Y(v));
        a.Key(27);
    }

    // The model exported to STL and read by admesh: its report.
    std::string Admesh(const std::string& name) {
        const std::string stl = (folder.Path() / name).string();
        std::string message;
        EXPECT_TRUE(editor::ExportModelFile(*ed, stl, {}, message)) << message;
        const zept_test::CheckedMesh mesh = zept_test::ReadBinaryStl(stl);
        EXPECT_EQ(mesh.problem, "") << name;
        EXPECT_EQ(zept_test::ClosedProblem(mesh), "") << name;
        int status = 0;
        const std::string report = zept_test::Shell("admesh " + stl, status);
        EXPECT_EQ(status, 0) << report;
        return report;
    }
    void ExpectSolid(const std::string& name) {
        const std::string report = Admesh(name);
        EXPECT_EQ(zept_test::AdmeshFigure(report, "Facets reversed"), 0) << report;
        EXPECT_EQ(zept_test::AdmeshFigure(report, "Backwards edges"), 0) << report;
        EXPECT_GT(zept_test::AdmeshNumber(report, "Volume"), 0) << report;
    }
};

constexpr int kCtrlA = 1, kEnter = 13;
// The mirror dialog's lists: the axis (H, V) and the centre (the
// selection's, the origin).
constexpr int kVAxisItem = 2, kOriginItem = 2;

// Four legs and a top, five boxes: one leg typed, mirrored left to right
// about the origin in the front view, both mirrored front to back in the
// top view, and the top typed. The box dialog offers -5 and 5 on each
// axis, so only the other corners are typed.
TEST_F(ReferenceModel, Table) {
    UserActions a;
    ClickTab(a, kModTab);
    ClickIcon(a, kAddBoxIcon);  // a leg: x 30..40, y -5..35, z 5..15
    a.Number(kBoxDialog.Field(0), "30").Number(kBoxDialog.Field(2), "15");
    a.Number(kBoxDialog.Field(3), "40").Number(kBoxDialog.Field(4), "35").Key(kEnter);
    ClickIcon(a, kMirrorIcon);
    a.Choose(kMirrorDialog.Arrow(0), kMirrorDialog.Item(0, kVAxisItem));
    a.Choose(kMirrorDialog.Arrow(1), kMirrorDialog.Item(1, kOriginItem)).Key(kEnter);
    a.Key(kCtrlA);
    ClickIcon(a, kTopViewIcon);
    ClickIcon(a, kMirrorIcon);  // across the H axis, which is z here
    a.Choose(kMirrorDialog.Arrow(1), kMirrorDialog.Item(1, kOriginItem)).Key(kEnter);
    ClickIcon(a, kAddBoxIcon);  // the top: x -45..45, y -15..-5, z -20..20
    a.Number(kBoxDialog.Field(0), "-45").Number(kBoxDialog.Field(2), "-20");
    a.Number(kBoxDialog.Field(3), "45").Number(kBoxDialog.Field(4), "-15").Number(kBoxDialog.Field(5), "20");
    a.Key(kEnter);
    Run(a);
    EXPECT_EQ(ed->model.FaceCount, 30);
    ExpectSolid("TABLE.STL");
    std::printf("table: %d faces, %d actions (before: 46)\n", int(ed->model.FaceCount), a.count);
    EXPECT_LE(a.count, 46 * 6 / 10);
}

// A box for the walls; its top, taken with a band in the front view where
// it is seen edge-on, extruded upward in the top view, and its two edges
// dragged together into the ridge in the mode that takes every corner at
// a point; the front wall, taken with a band in the side view where it is
// seen edge-on, inset for the door, and the door extruded into the house.
TEST_F(ReferenceModel, HouseWithPitchedRoofAndDoor) {
    UserActions a;
    ClickTab(a, kModTab);
    ClickIcon(a, kAddBoxIcon);  // x -15..15, y -5..20, z -10..10
    a.Number(kBoxDialog.Field(0), "-15").Number(kBoxDialog.Field(2), "-10");
    a.Number(kBoxDialog.Field(3), "15").Number(kBoxDialog.Field(4), "20").Number(kBoxDialog.Field(5), "10");
    a.Key(kEnter);
    a.Drag(X(-17), Y(-6), X(17), Y(-4));  // the top
    ClickIcon(a, kTopViewIcon);
    ClickIcon(a, kExtrudeIcon);
    a.Number(kExtrudeDialog.Field(0), "-10").Key(kEnter);
    ClickIcon(a, kFrontViewIcon);
    ClickIcon(a, kDragPointIcon);
    a.Drag(X(-15), Y(-15), X(0), Y(-15)).Drag(X(15), Y(-15), X(0), Y(-15));  // the ridge
    ClickIcon(a, kSideViewIcon);
    a.Drag(X(-11), Y(-5), X(-9), Y(21));  // the front wall, z = -10
    ClickIcon(a, kFrontViewIcon);
    ClickIcon(a, kInsetIcon);
    a.Number(kInsetDialog.Field(0), "7").Key(kEnter);
    ClickIcon(a, kExtrudeIcon);
    a.Number(kExtrudeDialog.Field(0), "2").Key(kEnter);
    Run(a);
    ExpectSolid("HOUSE.STL");
    std::printf("house: %d faces, %d actions (before: 65)\n", int(ed->model.FaceCount), a.count);
    EXPECT_LE(a.count, 65 * 6 / 10);
}

// The top bar typed, the bottom bar its mirror image about the origin, and
// a bar between them slanted into the diagonal by dragging its four
// corners in the mode that takes every corner at a point. The diagonal's
// ends lie inside the bars, so no edge is shared by more than two faces.
TEST_F(ReferenceModel, ExtrudedLetterZ) {
    UserActions a;
    ClickTab(a, kModTab);
    ClickIcon(a, kAddBoxIcon);  // x -15..15, y -20..-14, z -5..5
    a.Number(kBoxDialog.Field(0), "-15").Number(kBoxDialog.Field(1), "-20");
    a.Number(kBoxDialog.Field(3), "15").Number(kBoxDialog.Field(4), "-14").Key(kEnter);
    ClickIcon(a, kMirrorIcon);
    a.Choose(kMirrorDialog.Arrow(1), kMirrorDialog.Item(1, kOriginItem)).Key(kEnter);
    ClickIcon(a, kAddBoxIcon);  // x -3..3, y -17..17, its ends inside the bars
    a.Number(kBoxDialog.Field(0), "-3").Number(kBoxDialog.Field(1), "-17");
    a.Number(kBoxDialog.Field(3), "3").Number(kBoxDialog.Field(4), "17").Key(kEnter);
    ClickIcon(a, kDragPointIcon);
    a.Drag(X(-3), Y(-17), X(9), Y(-17)).Drag(X(3), Y(-17), X(15), Y(-17));
    a.Drag(X(-3), Y(17), X(-15), Y(17)).Drag(X(3), Y(17), X(-9), Y(17));
    Run(a);
    EXPECT_EQ(ed->model.FaceCount, 18);
    ExpectSolid("Z.STL");
    std::printf("letter Z: %d faces, %d actions (before: 63)\n", int(ed->model.FaceCount), a.count);
    EXPECT_LE(a.count, 63 * 6 / 10);
}

// A profile drawn in the front view from the top of the axis down to its
// foot, spun about the vertical axis in the top view at the dialog's
// 45 degrees: 15 edges, 8 faces each.
TEST_F(ReferenceModel, ChessPawnBySpin) {
    UserActions a;
    ClickIcon(a, kFrontViewIcon);
    DrawLine(a, {{0, -18}, {3, -17}, {4, -15}, {3, -12}, {2, -11}, {5, -10}, {2, -9}, {2, -2}, {3, 2},
                 {5, 4}, {6, 5}, {8, 6}, {8, 8}, {7, 9}, {7, 10}, {0, 10}});
    ClickIcon(a, kTopViewIcon);
    ClickTab(a, kExtTab);
    ClickIcon(a, kSpinToSolidIcon);
    a.Click(356, 274);  // the spin dialog's Ok
    Run(a);
    EXPECT_EQ(ed->model.FaceCount, 120);
    ExpectSolid("PAWN.STL");
    std::printf("chess pawn: %d faces, %d actions (before: 48)\n", int(ed->model.FaceCount), a.count);
    EXPECT_LE(a.count, 48 * 6 / 10);
}

}  // namespace
