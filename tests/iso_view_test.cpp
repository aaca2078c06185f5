#include "editor/views/iso_view.h"

#include <algorithm>
#include <functional>

#include "editor/views/edit_view.h"
#include "view_fixture.h"
#include "goblet_model.h"
#include "golden.h"

using namespace editor;
using platform::InputScript;

namespace {

struct IsoViewTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        BuildTrigTable(ed);
    }
    void Redraw() {
        ed.iso.IsoRedraw = 1;
        UpdateIsoView(ed);
    }
    // A face whose four corners are the one point: drawn as that pixel.
    int AddPoint(int x, int y, int z, int layer = 0) { return AddFace({{x, y, z}, {x, y, z}, {x, y, z}, {x, y, z}}, layer); }
    void Drag(const InputScript& script) {
        RunPasses(script, [&] { HandleIsoViewMouse(ed); });
    }
};

TEST_F(IsoViewTest, TrigTableAndRotation) {
    EXPECT_DOUBLE_EQ(ed.iso.TrigTable[0][kTrigSine], 0.0);
    EXPECT_NEAR(ed.iso.TrigTable[30][kTrigSine], 0.5, 1e-7);
    EXPECT_NEAR(ed.iso.TrigTable[360][kTrigCosine], 1.0, 1e-12);
    double p = 1, q = 0;
    RotatePair(ed, p, q, 90);
    EXPECT_NEAR(p, 0.0, 1e-7);
    EXPECT_DOUBLE_EQ(q, 1.0);
    EXPECT_EQ(double(float(p)), p);  // stored at single precision
}

TEST_F(IsoViewTest, ProjectionOfTheFrontView) {
    // The model point (2, 0, 0) is negated before the turn.
    IsoPixel p = ProjectIsoPoint(ed, -2, 0, 0);
    EXPECT_EQ(p.column, 123);
    EXPECT_EQ(p.row, 126);
    // A denominator that rounds to 0 becomes -1 (or 1 when positive).
    EXPECT_EQ(ProjectIsoPoint(ed, -0.1, 0, 45).column, 112 + 26);
    EXPECT_EQ(ProjectIsoPoint(ed, -0.1, 0, 45.4).column, 112 - 26);
    // Far beyond 128 units the intermediate does not wrap.
    ed.iso.IsoDistance = -2000;
    EXPECT_EQ(ProjectIsoPoint(ed, -200, 0, 0).column, 138);
}

// Projections kept from the picture before are made again for the faces
// and views that changed: each picture is the one drawn from nothing.
TEST_F(IsoViewTest, KeptProjectionsFollowCornersAndView) {
    zept_test::AddGoblet(ed);
    ed.iso.IsoTilt = 20;
    ed.iso.IsoTurn = 30;
    Redraw();
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a corner moved", [&] { ed.model.FaceCorners[7][2].x = int16_t(ed.model.FaceCorners[7][2].x + 3); }},
        {"a corner moved in depth only", [&] { ed.model.FaceCorners[50][4].z = int16_t(ed.model.FaceCorners[50][4].z - 9); }},
        {"a face behind the eye", [&] { ed.model.FaceCorners[90][1].z = -60; }},
        {"tilted", [&] { ed.iso.IsoTilt = 21; }},
        {"turned", [&] { ed.iso.IsoTurn = 200; }},
        {"panned a fifth", [&] { ed.iso.IsoPanX -= 0.2f; }},
        {"the eye moved", [&] { ed.iso.IsoDistance = -60; }},
        {"the centre moved", [&] { ed.iso.IsoCentreY = 120; }},
        {"faces deleted and others added", [&] {
             ed.model.FaceCount = 100;
             AddFace({{1, 2, 3}, {9, 2, 3}, {9, 8, 3}, {1, 8, 3}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Redraw();
        const std::vector<uint8_t> kept = Frame();
        ed.iso.IsoKept.clear();
        Redraw();
        EXPECT_TRUE(kept == Frame());
    }
}

// A repaint of only what moved leaves the picture a whole redraw makes,
// whatever moved: a corner, faces off the picture or behind the eye, faces
// gone or added, a new selection or layer. Diagonals and corner boxes
// reach beyond the corners' lines.
TEST_F(IsoViewTest, RepaintingWhatMovedGivesTheWholePicture) {
    ed.settings.IsoMode = DiagonalStyle::LayerColour;
    ed.settings.IsoPoints = OnOff::On;
    zept_test::AddGoblet(ed, 2);
    ed.iso.IsoTilt = 25;
    ed.iso.IsoTurn = 40;
    Redraw();
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a corner", [&] { ed.model.FaceCorners[30][3].y = int16_t(ed.model.FaceCorners[30][3].y - 4); }},
        {"faces apart", [&] {
             ed.model.FaceCorners[5][1].x = int16_t(ed.model.FaceCorners[5][1].x + 2);
             ed.model.FaceCorners[180][2].z = int16_t(ed.model.FaceCorners[180][2].z + 2);
         }},
        {"off the picture", [&] { ed.model.FaceCorners[60][1].x = 3000; }},
        {"behind the eye", [&] { ed.model.FaceCorners[61][2].z = -90; }},
        {"back in front", [&] { ed.model.FaceCorners[61][2].z = 0; }},
        {"faces gone", [&] { ed.model.FaceCount = 150; }},
        {"a face added", [&] { AddFace({{1, 2, 3}, {9, 2, 3}, {9, 8, 3}, {1, 8, 3}}, 5); }},
        {"selected", [&] {
             ed.model.SelectedFaces[1] = 20;
             ed.model.SelectionCount = 1;
         }},
        {"another layer", [&] { ed.model.FaceLayer[40] = 7; }},
        {"nothing", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // A pixel no face covers, which a whole redraw would clear.
        toolkit::SetPixel(ed, 3, 33, 14);
        ed.iso.IsoOnlyMoved = true;
        Redraw();
        EXPECT_EQ(Px(3, 33), 14) << "only what moved is repainted";
        toolkit::SetPixel(ed, 3, 33, 0);
        const std::vector<uint8_t> repainted = Frame();
        Redraw();
        EXPECT_TRUE(repainted == Frame());
    }
}

TEST_F(IsoViewTest, FacesBehindTheEyeAreHidden) {
    struct Case {
        int z;
        bool drawn;
    };
    for (Case c : {Case{-45, true}, Case{-46, false}}) {
        ed.model.FaceCount = 0;
        AddPoint(0, 0, c.z);
        Redraw();
        EXPECT_EQ(Px(112, 126), c.drawn ? 9 : 0) << c.z;
    }
}

TEST_F(IsoViewTest, ColoursModesAndHiddenLayers) {
    AddRect(-8, -4, 16, 8);
    ed.settings.IsoMode = DiagonalStyle::Plain;
    ed.settings.IsoPoints = OnOff::On;
    Redraw();
    IsoPixel a = ProjectIsoPoint(ed, 8, 4, 0);
    EXPECT_EQ(Px(a.column - 1, a.row - 1), 14);
    EXPECT_EQ(Px(112, 126), 1);  // the diagonals cross at the centre
    Select({1});
    Redraw();
    EXPECT_EQ(Px(a.column - 1, a.row - 1), 13);
    EXPECT_EQ(Px(112, 126), 4);
    EXPECT_EQ(Px(112, a.row), 12);

    // Selected but on a disabled layer: hidden here, shown in the editing view.
    ed.model.LayerEnabled[0] = 0;
    Redraw();
    EXPECT_EQ(Count(1, 31, 224, 236, 12), 0);
    ed.view.HideDisabledLayers = -1;
    Redraw();
    EXPECT_GT(Count(1, 31, 224, 236, 12), 100);

    // Switched off: nothing draws, not even auto-rotation.
    toolkit::FillRect(ed, 1, 31, 224, 236, 5);
    ed.settings.IsoVisible = -1;
    ed.settings.IsoAutoRotate = 1;
    Redraw();
    EXPECT_EQ(Count(1, 31, 224, 236, 5), 224 * 206);
    EXPECT_EQ(ed.iso.IsoTurn, 0);
}

TEST_F(IsoViewTest, LinesStayInThePictureArea) {
    ed.iso.IsoDistance = -2;
    AddRect(-300, -300, 600, 600);
    toolkit::FillRect(ed, 0, 0, 639, 479, 5);
    Redraw();
    EXPECT_EQ(Count(0, 0, 639, 30, 5), 640 * 31);
    EXPECT_EQ(Count(225, 31, 639, 479, 5), 415 * 449);
    EXPECT_EQ(Count(0, 237, 224, 479, 5), 225 * 243);
    EXPECT_EQ(ed.iso.IsoRedraw, -1);
}

TEST_F(IsoViewTest, AutoRotationTurnsOneDegreeAPass) {
    ed.settings.IsoAutoRotate = 1;
    ed.iso.IsoTurn = 350;
    for (int i = 0; i < 70; ++i) UpdateIsoView(ed);
    EXPECT_EQ(ed.iso.IsoTurn, 60);
    ed.settings.IsoAutoRotate = -1;
    UpdateIsoView(ed);
    EXPECT_EQ(ed.iso.IsoTurn, 60);
}

TEST_F(IsoViewTest, MouseDragsTurnPanAndMoveTheEye) {
    Drag(InputScript().Drag(20, 100, 420, 100, 8));
    EXPECT_EQ(ed.iso.IsoTurn, 40);
    EXPECT_EQ(ed.iso.IsoTilt, 0);
    Drag(InputScript().Drag(100, 100, 100, 130, 3));
    EXPECT_EQ(ed.iso.IsoTilt, 330);

    Drag(InputScript().Drag(100, 100, 110, 80, 2, platform::kRightButton));
    EXPECT_FLOAT_EQ(ed.iso.IsoPanX, -2.0f);
    EXPECT_FLOAT_EQ(ed.iso.IsoPanY, 4.0f);

    const int both = platform::kLeftButton | platform::kRightButton;
    Drag(InputScript().Drag(100, 100, 100, 150, 5, both));
    EXPECT_EQ(ed.iso.IsoDistance, -95);
    Drag(InputScript().Drag(100, 200, 100, 40, 5, both));
    EXPECT_EQ(ed.iso.IsoDistance, -1);

    // Above the picture area (the title bar) nothing starts.
    Drag(InputScript().Drag(100, 20, 300, 20, 4));
    EXPECT_EQ(ed.iso.IsoTurn, 40);
}

TEST_F(IsoViewTest, TurnedCubeLooksRight) {
    LoadButtonImages();
    const int s = 6;
    AddFace({{-s, -s, -s}, {s, -s, -s}, {s, s, -s}, {-s, s, -s}}, 4);
    AddFace({{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}}, 5);
    AddFace({{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}}, 6);
    Select({3});
    ed.settings.IsoMode = DiagonalStyle::LayerColour;
    ed.settings.IsoPoints = OnOff::On;
    ed.iso.IsoTilt = 30;
    ed.iso.IsoTurn = 30;
    ed.settings.GridMode = DiagonalStyle::Plain;
    CentreEditView(ed);
    RepaintMainScreen(ed);
    UpdateIsoView(ed);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "iso_view_cube"));
}

}  // namespace
