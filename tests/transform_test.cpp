/*
 * Checks scaling, mirroring and moving of selected faces on small models built for each case. A
 * test adds faces, selects them by number counted from 1, runs one operation and compares corners,
 * selection, layer and modified flag with exact values. Closed boxes add a check that no table
 * gives: their signed volume turns negative if a reflection leaves the winding as it was. Refusals
 * compare a snapshot taken before the call with one taken after it, so a half-done operation
 * shows.
 */
#include "editor/edit/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "model_fixture.h"

using editor::AxesOfView;
using editor::MirrorAxis;
using editor::Ratio;
using editor::ScaleRatios;
using editor::TransformCentre;
using editor::TransformResult;
using namespace zept_test;

namespace {

// Everything an operation could change, to see that a refusal changed
// nothing.
auto StateOf(const editor::Model& m) {
    // The list runs to FaceCount, so an added or removed face shows as well as a moved one. The
    // modified flag is part of the state: a refused operation must not mark the model as changed.
    std::vector<std::pair<Quad, int>> faces;
    for (int f = 1; f <= m.FaceCount; ++f) faces.push_back({QuadOf(m, f), m.FaceLayer[f]});
    return std::make_tuple(faces, Selection(m), int(m.ModelModified));
}

// A box of six faces, all selected. The default limit of 24 leaves room for the six copies a
// mirror adds.
editor::Model BoxModel(Corner a, Corner b, int limit = 24) {
    editor::Model m = ModelWithRoom(limit);
    for (const Quad& q : BoxQuads(a, b)) AddQuad(m, q);
    Select(m, {1, 2, 3, 4, 5, 6});
    return m;
}

// The same ratio for all three axes of the view.
ScaleRatios All(Ratio r) { return {r, r, r}; }

// The ratios are given for the view's across, down and along axes, so which of x, y and z each one
// scales depends on view. The quads are in model coordinates.
struct ScaleCase {
    const char* name;
    int view;
    ScaleRatios ratios;
    TransformCentre centre;
    Quad before, after;
};

// The final coordinate is rounded, not its distance from the centre. With centre 5, halving takes
// 0 to 2.5 and so to 2; rounding the distance -2.5 to -2 first would give 3. About the origin, 1,
// 3, 5 and 7 halve to 0, 2, 2 and 4, and negative values mirror that.
const ScaleCase kScales[] = {
    {"HalfAboutTheOriginRoundsHalvesToEven", 1, All({1, 2}), TransformCentre::Origin,
     {{{1, 3, 5}, {2, 6, -3}, {-1, -5, 7}, {10, 0, 0}}}, {{{0, 2, 2}, {1, 3, -2}, {0, -2, 4}, {5, 0, 0}}}},
    {"ThreeAboutTheOrigin", 1, All({3, 1}), TransformCentre::Origin,
     {{{1, 3, 5}, {2, 6, -3}, {-1, -5, 7}, {10, 0, 0}}}, {{{3, 9, 15}, {6, 18, -9}, {-3, -15, 21}, {30, 0, 0}}}},
    // The centre (5, 2, 0); 2.5 and 7.5 go to the even neighbours.
    {"HalfAboutTheCentre", 1, All({1, 2}), TransformCentre::Selection,
     {{{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}}, {{{2, 1, 0}, {8, 1, 0}, {8, 3, 0}, {2, 3, 0}}}},
    // The centre (1.5, 0.5, 0) lies between grid points and is used exactly.
    {"ThreeAboutACentreBetweenGridPoints", 1, All({3, 1}), TransformCentre::Selection,
     {{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}}, {{{-3, -1, 0}, {6, -1, 0}, {6, 2, 0}, {-3, 2, 0}}}},
    // Side view: across is z, down is y, along is x.
    {"EachViewAxisItsOwnRatio", 2, {{2, 1}, {1, 1}, {1, 2}}, TransformCentre::Origin,
     {{{4, 6, 3}, {4, 6, 3}, {8, 1, -3}, {8, 1, -3}}}, {{{2, 6, 6}, {2, 6, 6}, {4, 1, -6}, {4, 1, -6}}}},
    {"TopViewDownIsZ", 3, {{1, 1}, {2, 1}, {1, 1}}, TransformCentre::Origin,
     {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}, {{{1, 2, 6}, {1, 2, 6}, {1, 2, 6}, {1, 2, 6}}}},
    // One negative ratio mirrors: corners 1, 4, 3, 2 keep it facing as it did.
    {"ANegativeRatioReversesTheWinding", 1, {{-1, 1}, {1, 1}, {1, 1}}, TransformCentre::Origin,
     {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}}, {{{0, 0, 0}, {0, 1, 0}, {-2, 1, 0}, {-2, 0, 0}}}},
    {"TwoNegativeRatiosDoNot", 1, {{-1, 1}, {-1, 1}, {1, 1}}, TransformCentre::Origin,
     {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}}, {{{0, 0, 0}, {-2, 0, 0}, {-2, -1, 0}, {0, -1, 0}}}},
};

// Failures name the case rather than its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleCases : public ::testing::TestWithParam<ScaleCase> {};

// Scaling works in place: the face keeps its number and stays selected, and the model is marked as
// modified.
TEST_P(ScaleCases, MovesEveryCornerToItsRoundedPlace) {
    const ScaleCase& c = GetParam();
    editor::Model m = ModelWithRoom(4);
    AddQuad(m, c.before);
    Select(m, {1});
    EXPECT_EQ(editor::ScaleSelection(m, AxesOfView(editor::ViewDirection(c.view)), c.ratios, c.centre), TransformResult::Done);
    EXPECT_EQ(QuadOf(m, 1), c.after);
    EXPECT_EQ(m.ModelModified, 1);
    EXPECT_EQ(Selection(m), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleCases, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

// One or three negative ratios turn the box inside out unless the winding is reversed too, which
// would make the signed volume negative.
TEST(Scale, AClosedBoxStaysClosedAndOutwardWhateverTheSigns) {
    const ScaleRatios ratios[] = {All({3, 1}), {{-1, 1}, {1, 1}, {1, 1}}, {{-2, 1}, {-1, 1}, {-1, 1}},
                                  {{1, 1}, {-3, 1}, {1, 1}}};
    // Trying the three views puts each ratio on different model axes; the volume has to come out
    // the same.
    for (const ScaleRatios& r : ratios)
        for (int view = 1; view <= 3; ++view) {
            editor::Model m = BoxModel({0, 0, 0}, {2, 3, 4});
            ASSERT_EQ(editor::ScaleSelection(m, AxesOfView(editor::ViewDirection(view)), r, TransformCentre::Origin), TransformResult::Done);
            CheckedMesh mesh = MeshOf(m, 1, 6);
            EXPECT_EQ(ClosedProblem(mesh), "");
            // The denominators here are all 1, so the numerators alone give the factor. The box
            // holds 2 * 3 * 4 = 24; ratios -2, -1, -1 give a factor of -2 and an expected volume
            // of 48.
            double factor = double(r.h.numerator * r.v.numerator * r.depth.numerator);
            EXPECT_DOUBLE_EQ(SignedVolume(mesh), 24.0 * std::abs(factor)) << "view " << view;
        }
}

// 5/5 is not written as 1/1, so the test also covers equal terms. The snapshot holds the modified
// flag, which must keep its value although the call reports Done.
TEST(Scale, OneToOneChangesNothingAndLeavesTheFileSaved) {
    editor::Model m = BoxModel({0, 0, 0}, {2, 3, 4});
    auto before = StateOf(m);
    EXPECT_EQ(editor::ScaleSelection(m, AxesOfView(editor::ViewDirection(1)), All({5, 5}), TransformCentre::Selection), TransformResult::Done);
    EXPECT_EQ(StateOf(m), before);
}

// Each case gets a fresh model of two faces, and the whole state has to survive the refusal.
TEST(Scale, RefusalsChangeNothing) {
    struct Refusal {
        const char* name;
        ScaleRatios ratios;
        std::vector<int> selected;
        TransformResult result;
    };
    // Stale entries are numbers without a face: 7 is past the two faces and 0 is before the first.
    // A negative sign is accepted in the numerator but refused in the denominator. Doubling 20000
    // gives 40000, above 32767, and -2 gives -40000, below -32768.
    const Refusal refusals[] = {
        {"no selection", All({2, 1}), {}, TransformResult::NeedsSelection},
        {"only stale entries", All({2, 1}), {7, 0}, TransformResult::NeedsSelection},
        {"denominator 0", {{1, 1}, {1, 0}, {1, 1}}, {1, 2}, TransformResult::BadRatio},
        {"negative denominator", {{1, 1}, {1, 1}, {1, -2}}, {1, 2}, TransformResult::BadRatio},
        {"numerator 0", {{0, 1}, {1, 1}, {1, 1}}, {1, 2}, TransformResult::BadRatio},
        // The first face would fit; the second's 20000 does not, doubled.
        {"overflow", All({2, 1}), {1, 2}, TransformResult::DoesNotFit},
        {"overflow below", All({-2, 1}), {1, 2}, TransformResult::DoesNotFit},
    };
    // The small face comes first on purpose: code that wrote corners while still checking would
    // have scaled it before reaching the one that does not fit.
    for (const Refusal& r : refusals) {
        editor::Model m = ModelWithRoom(4);
        AddQuad(m, {{{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}}});
        AddQuad(m, {{{0, 0, 0}, {20000, 0, 0}, {20000, 1, 0}, {0, 1, 0}}});
        Select(m, r.selected);
        auto before = StateOf(m);
        EXPECT_EQ(editor::ScaleSelection(m, AxesOfView(editor::ViewDirection(1)), r.ratios, TransformCentre::Origin), r.result) << r.name;
        EXPECT_EQ(StateOf(m), before) << r.name;
    }
}

// The z of 8 tells one scaling from two: once gives 4, twice would give 2.
TEST(Scale, TheWholeRangeHalvedFitsAndAFaceSelectedTwiceIsScaledOnce) {
    editor::Model m = ModelWithRoom(2);
    AddQuad(m, {{{-32768, 32767, 8}, {-32768, 32767, 8}, {32767, -32768, 8}, {32767, -32768, 8}}});
    Select(m, {1, 1});
    EXPECT_EQ(editor::ScaleSelection(m, AxesOfView(editor::ViewDirection(1)), All({1, 2}), TransformCentre::Origin), TransformResult::Done);
    // -16384, 16383.5 to even 16384, 4.
    EXPECT_EQ(QuadOf(m, 1), (Quad{{{-16384, 16384, 4}, {-16384, 16384, 4}, {16384, -16384, 4}, {16384, -16384, 4}}}));
}

// A mirror across the horizontal axis flips the view's down coordinate, one across the vertical
// axis its across coordinate. About the selection's centre a value v becomes low + high - v, so y
// from 2 to 5 sends 2 to 5 and 5 to 2.
struct MirrorCase {
    const char* name;
    int view;
    MirrorAxis axis;
    TransformCentre centre;
    Quad copy;
};

// The source (1, 2, 3) (4, 2, 3) (4, 5, 3) (1, 5, 3); its copy is wound
// 1, 4, 3, 2.
const MirrorCase kMirrors[] = {
    {"FrontHorizontalNegatesYAboutTheOrigin", 1, MirrorAxis::Horizontal, TransformCentre::Origin,
     {{{1, -2, 3}, {1, -5, 3}, {4, -5, 3}, {4, -2, 3}}}},
    {"FrontVerticalNegatesX", 1, MirrorAxis::Vertical, TransformCentre::Origin,
     {{{-1, 2, 3}, {-1, 5, 3}, {-4, 5, 3}, {-4, 2, 3}}}},
    // y from 2 to 5: reflected through 3.5.
    {"FrontHorizontalAboutTheCentre", 1, MirrorAxis::Horizontal, TransformCentre::Selection,
     {{{1, 5, 3}, {1, 2, 3}, {4, 2, 3}, {4, 5, 3}}}},
    {"SideVerticalNegatesZ", 2, MirrorAxis::Vertical, TransformCentre::Origin,
     {{{1, 2, -3}, {1, 5, -3}, {4, 5, -3}, {4, 2, -3}}}},
    {"TopHorizontalNegatesZ", 3, MirrorAxis::Horizontal, TransformCentre::Origin,
     {{{1, 2, -3}, {1, 5, -3}, {4, 5, -3}, {4, 2, -3}}}},
    {"TopVerticalAboutTheCentre", 3, MirrorAxis::Vertical, TransformCentre::Selection,
     {{{4, 2, 3}, {4, 5, 3}, {1, 5, 3}, {1, 2, 3}}}},
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class MirrorCases : public ::testing::TestWithParam<MirrorCase> {};

// Unlike scaling, mirroring leaves the source alone and appends a copy. The selection passes to
// the copy, so a following operation acts on the new face. Layer 5 is given to the source to show
// that the copy takes it over.
TEST_P(MirrorCases, AddsTheReflectedCopySelectedOnItsSourcesLayer) {
    const MirrorCase& c = GetParam();
    editor::Model m = ModelWithRoom(4);
    const Quad source{{{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3}}};
    AddQuad(m, source, 5);
    Select(m, {1});
    EXPECT_EQ(editor::MirrorSelection(m, AxesOfView(editor::ViewDirection(c.view)), c.axis, c.centre), TransformResult::Done);
    // Stops here if no copy was added, as the checks below read face 2.
    ASSERT_EQ(m.FaceCount, 2);
    EXPECT_EQ(QuadOf(m, 1), source);
    EXPECT_EQ(QuadOf(m, 2), c.copy);
    EXPECT_EQ(m.FaceLayer[2], 5);
    EXPECT_EQ(Selection(m), std::vector<int>{2});
    EXPECT_EQ(m.ModelModified, 1);
}

INSTANTIATE_TEST_SUITE_P(Mirror, MirrorCases, ::testing::ValuesIn(kMirrors),
                         [](const auto& info) { return std::string(info.param.name); });

// A reflection by itself would turn the volume to -24, so the copy's winding has to be reversed
// for every view, axis and centre.
TEST(Mirror, AClosedBoxsCopyHasTheSameOutwardVolume) {
    for (int view = 1; view <= 3; ++view)
        for (MirrorAxis axis : {MirrorAxis::Horizontal, MirrorAxis::Vertical})
            for (TransformCentre centre : {TransformCentre::Selection, TransformCentre::Origin}) {
                // A new box for each combination, because a mirror adds faces and changes the
                // selection. Its sides are 2, 3 and 4 long, hence the volume of 24.
                editor::Model m = BoxModel({1, 2, 3}, {3, 5, 7});
                ASSERT_EQ(editor::MirrorSelection(m, AxesOfView(editor::ViewDirection(view)), axis, centre), TransformResult::Done);
                ASSERT_EQ(m.FaceCount, 12);
                EXPECT_EQ(Selection(m), (std::vector<int>{7, 8, 9, 10, 11, 12}));
                // Faces 7 to 12 are the copies, checked as a mesh of their own; comparing with
                // faces 1 to 6 also shows that the source kept its volume.
                CheckedMesh copy = MeshOf(m, 7, 12);
                EXPECT_EQ(ClosedProblem(copy), "");
                EXPECT_DOUBLE_EQ(SignedVolume(copy), SignedVolume(MeshOf(m, 1, 6)));
                EXPECT_DOUBLE_EQ(SignedVolume(copy), 24.0);
            }
}

TEST(Mirror, AnOpenHalfAndItsMirrorImageCloseOutward) {
    // A box from x 0 to 4 without its face at x = 0, mirrored across the
    // front view's vertical axis through the origin.
    editor::Model m = ModelWithRoom(10);
    // Relies on the order of BoxQuads: the second quad has to be the face at x = 0.
    std::vector<Quad> half = BoxQuads({0, 0, 0}, {4, 3, 2});
    half.erase(half.begin() + 1);
    for (const Quad& q : half) AddQuad(m, q);
    Select(m, {1, 2, 3, 4, 5});
    // Makes sure the half really is open, or the closed result below would prove little.
    EXPECT_NE(ClosedProblem(MeshOf(m, 1, 5)), "");
    ASSERT_EQ(editor::MirrorSelection(m, AxesOfView(editor::ViewDirection(1)), MirrorAxis::Vertical, TransformCentre::Origin),
              TransformResult::Done);
    // Points at x = 0 are their own mirror images, so the two open rims meet there. The joined box
    // runs from x -4 to 4, which gives the width of 8.
    CheckedMesh whole = MeshOf(m, 1, 10);
    EXPECT_EQ(ClosedProblem(whole), "");
    EXPECT_DOUBLE_EQ(SignedVolume(whole), 8.0 * 3 * 2);
}

TEST(Mirror, RefusalsChangeNothing) {
    struct Refusal {
        const char* name;
        int limit;
        std::vector<int> selected;
        TransformCentre centre;
        TransformResult result;
    };
    // Two faces need two more places, so a limit of 3 lacks one. That case mirrors through the
    // selection's centre, where the copies fit the coordinate range, so lack of room is the sole
    // reason to refuse.
    const Refusal refusals[] = {
        {"no selection", 8, {}, TransformCentre::Origin, TransformResult::NeedsSelection},
        {"room for one of two", 3, {1, 2}, TransformCentre::Selection, TransformResult::NoRoom},
        // -32768 has no mirror image through the origin; through the centre
        // it stays inside the selection's box.
        {"overflow", 8, {1, 2}, TransformCentre::Origin, TransformResult::DoesNotFit},
    };
    // The first face could be mirrored in the overflow case; it must not be added before the
    // second is found not to fit.
    for (const Refusal& r : refusals) {
        editor::Model m = ModelWithRoom(r.limit);
        AddQuad(m, {{{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}}});
        AddQuad(m, {{{-32768, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-32768, 1, 0}}});
        Select(m, r.selected);
        auto before = StateOf(m);
        EXPECT_EQ(editor::MirrorSelection(m, AxesOfView(editor::ViewDirection(1)), MirrorAxis::Vertical, r.centre), r.result) << r.name;
        EXPECT_EQ(StateOf(m), before) << r.name;
    }
}

// The centre is at x = -0.5, between grid points. The reflection is -1 - x, so -32768 and 32767
// change places exactly; a centre rounded to a whole number would push one end out of range.
TEST(Mirror, TheFullRangeThroughItsCentreFits) {
    editor::Model m = ModelWithRoom(2);
    AddQuad(m, {{{-32768, 0, 0}, {32767, 0, 0}, {32767, 1, 0}, {-32768, 1, 0}}});
    Select(m, {1});
    EXPECT_EQ(editor::MirrorSelection(m, AxesOfView(editor::ViewDirection(1)), MirrorAxis::Vertical, TransformCentre::Selection),
              TransformResult::Done);
    EXPECT_EQ(QuadOf(m, 2), (Quad{{{32767, 0, 0}, {32767, 1, 0}, {-32768, 1, 0}, {-32768, 0, 0}}}));
}

// Face 1 is listed twice but moves once: x goes from 1 to 11, not 21. The z offset takes 3 to
// exactly 32767, the highest value that fits. Entry 9 has no face and is skipped, and the
// unselected second face stays put.
TEST(Move, MovesTheSelectedFacesOnceEach) {
    editor::Model m = ModelWithRoom(4);
    AddQuad(m, {{{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3}}});
    AddQuad(m, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    // A repeated and a stale entry.
    Select(m, {1, 1, 9});
    EXPECT_EQ(editor::MoveSelection(m, 10, -20, 32764), TransformResult::Done);
    EXPECT_EQ(QuadOf(m, 1), (Quad{{{11, -18, 32767}, {14, -18, 32767}, {14, -15, 32767}, {11, -15, 32767}}}));
    EXPECT_EQ(QuadOf(m, 2), (Quad{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}));
    EXPECT_EQ(m.ModelModified, 1);
}

// Done does not imply a change: a zero offset is accepted, yet the state and the modified flag
// stay as they were.
TEST(Move, RefusalsAndANullOffsetChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int dx, dy, dz;
        TransformResult result;
    };
    // In the x case the first face fits at 32767 and the second overflows at 32768; in the z case
    // the first one fails at -32769. The offset 70000 would wrap to 4464 in 16 bits and seem to
    // fit, so the sum has to be checked in a wider type.
    const Case cases[] = {
        {"no selection", {}, 1, 0, 0, TransformResult::NeedsSelection},
        {"x past the top", {1, 2}, 32767, 0, 0, TransformResult::DoesNotFit},
        {"z past the bottom", {1, 2}, 0, 0, -32769, TransformResult::DoesNotFit},
        {"an offset beyond 16 bits", {2}, 0, 70000, 0, TransformResult::DoesNotFit},
        {"no offset", {1, 2}, 0, 0, 0, TransformResult::Done},
    };
    for (const Case& c : cases) {
        editor::Model m = ModelWithRoom(4);
        AddQuad(m, {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
        AddQuad(m, {{{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}}});
        Select(m, c.selected);
        auto before = StateOf(m);
        EXPECT_EQ(editor::MoveSelection(m, c.dx, c.dy, c.dz), c.result) << c.name;
        EXPECT_EQ(StateOf(m), before) << c.name;
    }
}

}  // namespace
