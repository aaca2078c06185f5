// The four-view layout driven through the editor's own main loop: the
// panes take picks, drags, bands, guides and scrolling where the pointer
// is, and the one-view screen comes back as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/app/editor_main.h"
#include "editor/app/key_table.h"
#include "editor/app/settings_file.h"
#include "editor/editor.h"
#include "editor/help/help_topics.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/views/four_views.h"
#include "golden.h"
#include "platform/headless/headless_machine.h"
#include "play_passes.h"
#include "temp_folder.h"
#include "toolkit/raster.h"

using namespace editor;
using platform::InputScript;

namespace {

// Somewhere on the title bar, outside every pane and control.
constexpr int kAsideX = 100, kAsideY = 5;

// The editor started with one face from the hand-off file: a 8 x 6
// rectangle about the origin in the front view's plane.
struct FourViews : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed;

    void SetUp() override {
        folder.CopyProgramData();
        std::string ini = "INIT";
        ini += char(1);
        ini += "121";  // IsoMode, GridMode "2", DragMode "1"
        ini += std::string{char(0), char(0), char(10), char(1), char(21), char(0), char(20), char(0)};
        ini += std::string(80, '\0');
        ini += "FACE.3DP    ";
        ini += std::string{char(1), char(0), char(-1), char(-1)};
        std::ofstream(folder.Path() / "zept.ini", std::ios::binary) << ini;
        std::ofstream tmp(folder.Path() / "ZEPTVIEW.TMP", std::ios::binary);
        tmp << " 1 \r\n 0 \r\n";
        for (int v : {-4, -3, 0, 4, -3, 0, 4, 3, 0, -4, 3, 0}) tmp << ' ' << v << " \r\n";
        tmp.close();
        ed = std::make_unique<Editor>(machine);
        StartUp(*ed);
    }

    void Run(const InputScript& script, int extra = 3) {
        zept_test::PlayPasses(machine, script, extra, [&] { MainLoopPass(*ed); });
    }
    void Toggle() { Run(InputScript().Move(kAsideX, kAsideY).Key('4').Wait(2)); }

    int AddFace(std::initializer_list<std::array<int, 3>> corners) {
        int f = AppendFace(*ed, 0);
        int k = 1;
        for (const auto& c : corners) ed->model.FaceCorners[f][k++] = {int16_t(c[0]), int16_t(c[1]), int16_t(c[2])};
        return f;
    }

    // Grid point (h, v) of a pane as a pixel, with the offsets the panes
    // start with from this one view (10 and 10 at grid size 10).
    struct Pane {
        int left, top;
        int X(int h) const { return (h + 10) * 10 + left; }
        int Y(int v) const { return (v + 10) * 10 + top; }
    };
    static constexpr Pane kTop{227, 15}, kFront{227, 232}, kSide{434, 232};

    int Px(int x, int y) { return toolkit::GetPixel(*ed, x, y); }
    // Pixels of colour c in a pane below its label.
    int Count(const Pane& p, int c) {
        int n = 0;
        for (int y = p.top + 15; y <= p.top + 215; ++y)
            for (int x = p.left; x <= p.left + 205; ++x) n += Px(x, y) == c;
        return n;
    }
    std::vector<uint8_t> Frame() { return std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480); }
    std::string Settings() {
        std::string file;
        WriteSettings(*ed, file);
        return file;
    }
};

TEST_F(FourViews, TheKeyAndTheEditMenuToggleAndTheOneViewComesBackAsItWas) {
    Run(InputScript().Move(kAsideX, kAsideY).Wait(2));
    const std::vector<uint8_t> oneView = Frame();
    const std::string settings = Settings();

    Toggle();
    ASSERT_TRUE(ed->view.FourViews);
    EXPECT_EQ(int(ed->settings.EditView), 1) << "the one view's pane is the current one";
    EXPECT_EQ(ed->view.EditViewLeft, 227);
    EXPECT_EQ(ed->view.EditViewTop, 232);
    EXPECT_EQ(ed->Menus[kEditMenu].items.Trimmed(),
              "~Undo|~Redo|-|.Four Views|-|Select All|Select None|Invert Selection|Select Layer|-|Move Selection...|Draw Line Faces|");
    // The lines between the panes; the panes' labels.
    EXPECT_EQ(Px(433, 100), 3);
    EXPECT_EQ(Px(300, 231), 3);
    EXPECT_EQ(Settings(), settings) << "the settings keep the one view";
    EXPECT_EQ(HelpChapterAt(*ed, 300, 300), "FourViews");

    Toggle();
    EXPECT_FALSE(ed->view.FourViews);
    EXPECT_EQ(Frame(), oneView);
    EXPECT_EQ(HelpChapterAt(*ed, 300, 300), "Views");

    // The Edit menu's fourth item (counting its line) does the same.
    const toolkit::MenuRec& m = ed->Menus[kEditMenu];
    const int x = m.left + 5;
    Run(InputScript().Move(x, m.top + 5).Press().Wait(3).Move(x, m.top + 12 + 11 * 3 + 7).Wait(3).Release().Wait(2)
            .Move(kAsideX, kAsideY).Wait(2));
    EXPECT_TRUE(ed->view.FourViews);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "four_views"));
}

TEST_F(FourViews, ADragInTheSidePaneMovesTheCornerSeenInTheFrontPane) {
    Toggle();
    // Corner 1 (-4, -3, 0) is seen at (0, -3) in the side view; it goes to
    // z 3, y -6, which the front pane shows at (-4, -6).
    const int boxX = kFront.X(-4) - 1, boxY = kFront.Y(-6) - 1;
    EXPECT_NE(Px(boxX, boxY), 14);
    Run(InputScript().Drag(kSide.X(0), kSide.Y(-3), kSide.X(3), kSide.Y(-6), 4).Move(kAsideX, kAsideY).Wait(2));
    const CornerRec& c = ed->model.FaceCorners[1][1];
    EXPECT_EQ((std::array<int, 3>{c.x, c.y, c.z}), (std::array<int, 3>{-4, -6, 3}));
    EXPECT_EQ(ed->model.ModelModified, 1);
    EXPECT_EQ(Px(boxX, boxY), 14) << "the front pane shows the corner where it went";
    EXPECT_EQ(Px(kFront.X(-4) - 1, kFront.Y(-3) - 1), 0) << "and not where it was";
    EXPECT_EQ(Px(kSide.X(3) - 1, kSide.Y(-6) - 1), 14);
    EXPECT_EQ(int(ed->settings.EditView), 2) << "the side pane is current";
}

TEST_F(FourViews, ABandInTheTopPaneSelectsByTopViewCoordinates) {
    // Both inside x 1..7 and y 1..7, so a front band would catch both; in
    // the top view only face 2 lies within z 1..7.
    AddFace({{2, 5, 2}, {6, 5, 2}, {6, 5, 6}, {2, 5, 6}});
    AddFace({{2, 2, -8}, {6, 2, -8}, {6, 6, -8}, {2, 6, -8}});
    Toggle();
    Run(InputScript().Drag(kTop.X(1), kTop.Y(1), kTop.X(7), kTop.Y(7), 4).Move(kAsideX, kAsideY).Wait(2));
    ASSERT_EQ(ed->model.SelectionCount, 1);
    EXPECT_EQ(ed->model.SelectedFaces[1], 2);
    // Selected in every pane: face 2's edge in the front pane at y 5.
    EXPECT_EQ(Px(kFront.X(4), kFront.Y(5)), 12);
}

TEST_F(FourViews, EachPaneScrollsAloneAndTheZoomIsShared) {
    Toggle();
    Run(InputScript().Move(kTop.X(0), kTop.Y(0)).Wait().ExtendedKey(kKeyUp).ExtendedKey(kKeyLeft).Wait(2));
    EXPECT_EQ(int(ed->settings.EditView), 3);
    EXPECT_EQ(ed->settings.RowOffset, 11);
    EXPECT_EQ(ed->settings.ColumnOffset, 11);
    EXPECT_EQ(ed->view.Panes[1].RowOffset, 10) << "the front pane stays";
    EXPECT_EQ(ed->view.Panes[2].ColumnOffset, 10);

    // Grid size 10 to 9: every pane's rows go 21 to 24 (the top one's 21 to
    // 23) and its columns 20 to 22, each about its own centre.
    Run(InputScript().Key('-').Wait(2));
    EXPECT_EQ(ed->settings.GridSize, 9);
    EXPECT_EQ(ed->view.GridRows, 23);
    EXPECT_EQ(ed->settings.RowOffset, 12);
    EXPECT_EQ(ed->view.Panes[1].GridRows, 24);
    EXPECT_EQ(ed->view.Panes[1].GridColumns, 22);
    EXPECT_EQ(ed->view.Panes[1].RowOffset, 12);
    EXPECT_EQ(ed->view.Panes[1].ColumnOffset, 11);

    // Back to one view: the top view, about the point the top pane showed.
    Toggle();
    EXPECT_EQ(int(ed->settings.EditView), 3);
    EXPECT_EQ(ed->view.EditViewWidth, 412);
    EXPECT_EQ(ed->view.GridRows, 48);
    EXPECT_EQ(ed->view.GridColumns, 45);
    EXPECT_EQ(ed->settings.RowOffset, 24 - (23 / 2 - 12));
    EXPECT_EQ(ed->settings.ColumnOffset, 22 - (22 / 2 - 12));
}

TEST_F(FourViews, GuideLinesAndTheViewButtonsFollowThePointer) {
    ed->settings.GuideLines = editor::OnOff::On;
    Toggle();
    Run(InputScript().Move(kFront.X(2), kFront.Y(2)).Wait(2));
    EXPECT_GT(Count(kFront, 15), 0);
    EXPECT_EQ(Count(kSide, 15), 0);
    EXPECT_EQ(ed->IconButtons[1].active, 1);
    Run(InputScript().Move(kSide.X(3), kSide.Y(3)).Wait(2));
    EXPECT_EQ(Count(kFront, 15), 0) << "the guides left with the pointer";
    EXPECT_GT(Count(kSide, 15), 0);
    EXPECT_EQ(ed->IconButtons[2].active, 1);
    EXPECT_EQ(ed->IconButtons[1].active, 0);

    // The isometric quadrant turns the same eye as the isometric view.
    Run(InputScript().Drag(480, 120, 570, 120, 6).Wait(2));
    EXPECT_EQ(ed->iso.IsoTurn, 90);
    auto quadrantInk = [&] {
        int n = 0;
        for (int y = 30; y <= 230; ++y)
            for (int x = 434; x <= 639; ++x) n += Px(x, y) != 0;
        return n;
    };
    EXPECT_GT(quadrantInk(), 0);
    // The isometric page's mode button, three times: the view goes off,
    // and the quadrant with it.
    Run(InputScript().Click(93 + 15, 239 + 7).Wait(2));
    for (int i = 0; i < 3; ++i) Run(InputScript().Click(6 + 12, 353 + 12).Wait(2));
    EXPECT_EQ(ed->settings.IsoVisible, -1);
    EXPECT_EQ(quadrantInk(), 0);
}

TEST_F(FourViews, SettingsWrittenInFourViewsHoldTheCurrentPaneAsOneView) {
    Toggle();
    Run(InputScript().Move(kSide.X(0), kSide.Y(0)).Wait().ExtendedKey(kKeyRight).Wait(2));
    const std::string file = Settings();
    // Side view (byte 11), rows offset 21 and columns 20 - 1 (bytes 12, 14).
    EXPECT_EQ(file[11], 2);
    EXPECT_EQ(file[12], 21);
    EXPECT_EQ(file[14], 19);
    EXPECT_TRUE(ed->view.FourViews);

    // 7: grid size 10 again with the origin in every pane's middle.
    Run(InputScript().Key('-').Key('7').Wait(2));
    EXPECT_EQ(ed->settings.GridSize, 10);
    EXPECT_EQ((std::array<int, 3>{ed->settings.ColumnOffset, ed->view.Panes[1].RowOffset, ed->view.Panes[3].ColumnOffset}),
              (std::array<int, 3>{10, 10, 10}));
}

}  // namespace
