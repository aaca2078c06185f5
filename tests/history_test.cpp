/*
 * Runs edit commands as recorded steps and checks that undo and redo bring back the model,
 * compared as the bytes its file would hold, and that a history file is taken back only for the
 * model it ends at. RunStep runs a command and records a step when the model changed; Undo and
 * Redo then move through ed.history. ModelModified, 1 for unsaved changes and -1 for none, follows
 * SavedPosition, the number of steps that lead to the saved model, or -1 when no position does.
 * Fixtures add their faces directly, so the setup itself leaves no step behind.
 */
#include "editor/edit/history.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "editor/edit/drag_updates.h"
#include "editor/edit/history_file.h"
#include "editor/edit/edit_operations.h"
#include "editor/edit/spin_to_solid.h"
#include "editor/model/model_file.h"
#include "editor/views/iso_view.h"
#include "view_fixture.h"

namespace {

using namespace editor;

struct HistoryTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        BuildTrigTable(ed);
        // Start as if just saved, so that taking back the first step has to return the mark to -1.
        ed.model.ModelModified = -1;
    }
    // Comparing file bytes covers what a save would write; the tests compare the selection
    // separately.
    std::string Saved() { return ModelFileBytes(ed, kModelBinary); }
    // Three faces on layers 0, 0 and 2, faces 1 and 3 selected.
    void ThreeFaces() {
        AddRect(0, 0, 4, 3);
        AddRect(-6, 2, 2, 2);
        AddRect(3, -5, 1, 6, 2);
        Select({1, 3});
    }
};

// The name serves twice: as the step's name, which UndoName and RedoName must return, and, without
// its spaces, as the name of the test.
struct OperationCase {
    const char* name;
    void (*operation)(Editor&);
};

// Like the wrappers below, this supplies what the operation needs beyond the editor, as arguments
// or as editor state, so that it fits the one-argument pointer in OperationCase.
void DragCornerToSeven(Editor& ed) {
    ed.view.DragCorners[1] = {0, 1, 3};
    MoveDraggedCorners(ed, 1, 7, 7);
}
void MoveSelectionDown(Editor& ed) { MoveSelectedCorners(ed, 2, 5); }
// The selected faces lie on layers 0 and 2, so a move to layer 5 changes both of them.
void MoveToLayerFive(Editor& ed) {
    ed.model.CurrentLayer = 5;
    MoveSelectionToLayer(ed);
}
void RenameToHull(Editor& ed) {
    ed.TextFields[3].text.Set("Hull");
    RenameLayer(ed);
}
void SpinAtNinety(Editor& ed) {
    ed.TextFields[4].text.Set("90");
    SweepSelection(ed);
}

const OperationCase kOperations[] = {
    {"Add Face", editor::AddFace},
    {"Delete Selection", DeleteSelection},
    {"Duplicate Selection", DuplicateSelection},
    {"Flip Horizontal", FlipSelectionHorizontal},
    {"Flip Vertical", FlipSelectionVertical},
    {"Corner Drag", DragCornerToSeven},
    {"Move Selection", MoveSelectionDown},
    {"Move To Layer", MoveToLayerFive},
    {"Rename Layer", RenameToHull},
    {"Toggle Layer", ToggleLayer},
    {"Spin To Solid", SpinAtNinety},
};

struct OperationTest : HistoryTest, ::testing::WithParamInterface<OperationCase> {};

// Goes back and forward once with the full set of checks, on the same three faces for each
// operation.
TEST_P(OperationTest, UndoAndRedoGiveTheSavedFilesBackByteForByte) {
    ThreeFaces();
    const std::string before = Saved();
    const std::vector<int> selectionBefore = Selection();
    RunStep(ed, GetParam().name, GetParam().operation);
    const std::string after = Saved();
    const std::vector<int> selectionAfter = Selection();
    // An operation that left the file unchanged would record no step, and the checks below would
    // have nothing to take back.
    ASSERT_NE(after, before);
    EXPECT_EQ(UndoName(ed), GetParam().name);
    EXPECT_EQ(ed.model.ModelModified, 1);

    Undo(ed);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Selection(), selectionBefore);
    EXPECT_EQ(ed.model.ModelModified, -1) << "back at the saved state";
    EXPECT_EQ(UndoName(ed), "");
    EXPECT_EQ(RedoName(ed), GetParam().name);

    Redo(ed);
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Selection(), selectionAfter);
    EXPECT_EQ(ed.model.ModelModified, 1);
    // A second round shows that going back and forward does not use up or alter what the step
    // holds.
    Undo(ed);
    Redo(ed);
    EXPECT_EQ(Saved(), after) << "again";
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in a parameter's test name, so "Move To
                             // Layer" becomes "MoveToLayer".
                             std::string n = info.param.name;
                             std::erase(n, ' ');
                             return n;
                         });

// Undo and Redo are the steps and a redraw; the steps alone change the
// model and the mark and leave the screen to the caller.
TEST_F(HistoryTest, StepsWithoutTheRedrawChangeTheModelAndNotTheScreen) {
    ThreeFaces();
    const std::string before = Saved();
    RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    const std::string after = Saved();
    auto screen = [&] { return std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480); };
    // Taken after the command and before the first step, so a redraw by StepBack or StepForward
    // that altered a pixel would show up as a difference.
    const std::vector<uint8_t> shown = screen();

    EXPECT_TRUE(StepBack(ed));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(ed.model.ModelModified, -1);
    EXPECT_FALSE(StepBack(ed)) << "nothing left to take back";
    EXPECT_TRUE(StepForward(ed));
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(ed.model.ModelModified, 1);
    EXPECT_FALSE(StepForward(ed)) << "nothing left to do again";
    EXPECT_EQ(screen(), shown);

    // StepForward left the model flipped, so this undo changes the faces and the redraw has
    // something different to show.
    Undo(ed);
    EXPECT_NE(screen(), shown) << "Undo redraws the view";
}

TEST_F(HistoryTest, ACommandThatChangesNothingRecordsNothing) {
    ThreeFaces();
    RunStep(ed, "Filter", FilterLayer);
    // Face 2 is on layer 0 already, so moving it there leaves the model as it was.
    ed.model.CurrentLayer = 0;
    Select({2});
    RunStep(ed, "Move To Layer", MoveSelectionToLayer);
    EXPECT_TRUE(ed.history.HistorySteps.empty());
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(HistoryTest, ANewStepAfterUndoDropsWhatCouldBeRedone) {
    ThreeFaces();
    RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    RunStep(ed, "Flip Vertical", FlipSelectionVertical);
    Undo(ed);
    // One step is done and one could be redone at this point. The new step replaces the second,
    // which leaves two steps and not three.
    RunStep(ed, "Duplicate Selection", DuplicateSelection);
    EXPECT_EQ(ed.history.HistorySteps.size(), 2u);
    EXPECT_EQ(RedoName(ed), "");
    EXPECT_EQ(UndoName(ed), "Duplicate Selection");
    // With nothing to redo this changes nothing: the three faces and two duplicates stay at 5.
    Redo(ed);
    EXPECT_EQ(ed.model.FaceCount, 5);
}

TEST_F(HistoryTest, TheMarkFollowsTheSavedPosition) {
    ThreeFaces();
    RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    // Saved here: a command that leaves the model equal to its file.
    RunStep(ed, "Save Model", [](Editor& e) { e.model.ModelModified = -1; });
    // The save recorded no step of its own, so the saved state is the one reached after a single
    // step, the first flip.
    EXPECT_EQ(ed.history.SavedPosition, 1);
    RunStep(ed, "Flip Vertical", FlipSelectionVertical);
    EXPECT_EQ(ed.model.ModelModified, 1);
    Undo(ed);
    EXPECT_EQ(ed.model.ModelModified, -1);
    Undo(ed);
    EXPECT_EQ(ed.model.ModelModified, 1) << "before the save";
    Redo(ed);
    EXPECT_EQ(ed.model.ModelModified, -1);
    // A change made after undoing past the save makes that state unreachable.
    Undo(ed);
    // This replaces the flip at position 1. Since the saved state was reached through that flip,
    // SavedPosition becomes -1, and even position 0 counts as modified afterwards.
    RunStep(ed, "Add Face", editor::AddFace);
    EXPECT_EQ(ed.history.SavedPosition, -1);
    Undo(ed);
    EXPECT_EQ(ed.model.ModelModified, 1);
}

// StartHistory reads ModelModified to place the saved position: a modified model gets -1, an
// unmodified one gets 0, the empty history's only position.
TEST_F(HistoryTest, StartingAfreshForgetsTheStepsAndKeepsAnUnsavedNewModelUnsaved) {
    ThreeFaces();
    RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    StartHistory(ed);
    EXPECT_EQ(UndoName(ed), "");
    EXPECT_EQ(ed.history.SavedPosition, -1) << "the model still has unsaved changes";
    ed.model.ModelModified = -1;
    StartHistory(ed);
    EXPECT_EQ(ed.history.SavedPosition, 0);
}

TEST_F(HistoryTest, KeepsTheNewestHundredSteps) {
    AddRect(0, 0, 1, 1);
    Select({1});
    for (int i = 0; i < 130; ++i) RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    EXPECT_EQ(ed.history.HistorySteps.size(), size_t(kHistoryStepCap));
    EXPECT_EQ(ed.history.SavedPosition, -1) << "the saved start was dropped";
    while (!UndoName(ed).empty()) Undo(ed);
    // Thirty flips remain in the model. That is an even number, so the corner has its starting
    // value of 0 again.
    EXPECT_EQ(ed.model.FaceCorners[1][1].y, 0) << "130 flips, 100 taken back";
    EXPECT_EQ(ed.model.ModelModified, 1);
}

TEST_F(HistoryTest, KeepsAtMostSixteenMebibytes) {
    ed.model.FaceLimit = 32767;
    // Faces are numbered from 1, so a limit of 32767 needs 32768 elements; the selection list is
    // filled from 1 as well.
    ed.model.FaceCorners.resize(32768);
    ed.model.FaceLayer.resize(32768);
    ed.model.SelectedFaces.resize(32768);
    for (int f = 1; f <= 20000; ++f) AddRect(f % 100, f / 100, 1, 1);
    ed.model.SelectionCount = 0;
    for (int f = 1; f <= 20000; ++f) ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
    // Thirty steps stay well below the cap on their number, so steps missing afterwards were
    // dropped for their bytes.
    for (int i = 0; i < 30; ++i) RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    EXPECT_LE(ed.history.HistoryBytes, kHistoryByteCap);
    EXPECT_LT(ed.history.HistorySteps.size(), 30u);
    EXPECT_GT(ed.history.HistorySteps.size(), 5u);
    EXPECT_TRUE(ed.history.HistorySteps.back().whole) << "a step that changes every face keeps whole snapshots";
}

// The file of a flip of faces 1 and 3, taken back into a fresh history.
struct HistoryFileTest : HistoryTest {
    // The process number keeps test processes that run at the same time from sharing one file.
    std::string path = (std::filesystem::temp_directory_path() / ("zept_history_" + std::to_string(::getpid()))).string();
    std::string bytes;
    void SetUp() override {
        HistoryTest::SetUp();
        ThreeFaces();
        RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
        bytes = HistoryFileBytes(ed);
        // Empties the history but leaves the model flipped, which is the state the file's last
        // step must end at.
        StartHistory(ed);
    }
    void TearDown() override { std::filesystem::remove(path); }
    // Expects the file to be gone after the call whether its history was accepted or refused.
    void TakeBack(const std::string& b) {
        std::ofstream(path, std::ios::binary) << b;
        TakeBackHistory(ed, path);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The same bytes with a fresh checksum, as a forger would write them.
    static std::string Resealed(std::string b) {
        // The checksum covers the bytes from offset 12 to the end and is stored in bytes 8 to 11,
        // lowest byte first.
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(b.data() + 12), uInt(b.size() - 12)));
        for (int i = 0; i < 4; ++i) b[8 + i] = char(crc >> (8 * i));
        return b;
    }
    // Offset of the first corner word of the step's first record: magic,
    // two checksums, three words, the name, three words and the face list.
    static size_t FirstRecord() { return 8 + 4 + 4 + 6 + 2 + std::string("Flip Horizontal").size() + 6 + 2 + 2 * 2; }
};

TEST_F(HistoryFileTest, AWholeFileThatEndsAtTheModelIsTakenBack) {
    TakeBack(bytes);
    ASSERT_EQ(UndoName(ed), "Flip Horizontal");
    Undo(ed);
    // Face 1 was added 3 units high from y 0, so its third corner is back at y 3 once the flip is
    // undone.
    EXPECT_EQ(ed.model.FaceCorners[1][3].y, 3);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 3}));
}

TEST_F(HistoryFileTest, AnyDamageOrForgeryLeavesTheHistoryEmpty) {
    // The face as the step left it: the model must be that.
    std::string flipped = bytes;
    // The step's first record holds the face before the flip and the next one the face after it,
    // hence the offset of one FaceRecord.
    flipped[FirstRecord() + sizeof(FaceRecord)] ^= 1;
    std::string otherCount = bytes;
    // FirstRecord is 51, so this is byte 41, the low byte of the second of the three words that
    // follow the name. The model has 3 faces, not 9.
    otherCount[FirstRecord() - 2 * 2 - 2 - 2 - 2] = 9;  // the face count after the step
    std::string selection = bytes;
    // The file ends with a word of the selection, whose low byte is set here; the faces only go up
    // to 3.
    selection[bytes.size() - 2] = 7;  // a selected face that does not exist
    const std::string cases[] = {
        flipped,                                   // the checksum no longer fits
        Resealed(flipped),                         // the step does not fit the model
        Resealed(otherCount),                      // nor do its counts
        Resealed(selection),
        Resealed(bytes + "x"),                     // something after the end
        bytes.substr(0, bytes.size() / 2),
        "ZEPTSES1" + bytes.substr(8),              // another file of ours
        "",
    };
    for (const std::string& b : cases) {
        // Each case starts from an empty history, so a step found afterwards can only have come
        // from that case's file.
        StartHistory(ed);
        TakeBack(b);
        EXPECT_EQ(UndoName(ed), "") << &b - cases;
    }
    // Nor is a history of another model.
    ed.model.FaceCorners[2][1].x = 40;
    TakeBack(bytes);
    EXPECT_EQ(UndoName(ed), "");
}

}  // namespace
