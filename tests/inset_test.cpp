/*
 * Checks that insetting replaces each selected rectangle by a smaller one and four frame faces
 * around it, and that a refused call leaves the model untouched. The successful cases are judged
 * by geometry: corner positions, facing, area, and the closedness and volume of a box. InsetFaces
 * works on the selection of the model it is given, so the tests select faces first and then
 * compare the result code and the model.
 */
#include "editor/edit/inset.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/edit/add_box.h"
#include "model_fixture.h"

namespace {

using editor::InsetFaces;
using editor::InsetResult;
using zept_test::AddQuad;
using zept_test::AddSelectedQuad;
using zept_test::ModelWithRoom;
using zept_test::Quad;
using zept_test::QuadOf;

// Twice the face's vector area.
std::array<long, 3> Area2(const Quad& p) {
    // Sums the cross products of neighbouring corners, the last one wrapping to the first. A 10 by
    // 10 square gives 200 along its normal and 0 on the other axes, and the sign tells which way
    // it faces.
    std::array<long, 3> a{};
    for (size_t k = 0; k < 4; ++k) {
        const auto &u = p[k], &w = p[(k + 1) % 4];
        a[0] += long(u[1]) * w[2] - long(u[2]) * w[1];
        a[1] += long(u[2]) * w[0] - long(u[0]) * w[2];
        a[2] += long(u[0]) * w[1] - long(u[1]) * w[0];
    }
    return a;
}

// The cases are one z plane in both corner orders, an x plane and a y plane. The inner corners
// must keep the order of the outer ones.
TEST(InsetFaces, TenByTenByTwoGivesFrameAndSixBySixInEveryPlane) {
    struct Case {
        Quad face, inner;
    } cases[] = {
        {{{{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 10, 3}}}, {{{2, 2, 3}, {8, 2, 3}, {8, 8, 3}, {2, 8, 3}}}},
        {{{{0, 0, 3}, {0, 10, 3}, {10, 10, 3}, {10, 0, 3}}}, {{{2, 2, 3}, {2, 8, 3}, {8, 8, 3}, {8, 2, 3}}}},
        {{{{-4, 10, 0}, {-4, 10, 10}, {-4, 0, 10}, {-4, 0, 0}}}, {{{-4, 8, 2}, {-4, 8, 8}, {-4, 2, 8}, {-4, 2, 2}}}},
        {{{{10, 7, -10}, {10, 7, 0}, {0, 7, 0}, {0, 7, -10}}}, {{{8, 7, -8}, {8, 7, -2}, {2, 7, -2}, {2, 7, -8}}}},
    };
    for (const Case& c : cases) {
        auto m = ModelWithRoom(10);
        AddSelectedQuad(m, c.face, 4);
        ASSERT_EQ(InsetFaces(m, 2), InsetResult::Done);
        ASSERT_EQ(m.FaceCount, 5);
        // The inner face takes over the number of the face it came from, so the selection still
        // points at it; the four frame faces are added after it.
        EXPECT_EQ(QuadOf(m, 1), c.inner);
        ASSERT_EQ(m.SelectionCount, 1);
        EXPECT_EQ(m.SelectedFaces[1], 1);
        EXPECT_EQ(m.ModelModified, 1);
        // All five face as the original did and cover its area.
        auto whole = Area2(c.face);
        std::array<long, 3> sum{};
        for (int f = 1; f <= 5; ++f) {
            EXPECT_EQ(m.FaceLayer[f], 4);
            auto a = Area2(QuadOf(m, f));
            // A negative product would mean a face turned the other way. The areas add up as 6 * 6
            // = 36 inside and 64 for the frame, 100 in all, or 200 in doubled units.
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_GE(a[i] * whole[i], 0) << "face " << f;
                sum[i] += a[i];
            }
        }
        EXPECT_EQ(sum, whole);
    }
}

// AddBox leaves its six faces selected, so the inset applies to the whole box. The new faces lie
// in the planes of the old ones, which keeps the volume at 10 * 8 * 6 = 480.
TEST(InsetFaces, BoxWithFacesInsetStaysClosed) {
    auto m = ModelWithRoom(40);
    ASSERT_EQ(editor::AddBox(m, 0, {0, 0, 0, 10, 8, 6}), editor::AddBoxResult::Done);
    ASSERT_EQ(InsetFaces(m, 1), InsetResult::Done);
    EXPECT_EQ(m.FaceCount, 6 * 5);
    EXPECT_EQ(m.SelectionCount, 6);
    auto mesh = zept_test::MeshOfModel(m);
    EXPECT_EQ(zept_test::ClosedProblem(mesh), "");
    EXPECT_DOUBLE_EQ(zept_test::SignedVolume(mesh), 480);
}

TEST(InsetFaces, RefusedCasesChangeNothing) {
    const Quad square{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
    const Quad strip{{{0, 0, 0}, {20, 0, 0}, {20, 4, 0}, {0, 4, 0}}};
    // Twice the margin must be less than the shorter side: 5 leaves nothing of 10, and 2 nothing
    // of the strip's 4. One unfit face refuses the whole call, even beside a square that would
    // fit. A rectangle must also lie in an axis plane and list its corners in order around it. In
    // the last case three faces plus eight new ones need 11 places and there is room for 9.
    struct Case {
        const char* what;
        std::vector<Quad> faces;
        int margin, room;
        InsetResult result;
    } cases[] = {
        {"no selection", {}, 2, 20, InsetResult::NeedsSelection},
        {"half the side", {square}, 5, 20, InsetResult::MarginDoesNotFit},
        {"half the shorter side", {square, strip}, 2, 20, InsetResult::MarginDoesNotFit},
        {"no margin", {square}, 0, 20, InsetResult::MarginDoesNotFit},
        {"outward", {square}, -1, 20, InsetResult::MarginDoesNotFit},
        {"line", {square, {{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}}}}, 1, 20, InsetResult::NotARectangle},
        {"triangle", {{{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 10, 0}}}}, 1, 20, InsetResult::NotARectangle},
        {"slanted", {{{{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10}}}}, 1, 20, InsetResult::NotARectangle},
        {"not flat", {{{{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}}}}, 1, 20, InsetResult::NotARectangle},
        {"trapezoid", {{{{0, 0, 0}, {10, 0, 0}, {8, 10, 0}, {2, 10, 0}}}}, 1, 20, InsetResult::NotARectangle},
        {"sides crossing", {{{{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}}}, 1, 20, InsetResult::NotARectangle},
        {"four more per face", {square, square}, 2, 2 + 7, InsetResult::NoRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = ModelWithRoom(c.room);
        // This face is not selected, so "no selection" is tested on a model that does have a face.
        AddQuad(m, square, 0);
        for (const Quad& p : c.faces) AddSelectedQuad(m, p);
        auto before = zept_test::StateOf(m);
        EXPECT_EQ(InsetFaces(m, c.margin), c.result);
        EXPECT_EQ(zept_test::StateOf(m), before);
    }
}

}  // namespace
