/*
 * Sends a model from the editor to the renderer and back on simulated machines, with real files in
 * a temporary folder. RenderHandOff writes zept.ini, the text model ZEPTVIEW.TMP and the session
 * ZEPTVIEW.SES, then starts the launcher, which runs the renderer as its child. A new editor then
 * takes the model back with ResumeFromHandOff. Byte 4 of zept.ini steers that last step: it is 0
 * after the hand-off, 1 after the relay and 0 again once resumed. Each new editor here gets its
 * face arrays, program folder and loaded settings before it resumes.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "editor/app/settings_file.h"
#include "editor/commands/hand_off.h"
#include "editor/model/model_file.h"
#include "launcher/zeptview.h"
#include "platform/dos_path.h"
#include "renderer/scene.h"
#include "renderer/zeptfx.h"
#include "file_bytes.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

using zept_test::ReadAll;

void MakeProgram(const char* name) {
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before its mode changes.
    std::ofstream(name) << "#!/bin/sh\n";
    ::chmod(name, 0755);
}

// The relay on one headless machine: the launcher's child is the renderer,
// run in this process; it sees Escape at once.
struct RelayMachine : PeekingMachine {
    // Stays -1 until the child has run, so a launcher that never started the renderer cannot pass
    // for one whose renderer returned 0.
    int rendererStatus = -1;
    int RunChild(const std::string& path, int& errorNumber) override {
        // The base call's result is dropped: the launcher must see the renderer's own status.
        HeadlessMachine::RunChild(path, errorNumber);
        zept_test::TestMachine screen;
        screen.Play(platform::InputScript().Key(27));
        rendererStatus = renderer::RunRenderer(screen);
        return rendererStatus;
    }
};

struct HandOffTest : ViewTest {
    zept_test::TempFolder folder;

    void SetUp() override {
        ViewTest::SetUp();
        // The tests write by relative name, yet expect the launcher to be started from
        // folder.Path(), so the working directory and the program folder must be the same place.
        ed.folders.ProgramFolder = platform::NativeToDos(folder.Path().string());
        MakeProgram("zeptview");
        // A minimal settings file: 112 zero bytes with the magic in front. Byte 4 is therefore 0,
        // so a test starts with the flag down unless it raises it.
        std::string settings(112, '\0');
        settings.replace(0, 4, "INIT");
        std::ofstream("zept.ini", std::ios::binary) << settings;
    }
    // Runs the hand-off; true when the launcher took the editor's place.
    bool HandOff(const platform::InputScript& script = platform::InputScript()) {
        // The time limit grows with the script, so a long script is played out and a hand-off that
        // waits for more input still ends.
        machine.SetGraceTicks(script.Length() + 5);
        machine.Play(script);
        try {
            editor::RenderHandOff(ed);
        } catch (const platform::ProgramEnded&) {
            // A successful exec never returns to its caller; the simulated machine shows this by
            // throwing. A normal return from RenderHandOff thus means that the editor is still
            // running.
            return true;
        }
        return false;
    }
    // The hand-off flag: byte 4 of the settings.
    int Flag() { return int(uint8_t(ReadAll("zept.ini").at(4))); }
    // Stands in for the launcher and renderer in tests that skip them. The whole file is read
    // first because opening it for writing empties it; the other bytes go back unchanged.
    void RaiseFlag() {
        std::string settings = ReadAll("zept.ini");
        settings[4] = 1;
        std::ofstream("zept.ini", std::ios::binary) << settings;
    }
};

TEST_F(HandOffTest, WritesSettingsAndModelThenStartsTheLauncher) {
    AddRect(1, 2, 3, 4, 2);
    // The first corner holds both ends of the 16-bit range, the widest numbers the text model has
    // to carry.
    AddFace({{-32768, 32767, 5}, {0, 0, 0}, {7, -8, 9}, {10, 11, 12}}, 15);
    // Thirteen characters, one more than the settings field holds; a cut would give CHAIRLEGS.3D.
    ed.file.ModelFileName = "CHAIRLEGS.3DP";
    ed.settings.GridSize = 17;
    ASSERT_TRUE(HandOff());

    EXPECT_EQ(machine.Execs(), std::vector<std::string>{(folder.Path() / "zeptview").string()});
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);
    ASSERT_FALSE(machine.TextLines().empty());
    EXPECT_EQ(machine.TextLines().back(), "Please wait...");
    // Cut to twelve characters the name would be another file's.
    EXPECT_EQ(ed.settings.HandOffModelName.Str(), std::string(12, ' '));

    std::string settings = ReadAll("zept.ini");
    // The length 5 is given because a plain literal would end at its zero byte and leave the flag
    // out of the comparison.
    EXPECT_EQ(settings.substr(0, 5), std::string("INIT\0", 5)) << "neither magic nor flag is written";
    EXPECT_EQ(settings.substr(96, 12), std::string(12, ' '));
    // The grid size set above has reached the disk, so the hand-off saves the current settings and
    // not those last loaded.
    EXPECT_EQ(uint8_t(settings[10]), 17);
    EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), editor::ModelFileBytes(ed, editor::kModelText));
}

TEST_F(HandOffTest, TheModelComesBackThroughLauncherAndRenderer) {
    struct Case {
        const char* name;
        // 1 marks unsaved changes, -1 a model that counts as saved. Both must survive the trip.
        int16_t modified;
    } cases[] = {{"BOX.3DP", 1}, {"", -1}, {"a long name model.3dp", 1}};
    // The third name is longer than the twelve bytes in the settings, so only the session can
    // bring it back whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same editor serves each pass; without this the faces of the pass before would add up
        // and the counts of 2 below would fail.
        editor::ClearModel(ed);
        AddRect(1, 2, 3, 4, 2);
        AddFace({{-5, 6, -7}, {8, -9, 10}, {11, 12, 13}, {14, 15, 16}}, 9);
        editor::LayerLabel(ed, 2).Set("  Wheels");
        ed.model.LayerEnabled[4] = 0;
        // The selection is set only to show that it does not travel: the returning editor must
        // have none.
        ed.model.SelectedFaces[1] = 1;
        ed.model.SelectionCount = 1;
        ed.model.ModelModified = c.modified;
        ed.file.ModelFileName = c.name;
        ed.folders.ModelDrive = "D";
        ed.folders.ModelFolder = "MODELS\\CARS";
        ASSERT_TRUE(HandOff());

        // The launcher, with the renderer as its child.
        RelayMachine launcherMachine;
        EXPECT_THROW(launcher::RunLauncher(launcherMachine), platform::ProgramEnded);
        EXPECT_EQ(launcherMachine.rendererStatus, 0);
        // The hand-off itself leaves the flag at 0, so it was raised during the relay. This is
        // what tells the next editor to resume.
        EXPECT_EQ(Flag(), 1);

        // The renderer read the same faces, y negated.
        zept_test::TestMachine m;
        auto r = std::make_unique<renderer::Renderer>(m);
        std::string report;
        ASSERT_EQ(renderer::LoadFile(*r, "zeptview.tmp", 1, report), 0) << report;
        ASSERT_EQ(r->NumOfPolys[1], 2);
        EXPECT_EQ(r->PolygonColor[1][2], 9);
        // Corner 1 of the second face went out with y = 6 and arrives as -6, while z of corner 4
        // stays 16.
        EXPECT_EQ(r->PolygonSet[1][2][1].y, -6);
        EXPECT_EQ(r->PolygonSet[1][2][4].z, 16);

        // The editor starts afresh.
        PeekingMachine next;
        editor::Editor back{next};
        editor::CreateFaceArrays(back);
        back.folders.ProgramFolder = ed.folders.ProgramFolder;
        // Must come before the resume: without a usable session, the model's name is taken from
        // these loaded settings.
        editor::LoadSettingsFile(back);
        editor::ResumeFromHandOff(back);
        EXPECT_EQ(Flag(), 0);
        // Name, folder and unsaved changes come back as they went.
        EXPECT_EQ(back.file.ModelFileName, c.name);
        EXPECT_EQ(back.folders.ModelDrive, "D");
        EXPECT_EQ(back.folders.ModelFolder, "MODELS\\CARS");
        EXPECT_EQ(back.model.ModelModified, c.modified);
        EXPECT_EQ(back.model.SelectionCount, 0);
        ASSERT_EQ(back.model.FaceCount, 2);
        for (int f = 1; f <= 2; ++f) {
            EXPECT_EQ(back.model.FaceLayer[f], ed.model.FaceLayer[f]);
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(back.model.FaceCorners[f][k].x, ed.model.FaceCorners[f][k].x);
                EXPECT_EQ(back.model.FaceCorners[f][k].y, ed.model.FaceCorners[f][k].y);
                EXPECT_EQ(back.model.FaceCorners[f][k].z, ed.model.FaceCorners[f][k].z);
            }
        }
        for (int layer = 0; layer < editor::kLayers; ++layer) {
            EXPECT_EQ(editor::LayerLabel(back, layer).Str(), editor::LayerLabel(ed, layer).Str());
            // Only layer 4 was switched off above, so a reset to defaults would show up here as
            // well as in the labels.
            EXPECT_EQ(back.model.LayerEnabled[layer], layer == 4 ? 0 : 1);
        }
        EXPECT_FALSE(std::filesystem::exists("ZEPTVIEW.SES")) << "taken back once";
    }
}

// The session beside the text model is trusted only whole and only for the
// model read back; otherwise the model comes back as the text model brings
// it: named from the settings, counted as saved, with default layers.
TEST_F(HandOffTest, ADamagedOrForeignSessionIsIgnored) {
    AddRect(1, 2, 3, 4, 2);
    editor::LayerLabel(ed, 2).Set("  Wheels");
    ed.model.ModelModified = 1;
    ed.file.ModelFileName = "BOX.3DP";
    ed.folders.ModelFolder = "ELSEWHERE";
    ASSERT_TRUE(HandOff());
    const std::string session = ReadAll("ZEPTVIEW.SES");
    ASSERT_FALSE(session.empty());
    std::string otherModel = session;
    // The model handed over has one face, so a session that speaks of seven belongs to another
    // model.
    otherModel[10] = 7;  // face count
    std::string badDrive = session;
    // Index 430, deep inside the session. One bad character there must discard all of it,
    // including the label and folder that are still intact.
    badDrive[10 + 2 + 16 * 26 + 2] = '*';
    const std::string cases[] = {session.substr(0, session.size() - 1), session + "x", otherModel, badDrive,
                                 "ZEPTSES1"};
    for (const std::string& content : cases) {
        std::ofstream("ZEPTVIEW.SES", std::ios::binary) << content;
        // Needed in each pass, since every resume lowers the flag. ZEPTVIEW.TMP is not written
        // again: it outlives a resume.
        RaiseFlag();
        PeekingMachine next;
        editor::Editor back{next};
        editor::CreateFaceArrays(back);
        back.folders.ProgramFolder = ed.folders.ProgramFolder;
        // Differs from the ELSEWHERE in the session, so a folder taken from a rejected session
        // would be noticed.
        back.folders.ModelFolder = "START";
        editor::ResetLayers(back);
        editor::LoadSettingsFile(back);
        editor::ResumeFromHandOff(back);
        EXPECT_EQ(back.model.FaceCount, 1);
        EXPECT_EQ(back.file.ModelFileName, "BOX.3DP");
        EXPECT_EQ(back.folders.ModelFolder, "START");
        EXPECT_EQ(back.model.ModelModified, -1);
        EXPECT_EQ(editor::LayerLabel(back, 2).Str(), editor::DefaultLayerLabel(2).Str());
        EXPECT_FALSE(std::filesystem::exists("ZEPTVIEW.SES"));
    }
}

TEST_F(HandOffTest, ANameTooLongForTheSettingsNeverComesBackCut) {
    AddRect(1, 2, 3, 4, 2);
    // Thirteen characters: cut to twelve it would read ABCDEFGH.3DP, a valid name for a different
    // file that a later save could overwrite.
    ed.file.ModelFileName = "ABCDEFGH.3DPX";
    ed.folders.ModelDrive = "C";
    ed.folders.ModelFolder = "\\MODELS";
    ASSERT_TRUE(HandOff());
    EXPECT_EQ(ReadAll("zept.ini").substr(96, 12), std::string(12, ' '));
    // The pass with the session must come first, because resuming uses the session file up.
    for (bool withSession : {true, false}) {
        if (!withSession) std::filesystem::remove("ZEPTVIEW.SES");
        RaiseFlag();
        PeekingMachine next;
        editor::Editor back{next};
        editor::CreateFaceArrays(back);
        back.folders.ProgramFolder = ed.folders.ProgramFolder;
        editor::ResetLayers(back);
        editor::LoadSettingsFile(back);
        editor::ResumeFromHandOff(back);
        EXPECT_EQ(back.file.ModelFileName, withSession ? "ABCDEFGH.3DPX" : "") << withSession;
    }
}

// The settings keep a damaged name as read; only the return from a preview,
// where it would become the file Save writes, refuses it.
TEST_F(HandOffTest, ANameThatIsNoFileNameComesBackUntitled) {
    AddRect(1, 2, 3, 4, 2);
    ASSERT_EQ(editor::WriteModelFile(ed, "ZEPTVIEW.TMP", editor::kModelText), editor::kModelFileOk);
    // Each name is padded to exactly twelve characters, so the replacement keeps the file's
    // length. Only the last is acceptable, and its two trailing blanks are dropped on return.
    for (const std::string name : {"BAD*NAME.3DP", "A B.3DP     ", "..\\X.3DP    ", "SHIP_2.3DP  "}) {
        std::string settings = ReadAll("zept.ini");
        settings.replace(96, 12, name);
        settings[4] = 1;
        std::ofstream("zept.ini", std::ios::binary) << settings;
        PeekingMachine next;
        editor::Editor back{next};
        editor::CreateFaceArrays(back);
        back.folders.ProgramFolder = ed.folders.ProgramFolder;
        editor::LoadSettingsFile(back);
        EXPECT_EQ(back.settings.HandOffModelName.Str(), name);
        editor::ResumeFromHandOff(back);
        EXPECT_EQ(back.model.FaceCount, 1);
        EXPECT_EQ(back.file.ModelFileName, name == "SHIP_2.3DP  " ? "SHIP_2.3DP" : "") << name;
    }
}

TEST_F(HandOffTest, AFlagWithoutAReadableModelStartsEmptyAndUntitled) {
    // The null entry stands for no model file at all; the other is a file that cannot be read as a
    // model.
    const char* damaged[] = {nullptr, " 1 \r\n 99 \r\n"};
    for (const char* content : damaged) {
        std::filesystem::remove("ZEPTVIEW.TMP");
        if (content) std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << content;
        RaiseFlag();
        // Set in memory because no settings are loaded here, while the flag is raised on disk. The
        // name must not be given to the empty model.
        ed.settings.HandOffModelName.Set("BOX.3DP");
        editor::ResumeFromHandOff(ed);
        EXPECT_EQ(Flag(), 0);
        EXPECT_EQ(ed.model.FaceCount, 0);
        EXPECT_EQ(ed.file.ModelFileName, "");
    }
}

TEST_F(HandOffTest, NoFlagLeavesEverythingAlone) {
    AddRect(1, 2, 3, 4);
    // A model file left lying about is not enough: with the flag down it must not replace the open
    // model.
    std::ofstream("ZEPTVIEW.TMP") << " 0 \r\n";
    ed.file.ModelFileName = "KEEP.3DP";
    editor::ResumeFromHandOff(ed);
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.file.ModelFileName, "KEEP.3DP");
}

TEST_F(HandOffTest, ALauncherThatCannotStartLeavesTheEditorAsItWas) {
    AddRect(1, 2, 3, 4);
    ed.file.ModelFileName = "BOX.3DP";
    editor::RepaintMainScreen(ed);
    const std::vector<uint8_t> screen(machine.Frame(), machine.Frame() + 640 * 480);

    // Missing: found out before anything is written.
    std::filesystem::remove("zeptview");
    // Enter, after two ticks, closes the message box; otherwise the call would wait on it.
    EXPECT_FALSE(HandOff(platform::InputScript().Wait(2).Key(13)));
    EXPECT_TRUE(machine.Execs().empty());
    EXPECT_FALSE(std::filesystem::exists("ZEPTVIEW.TMP"));

    // Present, but the exec fails: the screen comes back.
    MakeProgram("zeptview");
    machine.SetExecError(ENOEXEC);
    // Takes a picture one tick in, before Enter arrives at two, while the message box should still
    // be up.
    machine.peekAt = machine.Ticks() + 1;
    EXPECT_FALSE(HandOff(platform::InputScript().Wait(2).Key(13)));
    EXPECT_EQ(machine.Execs().size(), 1u);
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Vga640x480x16);
    EXPECT_EQ(machine.Palette(3).r, 30);
    // The title bar and the editing view are back as they were.
    int changed = 0;
    // Rows 0 to 13 are compared in full, the rows below only from column 228, which leaves out the
    // panel side on the left.
    for (int y = 0; y < 480; ++y)
        for (int x = (y < 14 ? 0 : 228); x < 640; ++x) changed += screen[y * 640 + x] != machine.Frame()[y * 640 + x];
    EXPECT_EQ(changed, 0);
    EXPECT_NE(machine.peeked, screen) << "a message box was shown";
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.file.ModelFileName, "BOX.3DP");
    // BOX.3DP would have fitted, so the blanks show that a failed start leaves no hand-off name in
    // memory.
    EXPECT_EQ(ed.settings.HandOffModelName.Str(), std::string(12, ' '));
    EXPECT_TRUE(machine.PointerVisible());
}

}  // namespace
