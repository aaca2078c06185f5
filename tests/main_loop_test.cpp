#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/app/editor_main.h"
#include "editor/edit/history.h"
#include "editor/files/file_dialogs.h"
#include "editor/screen/main_screen.h"
#include "editor/editor.h"
#include "platform/headless/headless_machine.h"
#include "play_passes.h"
#include "temp_folder.h"
#include "golden.h"

using namespace editor;
using platform::InputScript;

namespace {

// The editor started in a fresh program folder, with one face waiting in
// the hand-off file, driven through its own main loop.
struct StartedEditor : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed;

    void SetUp() override {
        folder.CopyProgramData();
        std::string ini = "INIT";
        ini += char(1);
        ini += "121";  // IsoMode, GridMode "2", DragMode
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
    // Grid point to pixel with the start-up offsets 21 and 20.
    static int X(int h) { return (h + 20) * 10 + 227; }
    static int Y(int v) { return (v + 21) * 10 + 15; }
};

TEST_F(StartedEditor, ShowsTheWholeScreenWithTheHandedBackModel) {
    EXPECT_EQ(ed->model.FaceCount, 1);
    Run(InputScript().Move(600, 300).Wait(2));
    EXPECT_TRUE(ScreenMatchesGolden(machine, "start_up_screen"));
}

TEST_F(StartedEditor, CornerDragViewButtonAndIsoTurnThroughTheMainLoop) {
    Run(InputScript().Drag(X(4), Y(3), X(6), Y(5), 4).Wait(2));
    const CornerRec& c = ed->model.FaceCorners[1][3];
    EXPECT_EQ(c.x, 6);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ(ed->model.ModelModified, 1);

    Run(InputScript().Click(281 + 12, 452 + 12).Wait(2));
    EXPECT_EQ(ed->settings.EditView, ViewDirection::Top);
    Run(InputScript().Drag(50, 100, 140, 100, 6).Wait(2));
    EXPECT_EQ(ed->iso.IsoTurn, 90);
}

// Item i of menu m, chosen by pressing on its title and releasing on the
// item's row; item numbers count the separators.
InputScript ChooseItem(const toolkit::MenuRec& m, int item) {
    int x = m.left + 5;
    return InputScript().Move(x, m.top + 5).Press().Wait(3).Move(x, m.top + 12 + 11 * (item - 1) + 7).Wait(3).Release().Wait(2);
}

TEST_F(StartedEditor, MenuItemsReachTheirCommands) {
    namespace fs = std::filesystem;
    // Save Model writes the handed-back model under its own name.
    Run(ChooseItem(ed->Menus[1], 3));
    EXPECT_TRUE(fs::exists(folder.Path() / "FACE.3DP"));
    // New Model empties it (it counts as saved, so nothing is asked).
    Run(ChooseItem(ed->Menus[1], 1));
    EXPECT_EQ(ed->model.FaceCount, 0);
    // Revert To Saved on the untitled model says so in a box; Enter closes it.
    Run(ChooseItem(ed->Menus[1], 9).Key(13).Wait(2));
    EXPECT_EQ(ed->Buttons[19].caption.Trimmed(), "Ok");
    EXPECT_NE(ed->Buttons[19].top, 0);

    // About and memory usage: two different boxes, each closed with Enter.
    std::pair<int, int> placed[2];
    for (int i = 0; i < 2; ++i) {
        ed->Buttons[19].top = 0;
        Run(ChooseItem(ed->Menus[3], 3 + i).Key(13).Wait(2));
        placed[i] = {ed->Buttons[19].top, ed->Buttons[19].left};
        EXPECT_NE(placed[i].first, 0) << i;
    }
    EXPECT_NE(placed[0], placed[1]);

    // Exit to OS writes the settings and ends.
    fs::remove(folder.Path() / "zept.ini");
    try {
        Run(ChooseItem(ed->Menus[1], 11));
        ADD_FAILURE() << "Exit to OS did not end the program";
    } catch (const platform::ProgramEnded& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "zept.ini"));
}

TEST_F(StartedEditor, UndoAndRedoByKeysAndTheEditMenu) {
    const CornerRec& c = ed->model.FaceCorners[1][3];
    // A drag over many passes is one step.
    Run(InputScript().Drag(X(4), Y(3), X(9), Y(8), 12).Wait(2));
    ASSERT_EQ(c.x, 9);
    Run(InputScript().Click(6 + 12, 263 + 12).Wait(2));  // Add Face
    ASSERT_EQ(ed->model.FaceCount, 2);
    EXPECT_EQ(ed->history.HistorySteps.size(), 2u);
    const std::string rest = "-|_Four Views|-|Select All|Select None|Invert Selection|Select Layer|-|Move Selection...|Draw Line Faces|";
    EXPECT_EQ(ed->Menus[kEditMenu].items.Trimmed(), "Undo Add Face|~Redo|" + rest);

    Run(InputScript().Key(26).Wait(2));
    EXPECT_EQ(ed->model.FaceCount, 1);
    EXPECT_EQ(ed->Menus[kEditMenu].items.Trimmed(), "Undo Corner Drag|Redo Add Face|" + rest);
    Run(InputScript().Key(26).Wait(2));
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(ed->model.ModelModified, -1) << "the model came back from the preview as saved";
    Run(InputScript().Key(25).Wait(2));
    EXPECT_EQ(c.x, 9);
    EXPECT_EQ(ed->model.ModelModified, 1);
    Run(InputScript().ShiftDown().Wait().Key(26).Wait(2).ShiftUp().Wait());
    EXPECT_EQ(ed->model.FaceCount, 2);
    EXPECT_EQ(ed->model.SelectionCount, 1) << "the new face is selected again";

    Run(ChooseItem(ed->Menus[kEditMenu], 1));
    EXPECT_EQ(ed->model.FaceCount, 1);
    Run(ChooseItem(ed->Menus[kEditMenu], 2));
    EXPECT_EQ(ed->model.FaceCount, 2);
    // Nothing to redo: the greyed item does nothing.
    Run(ChooseItem(ed->Menus[kEditMenu], 2));
    EXPECT_EQ(ed->model.FaceCount, 2);
}

TEST_F(StartedEditor, RevertIsAStepAndTheSavedStateFollowsIt) {
    const CornerRec& c = ed->model.FaceCorners[1][3];
    Run(ChooseItem(ed->Menus[1], 3));  // Save Model
    Run(InputScript().Drag(X(4), Y(3), X(9), Y(8), 6).Wait(2));
    Run(ChooseItem(ed->Menus[1], 9).Wait(3).Key(13).Wait(3));  // Revert, Yes
    ASSERT_EQ(c.x, 4);
    EXPECT_EQ(ed->model.ModelModified, -1);
    EXPECT_EQ(UndoName(*ed), "Revert To Saved");
    Run(InputScript().Key(26).Wait(2));
    EXPECT_EQ(c.x, 9);
    EXPECT_EQ(ed->model.ModelModified, 1);
}

TEST_F(StartedEditor, TheMachineIsToldOfUnsavedChangesOnEveryPass) {
    Run(InputScript().Wait(2));
    EXPECT_FALSE(machine.UnsavedChanges());
    Run(InputScript().Drag(X(4), Y(3), X(9), Y(8), 6).Wait(2));
    EXPECT_TRUE(machine.UnsavedChanges());
    Run(ChooseItem(ed->Menus[1], 3).Wait(3));  // Save Model
    EXPECT_FALSE(machine.UnsavedChanges());
}

TEST_F(StartedEditor, HelpIndexOpensTheViewerAtTheIndex) {
    // The viewer waits for the user; the script ends while it is open.
    EXPECT_THROW(Run(ChooseItem(ed->Menus[3], 1).Wait(3)), platform::ScriptExhausted);
    EXPECT_EQ(ed->help.HelpWindowDrawn, 1);
}

TEST_F(StartedEditor, ExportAndImportThroughTheFileMenuAndImportIsOneStep) {
    namespace fs = std::filesystem;
    // Export, named after the model in the format chosen, and the box
    // that says "1 face written".
    Run(ChooseItem(ed->Menus[1], 7).Wait(3).Key(13).Wait(3).Key(13).Wait(2));
    EXPECT_EQ(ed->TextFields[2].text.Trimmed(), "FACE.OBJ");
    EXPECT_TRUE(fs::exists(folder.Path() / "FACE.OBJ"));
    EXPECT_TRUE(fs::exists(folder.Path() / "FACE.MTL"));
    EXPECT_EQ(ed->TextFields[1].text.Trimmed(), "*.3DP") << "the Load and Save filter comes back";
    // A row of the formats and the layers below the drive list and the
    // filter, above the buttons.
    const toolkit::DropListRec &drives = ed->DropLists[1], &formats = ed->DropLists[kExportFormatList],
                               &layers = ed->DropLists[kExportLayerList];
    EXPECT_EQ(formats.top, drives.top + 20);
    EXPECT_EQ(formats.left, drives.left);
    EXPECT_EQ(layers.top, formats.top);
    EXPECT_EQ(layers.left, ed->ListBoxes[2].left);
    EXPECT_GT(ed->Buttons[1].top, formats.top + 15);

    // Import of the same file through its format, units kept: one more
    // face, one step that Undo takes back.
    ed->DropLists[kImportFormatList].selected = 2;
    Run(ChooseItem(ed->Menus[1], 6).Wait(3).Key(13).Wait(3).Key(13).Wait(3).Key(13).Wait(2));
    ASSERT_EQ(ed->model.FaceCount, 2);
    EXPECT_EQ(ed->model.ModelModified, 1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(ed->model.FaceCorners[2][c].x, ed->model.FaceCorners[1][c].x) << c;
    EXPECT_EQ(UndoName(*ed), "Import Model");
    Run(InputScript().Key(26).Wait(2));
    EXPECT_EQ(ed->model.FaceCount, 1);
}

TEST_F(StartedEditor, ASmallModelIsFittedWithoutAQuestionThatReturnCouldAnswerAtALoss) {
    // Two units across: keeping the units is not offered, so the Return
    // after Import closes the box that says so (a question left open would
    // end the script with the box still waiting).
    std::ofstream(folder.Path() / "SMALL.OBJ") << "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3 4\n";
    ed->DropLists[kImportFormatList].selected = 2;
    Run(ChooseItem(ed->Menus[1], 6).Wait(3).Key(13).Wait(3).Key(13).Wait(2));
    ASSERT_EQ(ed->model.FaceCount, 2);
    int low = 0, high = 0;
    for (int c = 1; c <= 4; ++c) {
        low = std::min<int>(low, ed->model.FaceCorners[2][c].x);
        high = std::max<int>(high, ed->model.FaceCorners[2][c].x);
    }
    EXPECT_EQ(low, -20);
    EXPECT_EQ(high, 20);
}

TEST_F(StartedEditor, PreviewMenuHandsOffToTheLauncher) {
    namespace fs = std::filesystem;
    const fs::path launcher = folder.Path() / "zeptview";
    std::ofstream(launcher) << "#!/bin/sh\n";
    fs::permissions(launcher, fs::perms::owner_all);
    fs::remove(folder.Path() / "ZEPTVIEW.TMP");
    try {
        Run(ChooseItem(ed->Menus[2], 1));
        ADD_FAILURE() << "the preview did not replace the editor";
    } catch (const platform::ProgramEnded&) {
    }
    EXPECT_EQ(machine.Execs(), std::vector<std::string>{launcher.string()});
    EXPECT_TRUE(fs::exists(folder.Path() / "ZEPTVIEW.TMP"));
}

}  // namespace
