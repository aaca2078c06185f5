/*
 * Applies the editing operations to small models and checks the corners, layers, selection,
 * modified flag and, for deletion, the screen. Faces and their corners are numbered from 1, and
 * the modified flag goes from -1 to 1 when an operation changes the model. Where an operation
 * should refuse, a script is armed first to answer its message box, and the test then checks that
 * the script was used up and the model left alone. The last test reaches deletion through the
 * keyboard instead of a direct call.
 */
#include "editor/edit/edit_operations.h"

#include "view_fixture.h"

using platform::InputScript;

namespace {

struct EditOperationsTest : ViewTest {
    // Arms a script that answers one message box with Enter; ScriptDone()
    // afterwards tells whether a box was shown.
    void AnswerOneMessage() {
        // Call this just before the operation, since the waiting Enter is meant for the box that
        // the operation opens.
        machine.SetGraceTicks(20);
        machine.Play(InputScript().Wait(2).Key(13));
    }
    // Corners x, y, z of every face, for comparing whole models.
    std::vector<std::array<int, 3>> Model() const {
        std::vector<std::array<int, 3>> m;
        // Four entries per face, so face f starts at index (f - 1) * 4.
        for (int f = 1; f <= ed.model.FaceCount; ++f)
            for (int c = 1; c <= 4; ++c) m.push_back(Corner(f, c));
        return m;
    }
    std::array<int, 3> Corner(int f, int c) const {
        const auto& r = ed.model.FaceCorners[f][c];
        return {r.x, r.y, r.z};
    }
};

TEST_F(EditOperationsTest, AddFaceLiesInThePlaneOfEachView) {
    using C = std::array<int, 3>;
    // Indexed by view number, hence the empty first entry. The new face is a square of side 2
    // around the origin, with z = 0 in view 1, x = 0 in view 2 and y = 0 in view 3.
    const std::array<C, 4> expected[4] = {
        {},
        {C{-1, -1, 0}, C{1, -1, 0}, C{1, 1, 0}, C{-1, 1, 0}},
        {C{0, -1, -1}, C{0, -1, 1}, C{0, 1, 1}, C{0, 1, -1}},
        {C{-1, 0, -1}, C{1, 0, -1}, C{1, 0, 1}, C{-1, 0, 1}},
    };
    for (int view = 1; view <= 3; ++view) {
        ed.settings.EditView = editor::ViewDirection(view);
        ed.model.CurrentLayer = 3;
        AddRect(5, 5, 1, 1);
        // Another face is selected beforehand, so the check below shows that the new face replaces
        // the selection instead of joining it.
        Select({1});
        editor::AddFace(ed);
        int f = ed.model.FaceCount;
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(Corner(f, c), expected[view][c - 1]) << view << " " << c;
        EXPECT_EQ(ed.model.FaceLayer[f], 3);
        EXPECT_EQ(Selection(), std::vector<int>{f});
        EXPECT_EQ(ed.model.ModelModified, 1);
    }
}

TEST_F(EditOperationsTest, AddFaceAtTheLimitShowsTheMemoryMessage) {
    // The two faces added next fill the model up to its limit.
    ed.model.FaceLimit = 2;
    AddRect(0, 0, 1, 1);
    AddRect(0, 0, 2, 2);
    AnswerOneMessage();
    editor::AddFace(ed);
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.model.FaceCount, 2);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(EditOperationsTest, DeleteKeepsFindingSelectedFacesThatMoved) {
    for (int i = 1; i <= 5; ++i) AddRect(10 * i, 0, 1, 1, i);  // layer i marks former face i
    // Selected faces may move during the deletion. The order 1, 4, 3 is what filling each gap with
    // the last face gives: 5 moves into place 2, is itself deleted there, and 4 follows into the
    // same place.
    Select({2, 5});
    editor::DeleteSelection(ed);
    ASSERT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.model.FaceLayer[1], 1);
    EXPECT_EQ(ed.model.FaceLayer[2], 4);
    EXPECT_EQ(ed.model.FaceLayer[3], 3);
    // Face i was placed at x = 10 * i, so 40 shows that the corners moved together with the layer.
    EXPECT_EQ(Corner(2, 1), (std::array<int, 3>{40, 0, 0}));
    EXPECT_EQ(ed.model.SelectionCount, 0);
    EXPECT_EQ(ed.model.ModelModified, 1);
}

TEST_F(EditOperationsTest, DeleteTakesEachSelectedFaceOnceWhateverItsEntries) {
    // The selections repeat faces, and one names face 9 of a model of five. A face listed twice
    // must not cost a second one, and the missing face must be passed over.
    struct Case {
        std::vector<int> selection;
        std::vector<int> kept;  // layer i marks former face i
    } cases[] = {
        {{2, 2}, {1, 3, 4, 5}},
        {{5, 5}, {1, 2, 3, 4}},
        {{5, 2, 5}, {1, 3, 4}},
        {{2, 5, 5, 2}, {1, 3, 4}},
        {{4, 9, 4}, {1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        ed.model.FaceCount = 0;
        for (int i = 1; i <= 5; ++i) AddRect(10 * i, 0, 1, 1, i);
        Select(c.selection);
        editor::DeleteSelection(ed);
        std::vector<int> kept;
        for (int f = 1; f <= ed.model.FaceCount; ++f) kept.push_back(ed.model.FaceLayer[f]);
        // Deletion may reorder the faces, and here it matters only which ones are left.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept) << "selection of " << c.selection.size() << " entries starting " << c.selection[0];
    }
}

TEST_F(EditOperationsTest, DeleteTheLastFaceOnlyLowersTheCount) {
    AddRect(1, 1, 1, 1, 1);
    AddRect(2, 2, 1, 1, 2);
    AddRect(3, 3, 1, 1, 3);
    // Model() reads up to the count, so lowering it for a moment captures just the first two
    // faces.
    ed.model.FaceCount = 2;
    auto before = Model();
    ed.model.FaceCount = 3;
    Select({3});
    editor::DeleteSelection(ed);
    EXPECT_EQ(ed.model.FaceCount, 2);
    EXPECT_EQ(Model(), before);
}

TEST_F(EditOperationsTest, DeletedFacesLeaveTheScreen) {
    editor::RepaintMainScreen(ed);
    // The screen without any faces, which the last check expects back to the pixel.
    auto empty = Frame();
    AddRect(5, 5, 4, 4);
    AddRect(-3, 2, 6, 1, 2);
    Select({1, 2});
    editor::RepaintMainScreen(ed);
    // Makes sure the faces were really drawn; otherwise the final comparison would hold without
    // any erasing.
    ASSERT_NE(Frame(), empty);
    // No repaint follows, so the deletion itself has to update the screen.
    editor::DeleteSelection(ed);
    EXPECT_EQ(Frame(), empty);
}

TEST_F(EditOperationsTest, OperationsThatNeedASelectionRefuseWithout) {
    void (*const ops[])(editor::Editor&) = {editor::DeleteSelection, editor::DuplicateSelection,
                                            editor::FlipSelectionHorizontal, editor::FlipSelectionVertical};
    AddRect(1, 2, 3, 4);
    auto before = Model();
    for (auto op : ops) {
        // Each operation opens its own box and needs a fresh script.
        AnswerOneMessage();
        op(ed);
        EXPECT_TRUE(machine.ScriptDone());
        EXPECT_EQ(ed.model.FaceCount, 1);
        EXPECT_EQ(Model(), before);
        EXPECT_EQ(ed.model.ModelModified, -1);
    }
}

TEST_F(EditOperationsTest, DuplicateAddsCopiesOrNothing) {
    AddRect(1, 1, 1, 1, 2);
    AddRect(2, 2, 1, 1, 3);
    AddRect(3, 3, 1, 1, 4);
    // Selected out of order on purpose: copies follow the selection, so face 4 is a copy of 3 and
    // face 5 a copy of 1.
    Select({3, 1});
    editor::DuplicateSelection(ed);
    ASSERT_EQ(ed.model.FaceCount, 5);
    auto m = Model();
    // Entries 12 to 15 are face 4, and 8 to 11 are face 3.
    EXPECT_TRUE(std::equal(m.begin() + 12, m.begin() + 16, m.begin() + 8));
    EXPECT_EQ(ed.model.FaceLayer[4], 4);
    EXPECT_TRUE(std::equal(m.begin() + 16, m.end(), m.begin()));
    EXPECT_EQ(ed.model.FaceLayer[5], 2);
    // The originals stay selected, not the copies.
    EXPECT_EQ(Selection(), (std::vector<int>{3, 1}));

    // Three selected with room for two: nothing at all is added.
    ed.model.FaceLimit = 7;
    // Reset, so that a 1 afterwards could only come from the refused call.
    ed.model.ModelModified = -1;
    Select({1, 2, 3});
    AnswerOneMessage();
    editor::DuplicateSelection(ed);
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.model.FaceCount, 5);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(EditOperationsTest, FlipsMirrorAboutTheAxesOfTheView) {
    // A horizontal flip negates y in views 1 and 2 and z in view 3; a vertical flip negates x in
    // views 1 and 3 and z in view 2.
    struct Case {
        int view;
        void (*flip)(editor::Editor&);
        std::array<int, 3> result;
    } cases[] = {
        {1, editor::FlipSelectionHorizontal, {3, -4, 5}}, {3, editor::FlipSelectionHorizontal, {3, 4, -5}},
        {2, editor::FlipSelectionHorizontal, {3, -4, 5}}, {1, editor::FlipSelectionVertical, {-3, 4, 5}},
        {3, editor::FlipSelectionVertical, {-3, 4, 5}},   {2, editor::FlipSelectionVertical, {3, 4, -5}},
    };
    for (const Case& c : cases) {
        ed.model.FaceCount = 0;
        AddFace({{3, 4, 5}, {1, 1, 1}, {-32768, 0, 0}, {0, -32768, 0}});
        // Starts with the same corner as the face above but is not selected, so it must keep its
        // values.
        AddFace({{3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}});
        ed.settings.EditView = editor::ViewDirection(c.view);
        Select({1});
        c.flip(ed);
        EXPECT_EQ(Corner(1, 1), c.result) << c.view;
        EXPECT_EQ(Corner(2, 1), (std::array<int, 3>{3, 4, 5})) << "unselected faces stay";
        EXPECT_EQ(ed.model.SelectionCount, 1);
    }
    // Mirroring the most negative coordinate saturates instead of wrapping.
    EXPECT_EQ(Corner(1, 3)[2], 0);
    // The last case negated z, so x still has its starting value here. Negating it next would give
    // 32768, one more than 16 bits can hold, and the result must be 32767.
    EXPECT_EQ(Corner(1, 3)[0], -32768);
    ed.settings.EditView = editor::ViewDirection::Front;
    editor::FlipSelectionVertical(ed);
    EXPECT_EQ(Corner(1, 3)[0], 32767);
}

}  // namespace

#include "editor/app/key_table.h"

namespace {

TEST_F(EditOperationsTest, TheDeleteKeyDeletesTheSelection) {
    AddRect(1, 1, 1, 1);
    AddRect(2, 2, 1, 1);
    Select({1});
    // As in DOS, an extended key arrives as two bytes, a zero and then its code, so both must be
    // queued before the dispatch.
    machine.PushKey(0);
    machine.PushKey(editor::kKeyDelete);
    editor::DispatchKey(ed);
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.SelectionCount, 0);
}

}  // namespace
