/*
 * Runs the launcher against a scripted machine and checks what it leaves on disk, what it prints
 * and what it starts. The order under test is: set the flag byte in the settings file, run the
 * renderer, record a failure for the editor, then start the editor in the launcher's own place.
 * LauncherMachine stands in for the renderer and keeps the settings as they were at that moment;
 * LauncherTest turns either way out of the launcher into one number. The failure cases separate
 * those after which the editor must still start from those that end with an error number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "launcher/zeptview.h"
#include "test_machine.h"
#include "temp_folder.h"

namespace {

// A missing file and a directory both read as "", so an empty result alone does not show that a
// file is there.
std::string ReadAll(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Records what the settings file held when the renderer was run.
struct LauncherMachine : zept_test::TestMachine {
    std::string settingsAtChild;
    int childResult = 0, childError = 0;
    std::function<void()> duringChild = [] {};
    // The settings are read before duringChild runs, because that hook may delete the folder. The
    // base call keeps the path for Children(); its error and result give way to the scripted ones.
    int RunChild(const std::string& path, int& errorNumber) override {
        settingsAtChild = ReadAll("zept.ini");
        duringChild();
        HeadlessMachine::RunChild(path, errorNumber);
        errorNumber = childError;
        return childResult;
    }
};

struct LauncherTest : ::testing::Test {
    zept_test::TempFolder folder;
    LauncherMachine machine;
    std::string Here(const char* name) { return (folder.Path() / name).string(); }
    // A started editor ends in an exception, so status 0 becomes -1000, which cannot be mistaken
    // for an error number the launcher returns, such as ENOENT.
    int Run() {
        try {
            return launcher::RunLauncher(machine);
        } catch (const platform::ProgramEnded& e) {
            return -1000 - e.status;  // the editor was started in its place
        }
    }
};

TEST_F(LauncherTest, WritesOnlyTheFlagThenRunsRendererThenEditor) {
    std::string settings(112, '\0');
    // Steps of 7, modulo 256, make all 112 bytes differ, so a moved or damaged byte shows in the
    // comparison.
    for (size_t i = 0; i < settings.size(); ++i) settings[i] = char(i * 7 + 3);
    // The explicit length keeps the NUL in byte 4, the place of the flag.
    settings.replace(0, 5, std::string("INIT\0", 5));
    WriteAll("zept.ini", settings);

    EXPECT_EQ(Run(), -1000);
    std::string expected = settings;
    expected[4] = 1;
    EXPECT_EQ(ReadAll("zept.ini"), expected);
    EXPECT_EQ(machine.settingsAtChild, expected) << "the flag is written before the renderer runs";
    EXPECT_EQ(machine.Children(), std::vector<std::string>{Here("zeptfx")});
    EXPECT_EQ(machine.Execs(), std::vector<std::string>{Here("zept")});
    EXPECT_TRUE(machine.TextLines().empty());

    EXPECT_EQ(Run(), -1000);  // a flag already set is written again, nothing else
    EXPECT_EQ(ReadAll("zept.ini"), expected);
}

TEST_F(LauncherTest, ShortOrMissingSettingsFile) {
    struct Case {
        const char* what;
        bool exists;
        std::string before, after;
    } cases[] = {
        {"missing", false, "", std::string("\0\0\0\0\x01", 5)},
        {"two bytes", true, "IN", std::string("IN\0\0\x01", 5)},
        {"five bytes", true, "INIT\x07", "INIT\x01"},
    };
    for (const Case& c : cases) {
        // A file left by the last case would hide how a missing one is made: four zero bytes, then
        // the flag.
        std::filesystem::remove("zept.ini");
        if (c.exists) WriteAll("zept.ini", c.before);
        EXPECT_EQ(Run(), -1000) << c.what;
        EXPECT_EQ(ReadAll("zept.ini"), c.after) << c.what;
    }
}

TEST_F(LauncherTest, RendererFailuresAreReportedAndTheEditorStillStarts) {
    WriteAll("zept.ini", "INIT\0");
    struct Case {
        int result, error;
        const char* says;
        const char* editorIsTold;
    } cases[] = {{-1, ENOENT, "cannot run", "zeptfx: No such file or directory"},
                 {-1, EACCES, "cannot run", "zeptfx: Permission denied"},
                 {106, 0, "error 106", "zeptfx ended with error 106"},
                 {2, 0, "error 2", "zeptfx ended with error 2"},
                 {0, 0, nullptr, ""}};
    // A -1 goes with an errno for a renderer that could not run; a positive result is its own
    // error code. The last case follows four failures, so it also shows that an old message is
    // removed.
    for (const Case& c : cases) {
        machine.childResult = c.result;
        machine.childError = c.error;
        size_t lines = machine.TextLines().size();
        EXPECT_EQ(Run(), -1000) << c.editorIsTold;
        EXPECT_EQ(ReadAll("ZEPTVIEW.ERR"), c.editorIsTold) << "the editor shows it on its return";
        if (!c.says) continue;
        ASSERT_EQ(machine.TextLines().size(), lines + 1);
        EXPECT_NE(machine.TextLines().back().find(c.says), std::string::npos) << machine.TextLines().back();
    }
    EXPECT_FALSE(std::filesystem::exists("ZEPTVIEW.ERR")) << "a preview that ran leaves none";
    EXPECT_EQ(machine.Execs().size(), 5u);
}

// The folder deleted while the preview ran: said in a box, not an uncaught
// exception, and the model is nowhere to be lost further.
TEST_F(LauncherTest, AProgramFolderGoneDuringThePreviewIsSaid) {
    WriteAll("zept.ini", "INIT\0");
    const std::string where = folder.Path().string();
    machine.duringChild = [&] { std::filesystem::remove_all(where); };
    EXPECT_EQ(Run(), ENOENT);
    EXPECT_TRUE(machine.Execs().empty());
    ASSERT_EQ(machine.FatalReports().size(), 1u);
    EXPECT_EQ(machine.FatalReports()[0], "zeptview: the program folder " + where +
                                             " cannot be found (No such file or directory); the editor cannot be started");
    // Gone before the launcher starts.
    EXPECT_EQ(Run(), ENOENT);
    EXPECT_TRUE(machine.Children().size() == 1u);
}

TEST_F(LauncherTest, WhenNoChildCanRunAtAllTheEditorIsNotStarted) {
    WriteAll("zept.ini", "INIT\0");
    // Unlike ENOENT and EACCES, which concern the renderer's file, these say the system lacks the
    // resources for a new process, so the launcher returns the error itself.
    for (int error : {ENOMEM, EAGAIN}) {
        machine.childResult = -1;
        machine.childError = error;
        EXPECT_EQ(Run(), error);
        EXPECT_EQ(ReadAll("zept.ini"), std::string("INIT\x01", 5)) << "the model still waits for the editor";
        ASSERT_FALSE(machine.TextLines().empty());
        EXPECT_NE(machine.TextLines().back().find("not started"), std::string::npos);
    }
    EXPECT_TRUE(machine.Execs().empty());
}

TEST_F(LauncherTest, AnEditorThatCannotStartEndsTheLauncherWithAnError) {
    machine.SetExecError(ENOENT);
    EXPECT_EQ(Run(), ENOENT);
    ASSERT_FALSE(machine.TextLines().empty());
    EXPECT_NE(machine.TextLines().back().find("cannot start"), std::string::npos);
}

TEST_F(LauncherTest, AnUnwritableSettingsFileIsReportedAndTheRelayGoesOn) {
    std::filesystem::create_directory("zept.ini");
    EXPECT_EQ(Run(), -1000);
    ASSERT_EQ(machine.TextLines().size(), 1u);
    EXPECT_NE(machine.TextLines()[0].find("ZEPTVIEW.TMP"), std::string::npos);
    EXPECT_EQ(machine.Children().size(), 1u);
}

TEST_F(LauncherTest, ProgramsAreFoundIgnoringCase) {
    WriteAll("ZEPTFX", "");
    WriteAll("Zept.INI", "INIT\0");
    EXPECT_EQ(Run(), -1000);
    EXPECT_EQ(machine.Children(), std::vector<std::string>{Here("ZEPTFX")});
    EXPECT_EQ(ReadAll("Zept.INI"), "INIT\x01");
    // Where the file system ignores case, both names reach one file and exists() is true for
    // either; equivalent() tells that from a second file made beside the first.
    EXPECT_FALSE(std::filesystem::exists("zept.ini") && !std::filesystem::equivalent("zept.ini", "Zept.INI"));
}

}  // namespace
