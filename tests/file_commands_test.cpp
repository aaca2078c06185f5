// The File menu's commands with the dialogs and questions answered by
// scripted keys: Enter is OK or Yes, Escape is Cancel or No.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "editor/commands/file_commands.h"
#include "editor/exchange/exchange_commands.h"
#include "editor/model/model_file.h"
#include "editor/views/side_panels.h"
#include "file_fixture.h"
#include "platform/dos_path.h"

#include <set>

using namespace editor;
using platform::InputScript;

namespace {

// Each test builds a model in ed, puts files into the drive H folder of FileTest, and hands a File
// menu command to Run together with the keys its modal loops will read. Timing is the contract
// between the two: a loop still waiting once the script and a few grace ticks are over throws, so
// the number of keys also states how many dialogs and questions a command may open. What is
// checked afterwards is the state in ed (face count, name, folder, ModelModified), the bytes on
// disk, and a screen captured mid-script. ModelModified is 1 for unsaved changes and -1 for none.
constexpr int kEnter = 13, kEscape = 27;

struct FileCommandTest : FileTest {
    // A model of n faces on layer 2, and its version 1 bytes.
    std::string ModelOf(int n) {
        // The n faces stay in ed as its current model. Tests use this twice over: ModelOf(3)
        // supplies a file's bytes, then ModelOf(1) puts a different model in memory, so the face
        // count tells which of the two is present.
        ClearModel(ed);
        for (int i = 0; i < n; ++i) AddRect(i, i, 3, 2, 2);
        return ModelFileBytes(ed, kModelBinary);
    }
    // Keys three ticks apart, so each modal loop takes its own: key i
    // arrives at tick 3i.
    static InputScript Keys(std::initializer_list<int> keys) {
        // The first key comes at tick 3, the second at 6, and the closing wait lets the last one
        // take effect. A PeekAt tick is chosen between two of these.
        InputScript s;
        for (int k : keys) s.Wait(3).Key(k);
        return s.Wait(3);
    }
    // Keeps the screen as it is at tick t of the next script.
    void PeekAt(int t) {
        // Call this before Run, since the tick counts from now. Clearing the old capture matters:
        // if the tick is never reached, peeked stays empty and SawMessage is false instead of
        // judging an earlier screen.
        machine.peeked.clear();
        machine.peekAt = machine.Ticks() + t;
    }
    // A centred message box of two lines was on the peeked screen.
    bool SawMessage() const { return TitleStripesAt(machine.peeked, 221, 206); }
};

TEST_F(FileCommandTest, NewAsksAboutChangesAndLeavesTheEmptyModelUnsaved) {
    ModelOf(2);
    ed.file.ModelFileName = "BOX.3DP";
    ed.model.ModelModified = 1;
    Run(Keys({kEscape}), NewModel);
    EXPECT_EQ(ed.model.FaceCount, 2);
    EXPECT_EQ(ed.file.ModelFileName, "BOX.3DP");

    Run(Keys({kEnter}), NewModel);
    EXPECT_EQ(ed.model.FaceCount, 0);
    EXPECT_EQ(ed.file.ModelFileName, "");
    EXPECT_EQ(ed.model.ModelModified, 1);
    // So Exit asks again.
    EXPECT_EQ(Run(Keys({kEscape}), ConfirmDiscardChanges), 1);
}

TEST_F(FileCommandTest, LoadTakesTheFileItsNameAndItsFolder) {
    MakeFile("MODELS/CUBE.3DP", ModelOf(3));
    ModelOf(1);
    ed.model.ModelModified = -1;
    ed.folders.CurrentFolder = "MODELS";
    Run(Keys({kEnter}), LoadModel);
    EXPECT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.file.ModelFileName, "CUBE.3DP");
    EXPECT_EQ(ed.model.ModelModified, -1);
    EXPECT_EQ(ed.folders.ModelFolder, "MODELS");
    EXPECT_EQ(ed.folders.ModelDrive, "H");
}

TEST_F(FileCommandTest, ACancelledLoadChangesNothingButRepaints) {
    MakeFile("MODELS/CUBE.3DP", ModelOf(3));
    ModelOf(1);
    ed.file.ModelFileName = "ONE.3DP";
    ed.model.ModelModified = 1;
    ed.folders.CurrentFolder = "MODELS";
    Run(Keys({kEnter, kEscape}), LoadModel);
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.file.ModelFileName, "ONE.3DP");
    EXPECT_EQ(ed.model.ModelModified, 1);
    EXPECT_EQ(ed.folders.ModelFolder, "");
    std::vector<uint8_t> after = Frame();
    RepaintMainScreen(ed);
    EXPECT_EQ(Frame(), after) << "the dialog is still on the screen";
}

TEST_F(FileCommandTest, ADamagedOrNewerFileIsReportedAndLoadsNothing) {
    for (const std::string& bytes : {std::string("3DP_2 and more"), std::string("1\r\n 2 \r\n12x\r\n"), std::string()}) {
        MakeFile("BAD.3DP", bytes);
        ModelOf(1);
        ed.file.ModelFileName = "ONE.3DP";
        ed.model.ModelModified = 1;
        // Yes to losing the changes, the file, then Ok to the message.
        PeekAt(8);
        Run(Keys({kEnter, kEnter, kEnter}), LoadModel);
        EXPECT_TRUE(SawMessage());
        EXPECT_EQ(ed.model.FaceCount, 1);
        EXPECT_EQ(ed.file.ModelFileName, "ONE.3DP");
        EXPECT_EQ(ed.model.ModelModified, 1);
        EXPECT_EQ(ed.folders.ModelFolder, "");
    }
}

TEST_F(FileCommandTest, AModelOpenedFromOutsideIsLoadedWhereItLiesAfterTheQuestion) {
    const std::string cube = (home / "MODELS" / "CUBE.3DP").string();
    MakeFile("MODELS/CUBE.3DP", ModelOf(3));
    ModelOf(1);
    ed.file.ModelFileName = "ONE.3DP";
    ed.model.ModelModified = 1;
    machine.RequestFromOutside({platform::OutsideRequest::OpenModel, cube, {}});
    Run(Keys({kEscape}), ActOnOutsideRequest);
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.file.ModelFileName, "ONE.3DP");
    EXPECT_EQ(machine.NotOpened(), std::vector<std::string>{cube});

    machine.RequestFromOutside({platform::OutsideRequest::OpenModel, cube, {}});
    Run(Keys({kEnter}), ActOnOutsideRequest);
    EXPECT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.file.ModelFileName, "CUBE.3DP");
    EXPECT_EQ(ed.model.ModelModified, -1);
    EXPECT_EQ(platform::DosToNative(ModelPath(ed.folders.ModelDrive, ed.folders.ModelFolder, ed.file.ModelFileName)), cube);
    EXPECT_EQ(machine.NotOpened().size(), 1u);
}

TEST_F(FileCommandTest, ADamagedModelFromOutsideIsRefusedAndTheMachineTold) {
    MakeFile("BAD.3DP", "3DPKX but nothing else");
    ModelOf(2);
    ed.file.ModelFileName = "TWO.3DP";
    ed.model.ModelModified = -1;
    PeekAt(2);
    machine.RequestFromOutside({platform::OutsideRequest::OpenModel, (home / "BAD.3DP").string(), ""});
    Run(Keys({kEnter}), ActOnOutsideRequest);
    EXPECT_TRUE(SawMessage());
    EXPECT_EQ(ed.model.FaceCount, 2);
    EXPECT_EQ(ed.file.ModelFileName, "TWO.3DP");
    EXPECT_EQ(machine.NotOpened(), std::vector<std::string>{(home / "BAD.3DP").string()});
}

// zept FILE and the desktop give host paths: the file named is the one
// read, and Save goes back to it only where its DOS name leads there.
TEST_F(FileCommandTest, AHostPathIsReadAsItStands) {
    MakeFile("MODELS/CUBE.3DP", ModelOf(3));
    MakeFile("MODELS/Cube.3dp", ModelOf(2));
    MakeFile("MODELS/a\\b.3dp", ModelOf(4));
    struct Case {
        const char* name;
        int faces;
        const char* savedAs;  // "": Save asks for a name
    } cases[] = {{"Cube.3dp", 2, "Cube.3dp"}, {"CUBE.3DP", 3, "CUBE.3DP"}, {"a\\b.3dp", 4, ""}, {"cube.3DP", 0, ""}};
    for (const Case& c : cases) {
        ModelOf(0);
        ed.file.ModelFileName.clear();
        const std::string problem = OpenModelFile(ed, (home / "MODELS" / c.name).string());
        EXPECT_EQ(problem.empty(), c.faces > 0) << c.name << ": " << problem;
        EXPECT_EQ(ed.model.FaceCount, c.faces) << c.name;
        EXPECT_EQ(ed.file.ModelFileName, c.savedAs) << c.name;
    }
}

TEST_F(FileCommandTest, ADownloadHandsOutTheBytesSaveWritesAndSavesNothing) {
    const std::string bytes = ModelOf(2);
    ed.model.ModelModified = 1;
    machine.RequestFromOutside({platform::OutsideRequest::DownloadModel, "", {}});
    Run(InputScript(), ActOnOutsideRequest);
    ed.file.ModelFileName = "BOX.3DP";
    machine.RequestFromOutside({platform::OutsideRequest::DownloadModel, "", {}});
    Run(InputScript(), ActOnOutsideRequest);
    ASSERT_EQ(machine.Downloads().size(), 2u);
    EXPECT_EQ(machine.Downloads()[0].name, "UNTITLED.3DP");
    EXPECT_EQ(machine.Downloads()[1].name, "BOX.3DP");
    EXPECT_EQ(machine.Downloads()[1].bytes, bytes);
    EXPECT_EQ(ed.model.ModelModified, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "BOX.3DP"));
}

TEST_F(FileCommandTest, ADownloadInAMeshFormatHandsOutTheExportsFilesAndLeavesNoneBehind) {
    ModelOf(2);
    ed.file.ModelFileName = "BOX.3DP";
    for (const char* format : {"STL", "OBJ"}) {
        machine.RequestFromOutside({platform::OutsideRequest::DownloadModel, "", format});
        Run(InputScript(), ActOnOutsideRequest);
    }
    std::set<std::string> names;
    for (const auto& d : machine.Downloads()) names.insert(d.name);
    EXPECT_EQ(names, (std::set<std::string>{"BOX.STL", "BOX.OBJ", "BOX.MTL"}));
    // Binary STL: a header of 80 bytes, the count, 50 bytes a triangle.
    EXPECT_EQ(machine.Downloads()[0].bytes.size(), 84u + 50u * 4u);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        EXPECT_EQ(entry.path().filename().string().rfind("zept-download-", 0), std::string::npos);

    ClearModel(ed);
    const std::vector<uint8_t> before = Frame();
    PeekAt(2);
    machine.RequestFromOutside({platform::OutsideRequest::DownloadModel, "", "GLB"});
    Run(Keys({kEnter}), ActOnOutsideRequest);
    EXPECT_NE(machine.peeked, before) << "nothing to export is said";
    EXPECT_EQ(machine.Downloads().size(), 3u);
}

TEST_F(FileCommandTest, SaveWritesWithoutAskingAndAnUntitledSaveIsSaveAs) {
    std::string bytes = ModelOf(2);
    MakeFile("MODELS/BOX.3DP", "old");
    ed.file.ModelFileName = "BOX.3DP";
    ed.folders.ModelFolder = "MODELS";
    ed.model.ModelModified = 1;
    Run(InputScript(), SaveModel);
    EXPECT_EQ(Slurp("MODELS/BOX.3DP"), bytes);
    EXPECT_EQ(ed.model.ModelModified, -1);

    ed.file.ModelFileName = "";
    ed.folders.ModelFolder = "";
    ed.model.ModelModified = 1;
    Run(Keys({kEnter}), SaveModel);
    EXPECT_EQ(Slurp("UNTITLED.3DP"), bytes);
    EXPECT_EQ(ed.file.ModelFileName, "UNTITLED.3DP");
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(FileCommandTest, SaveAsAddsTheExtensionOnlyToANameWithoutADot) {
    struct Case { const char* typed; const char* file; };
    const Case cases[] = {{"box", "box.3DP"}, {"BOX.", "BOX."}, {"NOTES.TXT", "NOTES.TXT"}};
    std::string bytes = ModelOf(1);
    for (const Case& c : cases) {
        ed.file.ModelFileName = c.typed;  // the name field starts with it
        ed.model.ModelModified = 1;
        Run(Keys({kEnter}), SaveModelAs);
        EXPECT_EQ(ed.file.ModelFileName, c.file);
        EXPECT_EQ(Slurp(c.file), bytes) << c.typed;
        EXPECT_EQ(ed.model.ModelModified, -1);
    }
}

TEST_F(FileCommandTest, SaveAsOverAnExistingFileAsksFirst) {
    std::string bytes = ModelOf(2);
    MakeFile("BOX.3DP", "old");
    ed.file.ModelFileName = "BOX.3DP";
    ed.model.ModelModified = 1;
    Run(Keys({kEnter, kEscape}), SaveModelAs);
    EXPECT_EQ(Slurp("BOX.3DP"), "old");
    EXPECT_EQ(ed.file.ModelFileName, "BOX.3DP");
    EXPECT_EQ(ed.model.ModelModified, 1);

    Run(Keys({kEnter, kEnter}), SaveModelAs);
    EXPECT_EQ(Slurp("BOX.3DP"), bytes);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(FileCommandTest, NoToOverwriteOrCancelKeepsWhereTheModelLives) {
    // Browsing elsewhere and not saving must not move the model: a later
    // Save would write into a folder the user never saved to.
    ModelOf(1);
    MakeFile("OTHER/BOX.3DP", "theirs");
    MakeFile("MINE/BOX.3DP", "mine");
    ed.file.ModelFileName = "BOX.3DP";
    ed.folders.ModelFolder = "MINE";
    ed.model.ModelModified = 1;
    InputScript intoOther;
    intoOther.Wait(2);
    // ".." then OTHER: row 1 of the folder list at H:\MINE, row 2 at H:\.
    DoubleClick(intoOther, 150, RowY(163, 1));
    DoubleClick(intoOther, 150, RowY(163, 2));
    intoOther.Key(kEnter).Wait(3).Key(kEscape).Wait(3);
    Run(intoOther, SaveModelAs);
    EXPECT_EQ(ed.folders.CurrentFolder, "OTHER");
    EXPECT_EQ(ed.folders.ModelFolder, "MINE");
    EXPECT_EQ(ed.file.ModelFileName, "BOX.3DP");
    Run(Keys({kEscape}), SaveModelAs);
    EXPECT_EQ(ed.folders.ModelFolder, "MINE");
    Run(InputScript(), SaveModel);
    EXPECT_EQ(Slurp("OTHER/BOX.3DP"), "theirs");
    EXPECT_NE(Slurp("MINE/BOX.3DP"), "mine");
}

// An OBJ's MTL is written under a name nobody typed: one already there is
// replaced only once the user agrees.
TEST_F(FileCommandTest, ExportAsksBeforeReplacingTheMaterialsFileBesideTheObj) {
    ModelOf(2);
    MakeFile("UNTITLED.MTL", "mine");
    Run(Keys({kEnter, kEscape}), ExportModel);
    EXPECT_EQ(Slurp("UNTITLED.MTL"), "mine");
    EXPECT_FALSE(std::filesystem::exists(home / "UNTITLED.OBJ"));

    Run(Keys({kEnter, kEnter, kEnter}), ExportModel);
    EXPECT_NE(Slurp("UNTITLED.MTL"), "mine");
    EXPECT_NE(Slurp("UNTITLED.OBJ"), "");
}

TEST_F(FileCommandTest, SaveAsOntoAFolderWritesNothing) {
    ModelOf(1);
    std::filesystem::create_directory(home / "BOX.3DP");
    ed.file.ModelFileName = "BOX.3DP";
    ed.model.ModelModified = 1;
    PeekAt(5);
    Run(Keys({kEnter, kEnter}), SaveModelAs);
    EXPECT_TRUE(SawMessage());
    EXPECT_TRUE(std::filesystem::is_directory(home / "BOX.3DP"));
    EXPECT_EQ(ed.model.ModelModified, 1);
}

// Makes a folder refuse new entries, also for root (which permissions do
// not bind): false when the file system cannot.
bool Lock(const std::filesystem::path& folder, bool on) {
    // Without write permission on the folder, entries can be neither created, renamed nor removed.
    // Root passes such checks, so for root the immutable attribute is used below.
    if (::geteuid() != 0) return ::chmod(folder.c_str(), on ? 0555 : 0755) == 0;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The flags are read first so that the others survive the change. If reading fails, ok stops
    // the write, and the zero in flags never reaches the folder.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(FileCommandTest, AFailedSaveSaysSoAndKeepsTheOldFileAndTheChanges) {
    ModelOf(2);
    MakeFile("LOCKED/BOX.3DP", "old model");
    if (!Lock(home / "LOCKED", true)) GTEST_SKIP() << "this file system cannot lock a folder";
    ed.file.ModelFileName = "BOX.3DP";
    ed.folders.ModelFolder = "LOCKED";
    ed.model.ModelModified = 1;
    PeekAt(2);
    Run(Keys({kEnter}), SaveModel);
    Lock(home / "LOCKED", false);
    EXPECT_TRUE(SawMessage());
    EXPECT_EQ(Slurp("LOCKED/BOX.3DP"), "old model");
    EXPECT_EQ(ed.model.ModelModified, 1);
}

// A machine that keeps files apart from writing them (the web page's
// store) may fail to: the save has then failed.
TEST_F(FileCommandTest, AWriteTheMachineDidNotKeepIsAFailedSave) {
    ModelOf(2);
    machine.RefuseKeepingFiles("the storage is full");
    ed.file.ModelFileName = "BOX.3DP";
    ed.model.ModelModified = 1;
    PeekAt(2);
    Run(Keys({kEnter}), SaveModel);
    EXPECT_TRUE(SawMessage());
    EXPECT_EQ(ed.model.ModelModified, 1);
    EXPECT_NE(ModelFileMessage(ed, kModelFileUnwritable).find("the storage is full"), std::string::npos);

    ed.file.ModelFileName = "";
    Run(Keys({kEnter, kEnter}), SaveModelAs);  // the dialog's OK, then the message
    EXPECT_EQ(ed.file.ModelFileName, "") << "the model is not taken for saved under the new name";
    EXPECT_EQ(ed.model.ModelModified, 1);

    machine.RefuseKeepingFiles("");
    ed.file.ModelFileName = "BOX.3DP";
    Run(InputScript(), SaveModel);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(FileCommandTest, SaveAsIntoAFolderTheMachineDoesNotKeepAsksFirst) {
    const std::string bytes = ModelOf(1);
    machine.KeepOnlyUnder((home / "KEPT").string());
    ed.model.ModelModified = 1;
    Run(Keys({kEnter, kEscape, kEscape}), SaveModelAs);  // OK, No to the question, Cancel
    EXPECT_FALSE(std::filesystem::exists(home / "UNTITLED.3DP"));
    EXPECT_EQ(ed.file.ModelFileName, "");
    Run(Keys({kEnter, kEnter}), SaveModelAs);  // OK, Yes
    EXPECT_EQ(Slurp("UNTITLED.3DP"), bytes);
    EXPECT_EQ(ed.model.ModelModified, -1);

    machine.KeepOnlyUnder(home.string());
    ed.file.ModelFileName = "";
    ed.model.ModelModified = 1;
    Run(Keys({kEnter, kEnter}), SaveModelAs);  // OK, Yes to overwriting: no other question
    EXPECT_EQ(ed.file.ModelFileName, "UNTITLED.3DP");
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(FileCommandTest, ExportModelHandsOutWhatItWrote) {
    ModelOf(2);
    Run(Keys({kEnter, kEnter}), ExportModel);  // OK, then the summary
    std::set<std::string> names;
    for (const auto& d : machine.Downloads()) {
        names.insert(d.name);
        EXPECT_EQ(d.bytes, Slurp(d.name)) << d.name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"UNTITLED.OBJ", "UNTITLED.MTL"}));
}

TEST_F(FileCommandTest, RevertReloadsAndAnUntitledModelCannotRevert) {
    MakeFile("BOX.3DP", ModelOf(3));
    ModelOf(1);
    ed.file.ModelFileName = "BOX.3DP";
    ed.model.ModelModified = -1;
    Run(InputScript(), RevertModel);  // unchanged: no question
    EXPECT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.model.ModelModified, -1);

    ModelOf(1);
    ed.model.ModelModified = 1;
    Run(Keys({kEscape}), RevertModel);
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.ModelModified, 1);
    Run(Keys({kEnter}), RevertModel);
    EXPECT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.model.ModelModified, -1);

    ed.file.ModelFileName = "";
    ModelOf(1);
    ed.model.ModelModified = 1;
    PeekAt(2);
    Run(Keys({kEnter}), RevertModel);
    EXPECT_TRUE(SawMessage());
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.ModelModified, 1);
}

TEST_F(FileCommandTest, RevertShowsTheLayersOfTheFileInTheLayerPanel) {
    MakeFile("BOX.3DP", ModelOf(3));
    ed.file.ModelFileName = "BOX.3DP";
    ed.view.ActivePanel = kLayerPage;
    LayerLabel(ed, 0).Set("Wheels");
    ed.model.ModelModified = 1;
    RepaintMainScreen(ed);
    Run(Keys({kEnter}), RevertModel);
    EXPECT_EQ(LayerLabel(ed, 0).Trimmed(), DefaultLayerLabel(0).Trimmed());
    std::vector<uint8_t> after = Frame();
    RepaintMainScreen(ed);
    EXPECT_TRUE(Frame() == after) << "the panel still shows the labels from before";
}

TEST_F(FileCommandTest, ExportSaysWhatItLeftOutOnLinesOfTheirOwnWhenOneIsTooShort) {
    // The box's Ok button sits below the text, so it shows how many lines
    // the summary took.
    auto exportedBoxButton = [&] {
        // Both files go, or the export asks about the MTL left behind.
        std::filesystem::remove(home / "UNTITLED.OBJ");
        std::filesystem::remove(home / "UNTITLED.MTL");
        Run(Keys({kEnter, kEnter}), ExportModel);
        EXPECT_TRUE(std::filesystem::exists(home / "UNTITLED.OBJ"));
        return int(ed.Buttons[19].top);
    };
    ModelOf(10);
    const int oneLine = exportedBoxButton();
    // "10 faces written, 10 collapsed faces left out, 10 duplicate faces
    // left out" is a character longer than a line of the box.
    for (int i = 0; i < 10; ++i) {
        AddRect(i, i, 3, 2, 2);
        AddFace({{i, 0, 0}, {i, 0, 0}, {i + 1, 1, 0}, {i, 0, 0}}, 2);
    }
    EXPECT_EQ(exportedBoxButton(), oneLine + 9);
}

}  // namespace
