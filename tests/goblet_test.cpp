// A whole session at the panels: a goblet's profile is selected with the
// layer page, swept on the extended page, and looked at in both views.
#include <cmath>
#include <set>

#include "editor/app/key_table.h"
#include "editor/views/edit_view.h"
#include "editor/views/iso_view.h"
#include "editor/views/picking.h"
#include "editor/views/side_panels.h"
#include "editor/edit/spin_to_solid.h"
#include "view_fixture.h"
#include "golden.h"

using platform::InputScript;

namespace {

using Corner = std::array<int, 3>;
using CornerSet = std::set<Corner>;

// Radius and height of the profile, top of the screen upward, drawn in the
// front view: foot, stem and bowl.
constexpr int kProfile[9][2] = {{0, 10}, {8, 10}, {7, 9}, {2, 8}, {1, 2}, {1, -6}, {5, -8}, {8, -12}, {9, -20}};
constexpr int kProfileLayer = 2;

struct GobletTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        LoadButtonImages();
        ASSERT_EQ(toolkit::LoadCursorFile(ed, toolkit::kStandardCursor, std::string(ZEPT_PROGRAM_DIR) + "/DATA/std.crs"), "");
        ASSERT_EQ(toolkit::LoadCursorFile(ed, toolkit::kWaitCursor, std::string(ZEPT_PROGRAM_DIR) + "/DATA/wait.crs"), "");
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        editor::BuildTrigTable(ed);
        ed.settings.RowOffset = 22;
        ed.settings.ColumnOffset = 20;
        for (int k = 0; k < 8; ++k) {
            Corner a{kProfile[k][0], kProfile[k][1], 0}, b{kProfile[k + 1][0], kProfile[k + 1][1], 0};
            AddFace({a, b, b, a}, kProfileLayer);
        }
        AddRect(-12, 12, 24, 1, 0);  // a table top on layer 0, left alone
        editor::RepaintMainScreen(ed);
    }
    // One pass of the editor's main loop.
    void Pass() {
        editor::PollViewButtons(ed);
        editor::HandleIsoViewMouse(ed);
        editor::HandleEditViewMouse(ed);
        editor::DispatchTools(ed);
        editor::UpdateIsoView(ed);
        editor::DispatchKey(ed);
    }
    CornerSet Corners(int f) const {
        CornerSet s;
        for (int c = 1; c <= 4; ++c) {
            const auto& r = ed.model.FaceCorners[f][c];
            s.insert({r.x, r.y, r.z});
        }
        return s;
    }
};

// The corner turned about the y axis as the top view sees it: x across,
// z down.
Corner TurnedInTopView(const editor::Editor& ed, int radius, int height, int u) {
    float x = 0, z = 0;
    editor::RotateAboutPoint(ed, 0, 0, float(radius), 0, float(u), x, z);
    return {int(std::nearbyint(x)), height, int(std::nearbyint(z))};
}

TEST_F(GobletTest, AProfileSweptIntoAGobletAtThePanels) {
    InputScript s;
    s.Click(77, 246).Wait(2);                   // "Lyr"
    s.Click(60, 278 + 10 * kProfileLayer + 5);  // layer 2
    s.Wait(2).Click(138, 433).Wait(2);          // "Filter": the whole profile
    s.Click(293, 464).Wait(2);                  // top view
    s.Click(46, 246).Wait(2);                   // "Ext"
    s.Click(18, 275).Wait(4);                   // "Spin Sel. To Solid..."
    s.Click(436, 235).Wait(2).Keys("\b\b15").Key(13).Wait(8);
    s.Click(356, 274).Wait(3);  // "Apply"
    RunPasses(s, [&] { Pass(); });
    ASSERT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.spin.SpinInterval, 15);
    EXPECT_EQ(ed.model.SelectionCount, 0);
    EXPECT_EQ(ed.model.ModelModified, 1);

    // Every profile segment leaves one strip per step of 15 degrees that
    // still has three corners, once; the line faces and the profile go.
    std::multiset<CornerSet> expected;
    for (int k = 0; k < 8; ++k) {
        std::set<CornerSet> strips;
        for (int u = 15; u <= 360; u += 15) {
            CornerSet strip{TurnedInTopView(ed, kProfile[k][0], kProfile[k][1], u - 15),
                            TurnedInTopView(ed, kProfile[k + 1][0], kProfile[k + 1][1], u - 15),
                            TurnedInTopView(ed, kProfile[k + 1][0], kProfile[k + 1][1], u),
                            TurnedInTopView(ed, kProfile[k][0], kProfile[k][1], u)};
            if (strip.size() >= 3) strips.insert(strip);
        }
        expected.insert(strips.begin(), strips.end());
    }
    std::multiset<CornerSet> swept;
    int table = 0;
    for (int f = 1; f <= ed.model.FaceCount; ++f) {
        if (ed.model.FaceLayer[f] == 0) {
            ++table;
            continue;
        }
        EXPECT_EQ(ed.model.FaceLayer[f], kProfileLayer);
        swept.insert(Corners(f));
    }
    EXPECT_EQ(table, 1);
    EXPECT_EQ(swept, expected);
    EXPECT_EQ(ed.model.FaceCount, 1 + int(expected.size()));
    // The stem's radius of 1 closes on itself at whole grid points: fewer
    // strips than the 24 steps.
    EXPECT_LT(int(expected.size()), 8 * 24);
    EXPECT_GT(int(expected.size()), 6 * 24);

    // Back to the front view, and the preview turned to look down on it.
    InputScript look;
    look.Click(241, 464).Wait(2);
    look.Click(108, 246).Wait(2);  // "Iso"
    look.Drag(112, 150, 140, 110, 8).Wait(2);
    look.Move(600, 470).Wait(2);
    RunPasses(look, [&] { Pass(); });
    EXPECT_EQ(ed.settings.EditView, editor::ViewDirection::Front);
    EXPECT_EQ(ed.view.ActivePanel, editor::kIsoPage);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "goblet"));
}

}  // namespace
