/*
 * Checks which faces the selection commands pick and how many faces a rubber band encloses in each
 * of the three views. Both parts build small models whose faces are numbered from 1 in the order
 * they are added. Faces on a layer that is off must stay out of the results.
 */
#include "editor/edit/select.h"

#include <gtest/gtest.h>

#include <functional>

#include "model_fixture.h"

using editor::AxesOfView;
using namespace zept_test;

namespace {

// Faces 1 and 2 on layer 0, 3 on layer 1, 4 and 5 on layer 2, which is
// off; face 2 selected.
editor::Model FiveFaces() {
    editor::Model m = ModelWithRoom(8);
    const int layers[] = {0, 0, 1, 2, 2};
    for (int layer : layers) AddQuad(m, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, layer);
    m.LayerEnabled[2] = 0;
    Select(m, {2});
    return m;
}

TEST(Select, CommandsSelectOnlyFacesThatCanBePickedAndSaveNothing) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::function<void(editor::Model&)> command;
        std::vector<int> after;
    };
    // Wraps SelectLayer as a command without a result, so its return value is checked at the
    // moment the loop runs the case.
    auto layer = [](int r, bool done) {
        return [r, done](editor::Model& m) { EXPECT_EQ(editor::SelectLayer(m, r), done) << "layer " << r; };
    };
    // An empty layer that is on counts as success and clears the selection, whereas a layer that
    // is off or out of range returns false and leaves it alone. In the stale case 9 is above the
    // face count of 5 and 0 is below the first face, so just face 2 counts as selected.
    const Case cases[] = {
        {"all leaves out the layer that is off", {2}, editor::SelectAll, {1, 2, 3}},
        {"none", {2, 3}, editor::SelectNone, {}},
        {"invert", {2}, editor::InvertSelection, {1, 3}},
        {"invert of nothing is all", {}, editor::InvertSelection, {1, 2, 3}},
        {"invert of all is nothing", {1, 2, 3}, editor::InvertSelection, {}},
        {"invert skips stale and repeated entries", {2, 9, 2, 0}, editor::InvertSelection, {1, 3}},
        {"layer 0", {3}, layer(0, true), {1, 2}},
        {"layer 1", {2}, layer(1, true), {3}},
        {"an empty layer", {2}, layer(3, true), {}},
        {"a layer that is off keeps the selection", {2}, layer(2, false), {2}},
        {"no such layer", {2}, layer(16, false), {2}},
        {"no such layer below", {2}, layer(-1, false), {2}},
    };
    for (const Case& c : cases) {
        editor::Model m = FiveFaces();
        Select(m, c.before);
        c.command(m);
        EXPECT_EQ(Selection(m), c.after) << c.name;
        EXPECT_EQ(m.ModelModified, -1) << c.name;
        EXPECT_EQ(m.FaceCount, 5) << c.name;
    }
}

TEST(Select, TheBandCountsFacesWithEveryCornerInsideIncludingEdgeOnOnes) {
    editor::Model m = ModelWithRoom(8);
    // A square in the front view's plane, a floor under it seen edge-on
    // there, and a square on a layer that is off.
    AddQuad(m, {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}});
    AddQuad(m, {{{0, 0, 0}, {0, 0, 4}, {2, 0, 4}, {2, 0, 0}}});
    // This square lies inside the first band, so a count of 3 there would mean that the layer was
    // ignored.
    AddQuad(m, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, 7);
    m.LayerEnabled[7] = 0;
    struct Case {
        int view, h0, v0, h1, v1, count;
    };
    // The band's corners may come in either order and its edges count as inside. A band of no
    // height at y = 0 holds the floor alone, and one ending at x = 1 holds neither face, since
    // both reach x = 2.
    const Case cases[] = {
        {1, 0, 0, 2, 2, 2}, {1, 2, 2, 0, 0, 2}, {1, 0, 0, 1, 2, 0}, {1, -5, 0, 5, 0, 1},
        // Top view: across x, down z.
        {3, 0, 0, 2, 4, 2}, {3, 0, 0, 2, 2, 1},
        // Side view: across z, down y.
        {2, 0, 0, 4, 2, 2}, {2, 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::CountFacesInBand(m, AxesOfView(editor::ViewDirection(c.view)), c.h0, c.v0, c.h1, c.v1), c.count)
            << "view " << c.view << " band " << c.h0 << "," << c.v0 << " " << c.h1 << "," << c.v1;
}

}  // namespace
