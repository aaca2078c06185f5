/*
 * Checks how the face arrays are sized from free memory and how faces and layers change inside
 * them. The fixture sets the memory, creates the arrays and then resets the layers; the tests go
 * through the editor's functions and look at ed.model directly. Faces are numbered from 1, and
 * FaceCount alone tells which slots are in use: clearing leaves the old contents behind.
 */
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/views/side_panels.h"
#include "test_machine.h"

namespace {

struct ModelDataTest : ::testing::Test {
    zept_test::TestMachine machine;
    editor::Editor ed{machine};

    void SetUp() override {
        // This must come before CreateFaceArrays, which takes the limit from the free memory at
        // that moment.
        machine.SetFreeMemory(1500 + 54 * 10);  // room for 10 faces
        editor::CreateFaceArrays(ed);
        editor::ResetLayers(ed);
    }

    // Appends a face whose corners all carry its tag in x, y and z.
    void AddTagged(int layer, int16_t tag) {
        int16_t f = editor::AppendFace(ed, layer);
        // AppendFace answers 0 when the model is full. The assertion leaves only this helper, so a
        // calling test runs on after it fails.
        ASSERT_GT(f, 0);
        for (int c = 1; c <= 4; ++c) ed.model.FaceCorners[f][c] = {tag, int16_t(tag + c), int16_t(-tag)};
    }
};

// The first 1500 bytes hold no faces, and less than that gives -1. One face needs more than 53
// bytes beyond them, yet 536 are enough for ten, so the cost is not a flat 54 a face. However much
// memory there is, the limit stops at 32767, the largest 16-bit face number.
TEST(FaceLimit, FollowsFreeMemoryAndStopsAtTheSixteenBitCeiling) {
    struct Case {
        uint64_t freeBytes;
        int limit;
    } cases[] = {
        {0, -1}, {1500, 0}, {1500 + 53, 0}, {1500 + 54, 1}, {1500 + 536, 10}, {64ull << 30, 32767},
    };
    for (const Case& c : cases) EXPECT_EQ(editor::FaceLimitFor(c.freeBytes), c.limit) << c.freeBytes;
}

TEST(FaceLimit, TooLittleMemoryPrintsTheMessageAndEndsBeforeAnyModeChange) {
    zept_test::TestMachine machine;
    machine.SetFreeMemory(1500 + 53);
    editor::Editor ed{machine};
    // It stays -1 if nothing is thrown, so a start that wrongly succeeds fails below.
    int status = -1;
    try {
        editor::CreateFaceArrays(ed);
    } catch (const platform::ProgramEnded& e) {
        status = e.status;
    }
    EXPECT_NE(status, -1);
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);
    ASSERT_EQ(machine.TextLines().size(), 1u);
    EXPECT_EQ(machine.TextLines()[0],
              "ERROR: Not enough conventional memory available, try to free some space up");
}

TEST_F(ModelDataTest, ArraysHaveSlotZeroAndLayerSixteen) {
    EXPECT_EQ(ed.model.FaceLimit, 10);
    EXPECT_EQ(ed.model.FaceCorners.size(), 11u);
    EXPECT_EQ(ed.model.FaceLayer.size(), 11u);
    EXPECT_EQ(ed.model.SelectedFaces.size(), 11u);
    EXPECT_EQ(ed.view.PickCandidates.size(), 11u);
    EXPECT_EQ(ed.view.DragCorners.size(), 11u);
    EXPECT_EQ(ed.model.LayerEnabled.size(), 17u);
}

TEST_F(ModelDataTest, AppendStopsAtTheLimitWithoutTouchingTheModel) {
    for (int k = 1; k <= 10; ++k) AddTagged(k % 16, int16_t(k));
    // The refused face asks for layer 3 while face 10 is on layer 10, so an overwritten last slot
    // would show.
    EXPECT_EQ(editor::AppendFace(ed, 3), 0);
    EXPECT_EQ(ed.model.FaceCount, 10);
    EXPECT_EQ(ed.model.FaceLayer[10], 10);
}

TEST_F(ModelDataTest, RoomIsRefusedOnlyWhenTheFacesDoNotFit) {
    EXPECT_EQ(editor::EnsureRoomForFaces(ed, 0), 0);
    EXPECT_EQ(editor::EnsureRoomForFaces(ed, 10), 0);
    for (int k = 1; k <= 10; ++k) AddTagged(0, int16_t(k));
    EXPECT_EQ(editor::EnsureRoomForFaces(ed, 0), 0);
    // 70000 is more than 16 bits hold, so the count has to be passed as 32 bits. The key is queued
    // beforehand because the message waits for an answer.
    for (int32_t n : {1, 70000}) {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        machine.PushKey(13);  // Ok
        EXPECT_EQ(editor::EnsureRoomForFaces(ed, n), 1) << n;
        EXPECT_FALSE(machine.KeyWaiting()) << "the memory message was not shown";
    }
    EXPECT_EQ(ed.model.FaceCount, 10);
}

TEST_F(ModelDataTest, RemoveMovesTheLastFaceIntoTheGap) {
    AddTagged(1, 100);
    AddTagged(2, 200);
    AddTagged(3, 300);
    // Face 3 is copied into slot 1 and face 2 stays put, so the order is not kept and a remembered
    // number 3 no longer names a face.
    editor::RemoveFace(ed, 1);
    ASSERT_EQ(ed.model.FaceCount, 2);
    EXPECT_EQ(ed.model.FaceLayer[1], 3);
    EXPECT_EQ(ed.model.FaceCorners[1][4].x, 300);
    EXPECT_EQ(ed.model.FaceCorners[1][4].y, 304);
    EXPECT_EQ(ed.model.FaceCorners[1][4].z, -300);
    EXPECT_EQ(ed.model.FaceLayer[2], 2);
    EXPECT_EQ(ed.model.FaceCorners[2][1].x, 200);

    editor::RemoveFace(ed, 2);  // the last one: only the count drops
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.FaceLayer[1], 3);
}

TEST_F(ModelDataTest, ClearKeepsArrayContents) {
    AddTagged(5, 7);
    editor::ClearModel(ed);
    EXPECT_EQ(ed.model.FaceCount, 0);
    EXPECT_EQ(ed.model.FaceLayer[1], 5);
}

TEST_F(ModelDataTest, DefaultLabelsAndTheEnableToggle) {
    const std::string label3 = std::string(1, char(203)) + " Layer 3" + std::string(15, ' ');
    EXPECT_EQ(editor::LayerLabel(ed, 3).Str(), label3);
    editor::ShowLayersInList(ed);
    EXPECT_EQ(ed.ListItems[1][4].Str(), label3);  // the list box's row r + 1 shows layer r

    AddTagged(3, 1);
    EXPECT_TRUE(editor::FaceShown(ed, 1));
    editor::ToggleLayerEnabled(ed, 3);
    EXPECT_EQ(editor::LayerLabel(ed, 3)[0], ' ');
    EXPECT_EQ(ed.model.LayerEnabled[3], 0);
    EXPECT_FALSE(editor::FaceShown(ed, 1));
    editor::ToggleLayerEnabled(ed, 3);
    EXPECT_EQ(editor::LayerLabel(ed, 3).Str(), label3);
    EXPECT_EQ(ed.model.LayerEnabled[3], 1);

    // The layer is left switched off on purpose, so that ResetLayers has something to restore.
    editor::ToggleLayerEnabled(ed, 3);
    editor::ResetLayers(ed);
    EXPECT_EQ(ed.model.LayerEnabled[3], 1);
    EXPECT_EQ(editor::LayerLabel(ed, 3).Str(), label3);
}

}  // namespace
