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
};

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

using editor::kExtTab;
using editor::kFrontViewIcon;
using editor::kSpinToSolidIcon;
using editor::kTopViewIcon;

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
