// The Load Model and Save Model As dialogs driven by scripted input on a
// headless screen, over folders made for each test. Drive H is pointed at
// the test's folder so that a drive root can be reached.
#include "editor/files/file_dialogs.h"
#include "file_fixture.h"

namespace fs = std::filesystem;
using namespace editor;
using platform::InputScript;

namespace {

// Geometry of the Load dialog (frame origin 146, 96) and of Save As (145, 96).
constexpr int kListLeftFolders = 97, kListLeftFiles = 320;
constexpr int kLoadListTop = 162, kSaveListTop = 163;
constexpr int kLoadButtonTop = 330, kSaveButtonTop = 331;
constexpr int kOkLeft = 431, kCancelLeft = 486;
constexpr int kNameFieldTop = 146;

using FileDialogTest = FileTest;

TEST_F(FileDialogTest, TheWayUpLeadsToTheRootWhichHasNoWayUp) {
    fs::create_directories(home / "MODELS" / "OLD");
    ed.folders.CurrentFolder = "MODELS\\OLD";
    for (const char* expected : {"MODELS", ""}) {
        InputScript s;
        DoubleClick(s, 150, RowY(kLoadListTop, 1)).Key(27);
        EXPECT_EQ(Run(s, LoadModelDialog), "");
        EXPECT_EQ(ed.folders.CurrentFolder, expected);
    }
    EXPECT_EQ(ed.Labels[1].text.Trimmed(), "H:\\");
    EXPECT_EQ(ListEntryName(ed, 3, 1), "MODELS");
}

TEST_F(FileDialogTest, IntoAFolderAndChoosingAnotherDriveStartsAtItsRoot) {
    fs::create_directories(home / "Models");
    InputScript s;
    // Rows: ".." is absent at H's root, so "Models" is row 1.
    DoubleClick(s, 150, RowY(kLoadListTop, 1));
    EXPECT_EQ(Run(InputScript(s).Key(27), LoadModelDialog), "");
    EXPECT_EQ(ed.folders.CurrentFolder, "Models");
    EXPECT_EQ(ed.Labels[1].text.Trimmed(), "H:\\MODELS");

    // The drive list: press its arrow, move to "Drive C" (item 1) and release.
    InputScript d;
    d.Drag(294, 315, 150, 331).Key(27);
    EXPECT_EQ(Run(d, LoadModelDialog), "");
    EXPECT_EQ(ed.folders.CurrentDrive, "C");
    EXPECT_EQ(ed.folders.CurrentFolder, "");
    EXPECT_EQ(ed.Labels[1].text.Trimmed(), "C:\\");
}

TEST_F(FileDialogTest, LoadShowsTheClickedFileAndReturnsItsRealName) {
    MakeFile("a.3dp");
    MakeFile("my long model name.3dp");
    MakeFile("notes.txt");
    InputScript s;
    s.Click(400, RowY(kLoadListTop, 2)).Wait(30);
    EXPECT_THROW(Run(s, LoadModelDialog), platform::ScriptExhausted);
    EXPECT_EQ(ed.Labels[3].text.Trimmed(), "my long model name.3dp");

    InputScript enter;
    enter.Click(400, RowY(kLoadListTop, 2)).Wait(30).Key(13);
    EXPECT_EQ(Run(enter, LoadModelDialog), "my long model name.3dp");
    InputScript twice;
    DoubleClick(twice, 400, RowY(kLoadListTop, 1));
    EXPECT_EQ(Run(twice, LoadModelDialog), "a.3dp");
    InputScript ok;
    ok.Click(kOkLeft + 20, kLoadButtonTop + 7);
    EXPECT_EQ(Run(ok, LoadModelDialog), "a.3dp");
}

TEST_F(FileDialogTest, AnEmptyFolderHasNoFileAndOkDoesNothing) {
    InputScript s;
    s.Key(13).Wait(2).Click(kOkLeft + 20, kLoadButtonTop + 7).Key(27);
    EXPECT_EQ(Run(s, LoadModelDialog), "");
    EXPECT_EQ(ed.Labels[3].text.Trimmed(), "<No File Selected>");
    InputScript cancel;
    cancel.Click(kCancelLeft + 20, kLoadButtonTop + 7);
    EXPECT_EQ(Run(cancel, LoadModelDialog), "");
}

TEST_F(FileDialogTest, ANewFilterListsOtherFilesAndStaysForTheNextDialog) {
    MakeFile("a.3dp");
    MakeFile("b.txt");
    InputScript s;
    // Click right of the text, erase it, type a new pattern, Enter.
    s.Click(kListLeftFiles + 190, 315);
    for (int i = 0; i < 5; ++i) s.Key(8);
    s.Keys("*.txt").Key(13).Wait(2).Key(13);
    EXPECT_EQ(Run(s, LoadModelDialog), "b.txt");
    EXPECT_EQ(ed.TextFields[1].text.Trimmed(), "*.TXT");
    EXPECT_EQ(Run(InputScript().Key(13), SaveAsDialog), "UNTITLED.3DP");
    EXPECT_EQ(ListEntryName(ed, 2, 1), "b.txt");
}

TEST_F(FileDialogTest, AFolderOf150ModelsScrollsToTheLast) {
    for (int i = 1; i <= 150; ++i) MakeFile("M" + std::to_string(1000 + i) + ".3DP");
    InputScript s;
    // Drag the thumb of the file list's bar past the end of its track.
    s.Drag(533, 190, 533, 320).Wait(2).Click(400, RowY(kLoadListTop, 14)).Wait(30).Key(13);
    EXPECT_EQ(Run(s, LoadModelDialog), "M1150.3DP");
    EXPECT_EQ(ed.ListBoxes[2].first, 136);
}

TEST_F(FileDialogTest, SaveAsTurnsATypedNameIntoAModelName) {
    ed.file.ModelFileName = "";
    InputScript s;
    s.Click(kListLeftFiles + 190, kNameFieldTop + 7);
    for (int i = 0; i < 12; ++i) s.Key(8);
    s.Keys("box").Key(13).Wait(2);
    EXPECT_THROW(Run(s, SaveAsDialog), platform::ScriptExhausted);
    EXPECT_EQ(ed.TextFields[2].text.Trimmed(), "BOX.3DP");

    ed.file.ModelFileName = "box";
    InputScript ok;
    ok.Click(kOkLeft + 20, kSaveButtonTop + 7);
    EXPECT_EQ(Run(ok, SaveAsDialog), "box");
}

TEST_F(FileDialogTest, SaveAsStartsInTheModelsFolderAndPicksAFileByClick) {
    MakeFile("MODELS/CUBE.3DP");
    ed.folders.ModelFolder = "MODELS";
    ed.file.ModelFileName = "OLD.3DP";
    ed.folders.CurrentFolder = "";
    // The first file is selected already: a single click on it reports
    // nothing, a double-click puts its name into the field.
    InputScript s;
    DoubleClick(s, 400, RowY(kSaveListTop, 1)).Key(13);
    EXPECT_EQ(Run(s, SaveAsDialog), "CUBE.3DP");
    EXPECT_EQ(ed.folders.CurrentFolder, "MODELS");
}

TEST_F(FileDialogTest, SaveAsRefusesAnInvalidNameWithAMessageAndComesBack) {
    for (const char* bad : {"A.B.C", "ABCDEFGHI.3DP", "BOX.3DPX", "BOX?.3DP"}) {
        ed.file.ModelFileName = bad;
        InputScript s;
        s.Click(kOkLeft + 20, kSaveButtonTop + 7).Wait(2);
        EXPECT_THROW(Run(s, SaveAsDialog), platform::ScriptExhausted) << bad;
        // The message's title bar covers the middle of the folder list.
        EXPECT_TRUE(TitleStripesAt(Frame(), 245, 206)) << bad;

        // Enter closes the message, the dialog is drawn again, Escape leaves it.
        InputScript back;
        back.Click(kOkLeft + 20, kSaveButtonTop + 7).Wait(2).Key(13).Wait(2).Key(27);
        EXPECT_EQ(Run(back, SaveAsDialog), "") << bad;
        EXPECT_EQ(ed.TextFields[2].text.Trimmed(), bad);
    }
}

TEST_F(FileDialogTest, EscapeLeavesTheFolderBrowsedTo) {
    fs::create_directories(home / "SUB");
    InputScript s;
    DoubleClick(s, 150, RowY(kSaveListTop, 1));
    EXPECT_EQ(Run(InputScript(s).Key(27), SaveAsDialog), "");
    EXPECT_EQ(ed.folders.CurrentFolder, "SUB");
    EXPECT_EQ(ed.folders.ModelFolder, "");
}

}  // namespace
