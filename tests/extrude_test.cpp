/*
 * Checks extruding the selected faces and adding a box on small models whose results can be worked
 * out by hand. A model gets a fixed number of face slots, one operation runs on it, and the
 * outcome is judged by face count, layers, selection and, for solids, by a closed mesh with the
 * right signed volume. Faces, their corners and selection entries count from 1 in the model, while
 * the corners of a Quad count from 0. A refused operation must leave the compared state exactly as
 * it was.
 */
#include "editor/edit/add_box.h"
#include "editor/edit/extrude.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

using editor::AddBox;
using editor::AddBoxResult;
using editor::AxesOfView;
using editor::BoxCorners;
using editor::ExtrudeResult;
using editor::ExtrudeSelection;
using editor::ViewAxes;
using zept_test::AddQuad;
using zept_test::AddSelectedQuad;
using zept_test::ModelWithRoom;
using zept_test::Quad;
using zept_test::QuadOf;

// A point given in the view's own axes: across, down and depth.
std::array<int, 3> InView(ViewAxes axes, int h, int v, int d) {
    // ViewAxes holds pointers to members of CornerRec, so one set of numbers lands on different
    // coordinates by view: 1, 2, 3 gives x 1, y 2, z 3 in view 1 but x 3, y 2, z 1 in view 2.
    editor::CornerRec c{};
    c.*axes.h = int16_t(h);
    c.*axes.v = int16_t(v);
    c.*axes.depth = int16_t(d);
    return {c.x, c.y, c.z};
}

Quad SquareInView(ViewAxes axes, int h0, int v0, int side, int d, bool reversed) {
    Quad p{InView(axes, h0, v0, d), InView(axes, h0 + side, v0, d), InView(axes, h0 + side, v0 + side, d),
             InView(axes, h0, v0 + side, d)};
    if (reversed) std::swap(p[1], p[3]);
    return p;
}

// A face without area, running from p to q and back, which is how a line fits into four corners.
Quad Line(std::array<int, 3> p, std::array<int, 3> q) { return {p, q, q, p}; }

void ExpectClosedOutward(const editor::Model& m, double volume) {
    // The sign of the volume depends on which way the faces turn: the same solid inside out gives
    // the negative value, so one comparison checks both size and direction.
    auto mesh = zept_test::MeshOfModel(m);
    EXPECT_EQ(zept_test::ClosedProblem(mesh), "");
    EXPECT_DOUBLE_EQ(zept_test::SignedVolume(mesh), volume);
}

TEST(ExtrudeSelection, KeptSquareBecomesClosedOutwardBoxInEveryViewEitherWay) {
    for (int view : {1, 2, 3})
        for (int depth : {10, -10})
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(testing::Message() << "view " << view << " depth " << depth << " reversed " << reversed);
                ViewAxes axes = AxesOfView(editor::ViewDirection(view));
                auto m = ModelWithRoom(20);
                AddSelectedQuad(m, SquareInView(axes, -3, 4, 7, 2, reversed), 3);
                ASSERT_EQ(ExtrudeSelection(m, axes, depth, true), ExtrudeResult::Done);
                // The kept square, its moved copy and four walls. The volume is 7 * 7 * 10 for
                // both signs of the depth and both windings, so the kept square has to end up
                // facing away from the copy however it was drawn.
                EXPECT_EQ(m.FaceCount, 6);
                ExpectClosedOutward(m, 49.0 * 10);
                for (int f = 1; f <= 6; ++f) EXPECT_EQ(m.FaceLayer[f], 3);
                // The moved copy alone is selected, at the far end.
                ASSERT_EQ(m.SelectionCount, 1);
                int cap = m.SelectedFaces[1];
                EXPECT_NE(cap, 1);
                for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.FaceCorners[cap][k].*axes.depth, 2 + depth);
                EXPECT_EQ(m.ModelModified, 1);
            }
}

TEST(ExtrudeSelection, MovedFacesOfAClosedBoxKeepItClosed) {
    // The top of a 10 x 10 x 10 box pulled out and pushed in; the box's
    // other faces are not selected.
    const ViewAxes top = AxesOfView(editor::ViewDirection(3));
    for (int depth : {5, -4}) {
        SCOPED_TRACE(depth);
        auto m = ModelWithRoom(20);
        ASSERT_EQ(AddBox(m, 0, {0, 0, 0, 10, 10, 10}), AddBoxResult::Done);
        int lid = 0;
        for (int f = 1; f <= m.FaceCount; ++f)
            if (m.FaceCorners[f][1].y == 10 && m.FaceCorners[f][2].y == 10 && m.FaceCorners[f][3].y == 10) lid = f;
        ASSERT_NE(lid, 0);
        m.SelectedFaces[1] = int16_t(lid);
        m.SelectionCount = 1;
        ASSERT_EQ(ExtrudeSelection(m, top, depth, false), ExtrudeResult::Done);
        // The lid itself moves and keeps its number, so just four walls join the six faces. Pushed
        // in by 4, the walls run back along the old sides and cancel their upper part, and the
        // volume falls from 1000 to 600.
        EXPECT_EQ(m.FaceCount, 10);
        ExpectClosedOutward(m, 100.0 * (10 + depth));
        ASSERT_EQ(m.SelectionCount, 1);
        EXPECT_EQ(m.SelectedFaces[1], lid);
        EXPECT_EQ(m.FaceCorners[lid][1].y, 10 + depth);
        // A second extrude goes on from the moved lid.
        ASSERT_EQ(ExtrudeSelection(m, top, 3, false), ExtrudeResult::Done);
        ExpectClosedOutward(m, 100.0 * (13 + depth));
    }
}

TEST(ExtrudeSelection, LineFaceBecomesOneWall) {
    const ViewAxes front = AxesOfView(editor::ViewDirection(1));
    // A line gets one wall because its two long edges coincide and the other two have no length.
    // At depth -10 the corners run the other way round, which keeps the wall facing -y: (10, 0, 0)
    // x (0, 0, 10) and (0, 0, -10) x (10, 0, 0) both give (0, -100, 0).
    struct Case {
        int depth;
        bool keep;
        Quad wall;
        int faces;
    } cases[] = {
        {10, false, {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}}, 2},
        {10, true, {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}}, 3},
        {-10, false, {{{0, 0, 0}, {0, 0, -10}, {10, 0, -10}, {10, 0, 0}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        auto m = ModelWithRoom(10);
        AddSelectedQuad(m, Line({0, 0, 0}, {10, 0, 0}), 6);
        ASSERT_EQ(ExtrudeSelection(m, front, c.depth, c.keep), ExtrudeResult::Done);
        ASSERT_EQ(m.FaceCount, c.faces);
        EXPECT_EQ(QuadOf(m, c.faces), c.wall);
        EXPECT_EQ(m.FaceLayer[c.faces], 6);
        ASSERT_EQ(m.SelectionCount, 1);
        EXPECT_EQ(QuadOf(m, m.SelectedFaces[1]), Line({0, 0, c.depth}, {10, 0, c.depth}));
        if (c.keep) {
            EXPECT_EQ(QuadOf(m, 1), Line({0, 0, 0}, {10, 0, 0}));
        }
    }
}

TEST(ExtrudeSelection, OutlineWithItsCapGetsOneWallPerSide) {
    // Four lines round a square, drawn counter-clockwise about +z, and the
    // square itself: the lines lie on the square's edges and add nothing.
    auto m = ModelWithRoom(30);
    AddSelectedQuad(m, Line({0, 0, 0}, {10, 0, 0}));
    AddSelectedQuad(m, Line({10, 0, 0}, {10, 10, 0}));
    AddSelectedQuad(m, Line({10, 10, 0}, {0, 10, 0}));
    AddSelectedQuad(m, Line({0, 10, 0}, {0, 0, 0}));
    auto lines = zept_test::StateOf(m);
    ASSERT_EQ(ExtrudeSelection(m, AxesOfView(editor::ViewDirection(1)), 10, false), ExtrudeResult::Done);
    EXPECT_EQ(m.FaceCount, 8);
    // Alone, the walls face out of the outline whichever way it is swept.
    for (int depth : {10, -10}) {
        auto tube = ModelWithRoom(30);
        for (const auto& p : lines.faces) AddSelectedQuad(tube, p);
        ASSERT_EQ(ExtrudeSelection(tube, AxesOfView(editor::ViewDirection(1)), depth, false), ExtrudeResult::Done);
        for (int f = 5; f <= 8; ++f) {
            // Outward: the wall's normal points away from the square's
            // centre (5, 5) through its middle.
            auto w = QuadOf(tube, f);
            // Two edges from the wall's first corner, whose cross product is the normal. Its z
            // part is left out, since the walls run along z.
            int ax = w[1][0] - w[0][0], ay = w[1][1] - w[0][1], az = w[1][2] - w[0][2];
            int bx = w[3][0] - w[0][0], by = w[3][1] - w[0][1], bz = w[3][2] - w[0][2];
            int nx = ay * bz - az * by, ny = az * bx - ax * bz;
            // The sum over four corners less 4 * 5 is four times the distance from the centre,
            // without a division. For the wall on y 0 at depth 10 it is (0, -20) and the normal is
            // (0, -100), so the product is 2000.
            int outX = w[0][0] + w[1][0] + w[2][0] + w[3][0] - 20, outY = w[0][1] + w[1][1] + w[2][1] + w[3][1] - 20;
            EXPECT_GT(nx * outX + ny * outY, 0) << "wall " << f;
        }
    }
    auto solid = ModelWithRoom(30);
    for (const auto& p : lines.faces) AddSelectedQuad(solid, p);
    AddSelectedQuad(solid, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}});
    ASSERT_EQ(ExtrudeSelection(solid, AxesOfView(editor::ViewDirection(1)), 10, true), ExtrudeResult::Done);
    // Five kept faces, five copies and four walls: where a line lies on an edge of the square, the
    // two share one wall.
    EXPECT_EQ(solid.FaceCount, 5 + 5 + 4);
    ExpectClosedOutward(solid, 1000);
}

TEST(ExtrudeSelection, InnerEdgesOfAnLShapeGetNoWall) {
    auto m = ModelWithRoom(30);
    AddSelectedQuad(m, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}, 1);
    AddSelectedQuad(m, {{{10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}}}, 2);
    AddSelectedQuad(m, {{{0, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}}}, 3);
    ASSERT_EQ(ExtrudeSelection(m, AxesOfView(editor::ViewDirection(1)), -6, true), ExtrudeResult::Done);
    // Three copies and the L's eight outer sides.
    EXPECT_EQ(m.FaceCount, 3 + 3 + 8);
    ExpectClosedOutward(m, 300.0 * 6);
    EXPECT_EQ(m.SelectionCount, 3);
    // Each wall is on the layer of the square it stands on.
    int walls = 0;
    for (int f = 4; f <= m.FaceCount; ++f) {
        auto p = QuadOf(m, f);
        if (p[0][2] == p[1][2] && p[0][2] == p[2][2]) continue;
        ++walls;
        int midX = p[0][0] + p[1][0] + p[2][0] + p[3][0], midY = p[0][1] + p[1][1] + p[2][1] + p[3][1];  // four times
        // A sum above 40 means a middle beyond 10. The wall on x 10 beside the third square has
        // the sums 40 and 60, so it counts as that square's.
        EXPECT_EQ(m.FaceLayer[f], midX > 40 ? 2 : midY > 40 ? 3 : 1) << "wall " << f;
    }
    EXPECT_EQ(walls, 8);
}

TEST(ExtrudeSelection, RefusedCasesChangeNothing) {
    // 32760 + 8 = 32768 and 32760 - 65529 = -32769 each miss the 16-bit range by one, and the
    // largest int added to 32760 does not even fit in an int. In the last case five slots with one
    // in use leave four, but a copy and four walls need five.
    const Quad square{{{0, 0, 32760}, {10, 0, 32760}, {10, 10, 32760}, {0, 10, 32760}}};
    struct Case {
        const char* what;
        int depth, room;
        bool keep, selected;
        ExtrudeResult result;
    } cases[] = {
        {"no selection", 5, 20, true, false, ExtrudeResult::NeedsSelection},
        {"zero depth", 0, 20, true, true, ExtrudeResult::ZeroDepth},
        {"past 32767", 8, 20, false, true, ExtrudeResult::DoesNotFit},
        {"past -32768", -65529, 20, false, true, ExtrudeResult::DoesNotFit},
        {"huge depth", 2147483647, 20, false, true, ExtrudeResult::DoesNotFit},
        {"four walls and a copy in four slots", -5, 1 + 4, true, true, ExtrudeResult::NoRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = ModelWithRoom(c.room);
        c.selected ? AddSelectedQuad(m, square) : AddQuad(m, square);
        auto before = zept_test::StateOf(m);
        EXPECT_EQ(ExtrudeSelection(m, AxesOfView(editor::ViewDirection(1)), c.depth, c.keep), c.result);
        EXPECT_EQ(zept_test::StateOf(m), before);
    }
    // The same with exactly the room it needs, and up to the last unit.
    auto m = ModelWithRoom(6);
    AddSelectedQuad(m, square);
    EXPECT_EQ(ExtrudeSelection(m, AxesOfView(editor::ViewDirection(1)), 7, true), ExtrudeResult::Done);
    EXPECT_EQ(m.FaceCount, 6);
}

TEST(ExtrudeSelection, RepeatedAndStaleSelectionEntriesCountOnce) {
    auto m = ModelWithRoom(20);
    AddSelectedQuad(m, {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}});
    // Face 1 a second time, then 12, past the last face, and 0, below the first. One face is left
    // to extrude, hence 4 * 4 * 3 = 48.
    m.SelectedFaces[2] = 1;
    m.SelectedFaces[3] = 12;
    m.SelectedFaces[4] = 0;
    m.SelectionCount = 4;
    ASSERT_EQ(ExtrudeSelection(m, AxesOfView(editor::ViewDirection(1)), 3, true), ExtrudeResult::Done);
    EXPECT_EQ(m.FaceCount, 6);
    EXPECT_EQ(m.SelectionCount, 1);
    ExpectClosedOutward(m, 48);
}

TEST(AddBox, SixOutwardFacesFromCornersInEitherOrder) {
    const BoxCorners boxes[] = {{-2, 3, 5, 4, 10, 6}, {4, 10, 6, -2, 3, 5}, {4, 3, 6, -2, 10, 5}};
    for (const BoxCorners& box : boxes) {
        auto m = ModelWithRoom(10);
        // With a face already there, the box must become faces 2 to 7 and take over the selection.
        // The line has no area, so the volume is the box's alone.
        AddSelectedQuad(m, Line({0, 0, 0}, {1, 0, 0}));
        ASSERT_EQ(AddBox(m, 9, box), AddBoxResult::Done);
        EXPECT_EQ(m.FaceCount, 7);
        EXPECT_EQ(m.ModelModified, 1);
        ExpectClosedOutward(m, 6.0 * 7 * 1);
        ASSERT_EQ(m.SelectionCount, 6);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(m.SelectedFaces[k], k + 1);
            EXPECT_EQ(m.FaceLayer[k + 1], 9);
        }
    }
}

TEST(AddBox, RefusedCasesChangeNothing) {
    // In the last case six slots with one in use leave five, one short of a box.
    struct Case {
        BoxCorners box;
        int room;
        AddBoxResult result;
    } cases[] = {
        {{0, 0, 0, 10, 10, 0}, 10, AddBoxResult::Flat},
        {{0, 0, 0, 0, 10, 10}, 10, AddBoxResult::Flat},
        {{0, 0, 0, 10, 40000, 10}, 10, AddBoxResult::DoesNotFit},
        {{-32769, 0, 0, 10, 10, 10}, 10, AddBoxResult::DoesNotFit},
        {{0, 0, 0, 10, 10, 10}, 6, AddBoxResult::NoRoom},
    };
    for (const Case& c : cases) {
        auto m = ModelWithRoom(c.room);
        AddSelectedQuad(m, Line({0, 0, 0}, {1, 0, 0}));
        auto before = zept_test::StateOf(m);
        EXPECT_EQ(AddBox(m, 0, c.box), c.result);
        EXPECT_EQ(zept_test::StateOf(m), before);
    }
}

TEST(AddBox, DefaultIsOneGridStepAroundTheViewCentre) {
    auto same = [](const BoxCorners& a, const BoxCorners& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.z0 == b.z0 && a.x1 == b.x1 && a.y1 == b.y1 && a.z1 == b.z1;
    };
    // The box starts half a grid step before the centre, rounded down: a step of 5 gives -2 to 3,
    // and a step of 0 counts as 1. Along the viewing direction it is centred on 0. At the end of
    // the 16-bit range it is moved back whole instead of being cut: 32762 to 32772 becomes 32757
    // to 32767.
    struct Case {
        int grid, view, h, v;
        BoxCorners box;
    } cases[] = {
        {10, 1, 20, -30, {15, -35, -5, 25, -25, 5}},
        {10, 2, 20, -30, {-5, -35, 15, 5, -25, 25}},
        {10, 3, 20, -30, {15, -5, -35, 25, 5, -25}},
        {5, 1, 0, 0, {-2, -2, -2, 3, 3, 3}},
        {0, 1, 0, 0, {0, 0, 0, 1, 1, 1}},
        {10, 1, 32767, -32768, {32757, -32768, -5, 32767, -32758, 5}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same(editor::DefaultBox(c.grid, AxesOfView(editor::ViewDirection(c.view)), c.h, c.v), c.box))
            << "grid " << c.grid << " view " << c.view;
}

}  // namespace
