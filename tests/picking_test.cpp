#include "editor/views/picking.h"

#include <random>

#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/iso_view.h"
#include "editor/views/view_axes.h"
#include "view_fixture.h"

using namespace editor;
using platform::InputScript;

namespace {

struct PickingTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        BuildTrigTable(ed);
        RepaintMainScreen(ed);
    }
    int X(int h) const { return ColumnOf(h); }
    int Y(int v) const { return RowOf(v); }
    void Play(const InputScript& script) {
        RunPasses(script, [&] { HandleEditViewMouse(ed); });
    }
    void ClickAt(int h, int v) { Play(InputScript().Click(X(h), Y(v))); }
    void DragFrom(int h1, int v1, int h2, int v2, int buttons = platform::kLeftButton) {
        Play(InputScript().Drag(X(h1), Y(v1), X(h2), Y(v2), 4, buttons));
    }
    // Four views on, each pane scrolled to show grid point (0, 0) at its
    // top left.
    void FourViewsFromTheOrigin() {
        ToggleFourViews(ed);
        for (EditPane& pane : ed.view.Panes) pane.RowOffset = pane.ColumnOffset = 0;
        ed.settings.RowOffset = ed.settings.ColumnOffset = 0;
        DrawEditView(ed, ViewPaint::Fresh, false);
    }
    std::pair<int, int> HV(int face, int corner) {
        const CornerRec& c = ed.model.FaceCorners[face][corner];
        return {CornerH(ed, c), CornerV(ed, c)};
    }
};

using HVs = std::vector<std::pair<int, int>>;

TEST_F(PickingTest, ClicksCycleThroughFacesSharingAPoint) {
    for (int f = 1; f <= 9; ++f) {
        bool shared = f == 3 || f == 5 || f == 8;
        AddRect(shared ? 10 : f, shared ? 10 : 20, 3, 3);
    }
    Select({5});
    ClickAt(10, 10);
    EXPECT_EQ(Selection(), std::vector<int>{8});
    ClickAt(10, 10);
    EXPECT_EQ(Selection(), std::vector<int>{3});  // wrapped around
    Select({2});
    ClickAt(10, 10);
    EXPECT_EQ(Selection(), std::vector<int>{8});  // the current face is elsewhere: the last one
    ed.model.SelectionCount = 0;
    EXPECT_EQ(PickFace(ed, 10, 10), 3);
    EXPECT_EQ(PickFace(ed, 30, 30), 0);
}

TEST_F(PickingTest, FirstPickIsTheLowestFace) {
    for (int f = 1; f <= 9; ++f) AddRect(f == 4 || f == 9 ? 5 : f + 10, 5, 2, 2);
    ClickAt(5, 5);
    EXPECT_EQ(Selection(), std::vector<int>{4});
    // The selection is drawn in its colours at once.
    EXPECT_EQ(Px(X(6), Y(5)), 12);
}

TEST_F(PickingTest, ShiftClickRemovesOrAppends) {
    for (int f = 1; f <= 9; ++f) AddRect(3 * f, 3, 2, 2);
    Select({2, 5, 7});
    Play(InputScript().ShiftDown().Click(X(6), Y(3)).ShiftUp());
    EXPECT_EQ(Selection(), (std::vector<int>{7, 5}));
    Play(InputScript().ShiftDown(platform::kRightShift).Click(X(27), Y(3)).ShiftUp());
    EXPECT_EQ(Selection(), (std::vector<int>{7, 5, 9}));
    machine.SetShift(platform::kLeftShift | platform::kRightShift);
    EXPECT_EQ(ShiftState(ed), 3);
    // With exactly one face selected, pressing on a corner and moving drags
    // it, Shift or not; the selection stays.
    Select({4});
    Play(InputScript().Drag(X(12), Y(3), X(12), Y(1), 2));
    EXPECT_EQ(HV(4, 1), std::make_pair(12, 1));
    EXPECT_EQ(Selection(), std::vector<int>{4});
}

TEST_F(PickingTest, RubberBandSelectsFacesWhollyInside) {
    // The band spans (3..7, 2..7).
    int inside = AddFace({{3, 4, 0}, {5, 3, 0}, {6, 5, 0}, {4, 6, 0}});  // one corner on the border
    AddRect(2, 3, 3, 2);                  // one corner a unit to the left
    AddRect(4, 4, 1, 1, 6);               // inside, on a disabled layer
    ed.model.LayerEnabled[6] = 0;
    DrawEditView(ed, ViewPaint::Fresh, false);
    std::vector<uint8_t> before = Frame();
    struct Band {
        int h1, v1, h2, v2;
    };
    for (Band b : {Band{3, 2, 7, 7}, Band{7, 7, 3, 2}, Band{7, 2, 3, 7}}) {
        ed.model.SelectionCount = 0;
        DragFrom(b.h1, b.v1, b.h2, b.v2);
        EXPECT_EQ(Selection(), std::vector<int>{inside}) << b.h1 << "," << b.v1;
    }
    // The band left nothing behind in the editing view: only the selection
    // colours changed.
    std::vector<uint8_t> after = Frame();
    int changed = 0;
    for (size_t y = 15; y <= 448; ++y)
        for (size_t x = 227; x < 640; ++x) {
            size_t i = y * 640 + x;
            changed += after[i] != before[i] && after[i] != 12 && after[i] != 13;
        }
    EXPECT_EQ(changed, 0);
    // While the button is held the band shows as a dotted white outline.
    machine.peekAt = machine.Ticks() + 5;
    DragFrom(3, 2, 7, 7);
    int dots = 0;
    for (int x = X(3); x <= X(7); ++x) dots += machine.peeked[size_t(Y(2)) * 640 + size_t(x)] == 15;
    EXPECT_EQ(dots, (X(7) - X(3) + 1) / 4);  // pattern 1111 hex: every fourth pixel
    // A click on empty space deselects.
    ClickAt(20, 20);
    EXPECT_TRUE(Selection().empty());
}

// While the band is dragged the title bar counts the faces it takes,
// edge-on ones included; when it ends the title is back.
TEST_F(PickingTest, TheTitleBarCountsTheFacesTheBandTakes) {
    AddRect(3, 3, 2, 2);
    AddFace({{4, 6, 0}, {6, 6, 0}, {6, 6, 5}, {4, 6, 5}});  // seen edge-on
    AddRect(20, 20, 2, 2);
    AddRect(4, 4, 1, 1, 6);  // on a layer that is off
    ed.model.LayerEnabled[6] = 0;
    DrawTitleBar(ed);
    auto titleBar = [](const uint8_t* frame) { return std::vector<uint8_t>(frame, frame + 640 * 14); };
    const std::vector<uint8_t> title = titleBar(machine.Frame());
    struct Case {
        int h2, v2;
        const char* says;
    };
    for (Case c : {Case{7, 7, " 2 faces selected"}, Case{5, 5, " 1 face selected"}, Case{2, 2, " 0 faces selected"}}) {
        machine.peekAt = machine.Ticks() + 5;
        DragFrom(1, 1, c.h2, c.v2);
        EXPECT_EQ(titleBar(machine.Frame()), title) << c.says;
        DrawTitleBar(ed, c.says);
        EXPECT_EQ(titleBar(machine.peeked.data()), titleBar(machine.Frame())) << c.says;
        DrawTitleBar(ed);
    }
}

TEST_F(PickingTest, CornerDragModes) {
    struct Case {
        DragStyle mode;
        HVs first, second;  // corners 1..4 of the two faces sharing (2, 2)
    };
    const HVs untouched = {{2, 2}, {5, 2}, {5, 6}, {2, 6}};
    const Case cases[] = {
        {DragStyle::Corner, {{4, 1}, {6, 2}, {6, 5}, {2, 5}}, untouched},
        {DragStyle::Rectangle, {{4, 1}, {6, 1}, {6, 5}, {4, 5}}, untouched},
        {DragStyle::Point, {{4, 1}, {6, 2}, {6, 5}, {2, 5}}, {{4, 1}, {5, 2}, {5, 6}, {2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ed.model.FaceCount = 0;
        int a = AddRect(2, 2, 4, 3);
        int b = AddRect(2, 2, 3, 4);
        ed.settings.DragMode = c.mode;
        ed.model.ModelModified = -1;
        Select({a});
        DragFrom(2, 2, 4, 1);
        EXPECT_EQ((HVs{HV(a, 1), HV(a, 2), HV(a, 3), HV(a, 4)}), c.first);
        EXPECT_EQ((HVs{HV(b, 1), HV(b, 2), HV(b, 3), HV(b, 4)}), c.second);
        EXPECT_EQ(ed.model.ModelModified, 1);
        EXPECT_EQ(Selection(), std::vector<int>{a});
        EXPECT_EQ(ed.model.FaceCorners[a][1].z, 0);
    }
}

// A drag pass repaints only where faces moved. Between any two passes the
// view must be as a whole repaint leaves it, so one more whole repaint
// changes no pixel; in four views each pane, where the faces move too.
TEST_F(PickingTest, DragPassesLeaveTheViewAsAWholeRepaintWould) {
    std::mt19937 random(5);
    int checks = 0, changed = 0;
    machine.atEveryTick = [&] {
        if (ed.model.FaceCount == 0) return;
        const std::vector<uint8_t> before = Frame();
        const int clip[4] = {ed.ClipX1, ed.ClipY1, ed.ClipX2, ed.ClipY2};
        const int16_t isoRedraw = ed.iso.IsoRedraw;
        DrawEditView(ed, ViewPaint::Over, false);
        ++checks;
        if (Frame() != before) ++changed;
        std::copy(before.begin(), before.end(), machine.Frame());
        toolkit::SetClip(ed, clip[0], clip[1], clip[2], clip[3]);
        ed.iso.IsoRedraw = isoRedraw;
    };
    struct Case {
        int gridSize;
        DiagonalStyle gridMode;
        DragStyle dragMode;
        int buttons;
        bool fourViews = false;
    } cases[] = {{10, DiagonalStyle::None, DragStyle::Corner, platform::kLeftButton},
                 {10, DiagonalStyle::Plain, DragStyle::Rectangle, platform::kLeftButton},
                 {10, DiagonalStyle::LayerColour, DragStyle::Point, platform::kLeftButton},
                 {3, DiagonalStyle::Plain, DragStyle::Point, platform::kLeftButton},
                 {10, DiagonalStyle::Plain, DragStyle::Corner, platform::kRightButton},
                 {4, DiagonalStyle::None, DragStyle::Corner, platform::kRightButton},
                 {10, DiagonalStyle::Plain, DragStyle::Point, platform::kLeftButton, true},
                 {3, DiagonalStyle::LayerColour, DragStyle::Corner, platform::kLeftButton, true},
                 {10, DiagonalStyle::Plain, DragStyle::Corner, platform::kRightButton, true},
                 {4, DiagonalStyle::None, DragStyle::Corner, platform::kRightButton, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gridSize << " " << int(c.gridMode) << " " << int(c.dragMode) << " " << c.buttons
                                        << " " << c.fourViews);
        ed.model.FaceCount = 0;
        ed.model.SelectionCount = 0;
        ed.settings.GridSize = int16_t(c.gridSize);
        ed.view.GridRows = int16_t(ed.view.EditViewHeight / c.gridSize);
        ed.view.GridColumns = int16_t(ed.view.EditViewWidth / c.gridSize);
        ed.settings.GridMode = c.gridMode;
        ed.settings.DragMode = c.dragMode;
        if (c.fourViews) FourViewsFromTheOrigin();
        // Crossing faces, some sharing the dragged point (8, 8), some
        // reaching past the view's edge; in four views at depths that the
        // side and top panes show apart.
        for (int f = 1; f <= 120; ++f) {
            auto at = [&](int n) { return int(random() % unsigned(n)); };
            int h = f % 10 == 0 ? 8 : at(ed.view.GridColumns + 4) - 2, v = f % 10 == 0 ? 8 : at(ed.view.GridRows + 4) - 2;
            auto z = [&] { return c.fourViews ? at(ed.view.GridColumns + 4) - 2 : 0; };
            AddFace({{h, v, z()}, {h + 1 + at(6), v + at(3), z()}, {h + at(7), v + 1 + at(6), z()}, {h - at(3), v + at(5), z()}});
        }
        if (c.buttons == platform::kRightButton)
            for (int f = 2; f <= ed.model.FaceCount; f += 3) ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
        DrawEditView(ed, ViewPaint::Fresh, false);
        Play(InputScript().Drag(X(8), Y(8), X(13), Y(11), 5, c.buttons));
        if (c.fourViews) ToggleFourViews(ed);
    }
    machine.atEveryTick = nullptr;
    EXPECT_GT(checks, 30);
    EXPECT_EQ(changed, 0);
}

TEST_F(PickingTest, ModeThreeMovesEveryFaceAtThePoint) {
    ed.settings.DragMode = DragStyle::Point;
    ed.settings.EditView = ViewDirection::Top;  // top view: H is x, V is z
    for (int f = 1; f <= 3; ++f) AddFace({{5, f, 5}, {8, f, 5}, {8, f, 8}, {5, f, 8}});
    DragFrom(5, 5, 9, 12);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(HV(f, 1), std::make_pair(9, 12)) << f;
        EXPECT_EQ(ed.model.FaceCorners[f][1].y, f);
    }
    EXPECT_TRUE(Selection().empty());
}

TEST_F(PickingTest, DisabledLayersAreNeitherPickedNorDraggedButMoveWhenSelected) {
    ed.settings.DragMode = DragStyle::Point;
    int shown = AddRect(4, 4, 2, 2);
    int off = AddRect(4, 4, 3, 3, 9);
    ed.model.LayerEnabled[9] = 0;
    DragFrom(4, 4, 6, 8);
    EXPECT_EQ(HV(shown, 1), std::make_pair(6, 8));
    EXPECT_EQ(HV(off, 1), std::make_pair(4, 4));
    ClickAt(7, 7);  // only the hidden face has a corner here
    EXPECT_TRUE(Selection().empty());

    Select({shown, off});
    DragFrom(10, 10, 12, 9, platform::kRightButton);
    EXPECT_EQ(HV(off, 1), std::make_pair(6, 3));
    EXPECT_EQ(HV(off, 3), std::make_pair(9, 6));
    EXPECT_EQ(HV(shown, 1), std::make_pair(8, 7));
}

// Drags repaint of the isometric view only where faces moved; after a
// corner drag and a move the picture is the one drawn whole, in four views
// the quadrant's too.
TEST_F(PickingTest, DragsLeaveTheWholeIsometricPicture) {
    for (bool fourViews : {false, true}) {
        SCOPED_TRACE(fourViews);
        ed.model.FaceCount = 0;
        ed.model.SelectionCount = 0;
        if (fourViews) FourViewsFromTheOrigin();
        for (int f = 0; f < 40; ++f) AddRect(2 + f % 8 * 4, 2 + f / 8 * 4, 3, 3);
        ed.settings.DragMode = DragStyle::Point;
        DragFrom(6, 6, 9, 11);
        Select({3, 9, 10, 27});
        DragFrom(11, 11, 16, 13, platform::kRightButton);
        ASSERT_EQ(HV(27, 1), std::make_pair(15, 16));
        const std::vector<uint8_t> dragged = Frame();
        ed.iso.IsoRedraw = 1;
        UpdateIsoView(ed);
        EXPECT_TRUE(dragged == Frame());
    }
}

TEST_F(PickingTest, SelectionMoveSaturatesAndScrollsAtTheBorder) {
    int f = AddFace({{32766, 5, 0}, {32767, 5, 0}, {32767, 6, 0}, {32766, 6, 0}});
    ed.settings.ColumnOffset = -32760;
    Select({f});
    DragFrom(32762, 10, 32766, 10, platform::kRightButton);
    EXPECT_EQ(HV(f, 1), std::make_pair(32767, 5));  // clamped, not wrapped
    EXPECT_EQ(HV(f, 2), std::make_pair(32767, 5));

    ed.model.FaceCount = 0;
    ed.settings.ColumnOffset = 0;
    f = AddRect(5, 5, 2, 2);
    Select({f});
    Play(InputScript().Move(X(5), Y(5)).Press(platform::kRightButton).Wait().Move(700, Y(5)).Wait(5).Release().Wait());
    EXPECT_GE(ed.settings.ColumnOffset, -6);
    EXPECT_LE(ed.settings.ColumnOffset, -4);
    EXPECT_GT(HV(f, 1).first, 45);  // followed the mouse as the view scrolled
}

TEST_F(PickingTest, TabStepsAndWraps) {
    StepSelection(ed);
    EXPECT_EQ(ed.model.SelectionCount, 0);  // no faces: ignored
    for (int f = 1; f <= 3; ++f) AddRect(f, 1, 1, 1);
    Select({3});
    StepSelection(ed);
    EXPECT_EQ(Selection(), std::vector<int>{1});
    Select({1, 3});
    StepSelection(ed);
    EXPECT_EQ(Selection(), std::vector<int>{2});
}

TEST_F(PickingTest, GuideLinesDuringDragsLeaveTheFacesWhole) {
    ed.settings.GuideLines = OnOff::On;
    CentreEditView(ed);
    int big = AddRect(-5, -5, 10, 8);
    int small = AddRect(0, -3, 6, 6);
    AddRect(10, -8, 2, 3);
    // A corner drag down and right: its last step takes the guides off
    // H 10, and the mirror guides off V -8, both edges of the third face.
    InputScript corner;
    corner.Move(X(5), Y(3)).Wait(2).Press().Wait();
    for (int i = 1; i <= 6; ++i) corner.Move(X(5 + i), Y(3 + i)).Wait();
    machine.peekAt = machine.Ticks() + corner.Length();
    Play(corner.Wait().Release().Wait());
    auto peeked = [&](int h, int v) { return int(machine.peeked[size_t(Y(v)) * 640 + size_t(X(h))]); };
    EXPECT_EQ(HV(big, 3), std::make_pair(11, 9));
    EXPECT_EQ(peeked(10, -6), 9);
    EXPECT_EQ(peeked(11, -8), 9);
    EXPECT_GT(Count(X(11), 30, X(11), 440, 15), 50);  // the guides are at the mouse

    // A rubber band from empty space: the same, and no old guide comes back
    // when the band's pixels are put back.
    InputScript band;
    band.Move(X(1), Y(7)).Wait(2).Press().Wait();
    for (int i = 1; i <= 6; ++i) band.Move(X(1 + i), Y(7 - i)).Wait();
    Play(band.Wait().Release().Wait());
    EXPECT_EQ(Px(X(6), Y(1)), 9);
    EXPECT_EQ(Px(X(-2), Y(-5)), 9);
    for (int h = 2; h <= 6; ++h) EXPECT_EQ(Count(X(h), Y(8), X(h), Y(9), 15), 0) << h;
    (void)small;
}

TEST_F(PickingTest, GuideLinesGoWhenTheMouseLeaves) {
    ed.settings.GuideLines = OnOff::On;
    Play(InputScript().Move(X(4), Y(6)).Wait(2));
    EXPECT_GT(Count(X(4), 30, X(4), 440, 15), 50);
    Play(InputScript().Move(100, 300).Wait(2));
    EXPECT_EQ(Count(X(4), 30, X(4), 440, 15), 0);
    EXPECT_EQ(ed.view.MouseInView, 0);
    // Coming back to the same grid point brings them back.
    Play(InputScript().Move(X(4), Y(6)).Wait(2));
    EXPECT_GT(Count(X(4), 30, X(4), 440, 15), 50);
    // Home clears the view; pressed again, the point under the mouse stays
    // the same, and the guides still come back.
    for (int i = 0; i < 2; ++i) {
        CentreEditView(ed);
        Play(InputScript().Wait(2));
        EXPECT_GT(Count(X(ed.view.MouseGridH), 30, X(ed.view.MouseGridH), 440, 15), 50) << i;
    }
}

}  // namespace
