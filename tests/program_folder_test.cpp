// One running editor per program folder: the folder lock, and the instance
// folder a second editor runs in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "editor/app/editor_main.h"
#include "editor/app/settings_file.h"
#include "editor/model/model_file.h"
#include "platform/dos_path.h"
#include "platform/folder_lock.h"
#include "platform/headless/headless_machine.h"
#include "file_bytes.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

using zept_test::ReadAll;
using zept_test::WriteAll;

// The status of a shell command run as a program started by exec, with what
// this process holds.
int Shell(const std::string& command) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    zept_test::TempFolder folder;
    const std::string here = folder.Path().string();
    platform::FolderLock first(false), second(false);
    EXPECT_TRUE(first.Hold(here));
    EXPECT_TRUE(first.Hold(here)) << "holding again what it holds";
    EXPECT_FALSE(second.Hold(here));
    // Another process meets it as well (flock exits 1 when it cannot lock).
    EXPECT_EQ(Shell("flock -n '" + here + "' true"), 1);
    first.Release();
    EXPECT_TRUE(second.Hold(here));
    // A folder that is not there cannot be told about.
    EXPECT_TRUE(first.Hold(here + "/gone"));
}

// The preview relay: the editor starts the launcher in its place, which
// starts the editor again. The lock stays open through the exec and is
// known there by its descriptor.
TEST(FolderLockTest, TheLockGoesOnThroughAnExecAndIsTakenOver) {
    zept_test::TempFolder folder;
    const std::string here = folder.Path().string();
    {
        platform::FolderLock editor(true);
        ASSERT_TRUE(editor.Hold(here));
        const char* fd = std::getenv("ZEPT_FOLDER_LOCK");
        ASSERT_NE(fd, nullptr);
        // The same lock, open in the program started: locking it again works,
        // a lock of its own does not.
        EXPECT_EQ(Shell("flock -n \"$ZEPT_FOLDER_LOCK\" true"), 0);
        EXPECT_EQ(Shell("flock -n '" + here + "' true"), 1);
        // Taken over by the restarted editor (a child here, which has the
        // descriptor and the environment as a program started by exec has).
        pid_t pid = ::fork();
        if (pid == 0) {
            platform::FolderLock restarted(true), fresh(false);
            ::_exit(restarted.Hold(here) && !fresh.Hold(here) ? 0 : 1);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
        // A descriptor that names another folder is not taken for this one's.
        zept_test::TempFolder other;
        platform::FolderLock elsewhere(true);
        ASSERT_TRUE(elsewhere.Hold(other.Path().string()));
        platform::FolderLock stranger(true);
        EXPECT_FALSE(stranger.Hold(here));
    }
    ::unsetenv("ZEPT_FOLDER_LOCK");
}

// Makes a folder refuse new entries, also for root (which permissions do
// not bind): false when the file system cannot.
bool MakeUnwritable(const std::string& path, bool on) {
    if (::geteuid() != 0) return ::chmod(path.c_str(), on ? 0555 : 0755) == 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

std::string Settings(int flag, int gridSize) {
    std::string s = "INIT" + std::string(108, '\0');
    s[4] = char(flag);
    s[10] = char(gridSize);
    s.replace(96, 12, "VASE.3DP    ");
    return s;
}

struct InstanceFolderTest : ::testing::Test {
    zept_test::TempFolder folder;
    const fs::path main = folder.Path();
    std::vector<std::unique_ptr<platform::HeadlessMachine>> machines;
    std::vector<std::unique_ptr<editor::Editor>> editors;

    void SetUp() override {
        folder.CopyProgramData();
        for (const char* program : {"zept", "zeptview", "zeptfx"}) WriteAll(program, "#!/bin/sh\n");
        WriteAll("zept.ini", Settings(0, 17));
    }
    void TearDown() override { ::unsetenv("ZEPT_INSTANCE_FOLDER"), ::unsetenv("ZEPT_MAIN_FOLDER"); }
    // An editor started in the main folder, as the zept command starts it,
    // up to its main screen.
    editor::Editor& Start(const std::string& modelPath = "") {
        fs::current_path(main);
        machines.push_back(std::make_unique<platform::HeadlessMachine>());
        machines.back()->SetGraceTicks(100);
        machines.back()->Play(platform::InputScript().Key(' '));
        editors.push_back(std::make_unique<editor::Editor>(*machines.back()));
        editor::StartUp(*editors.back(), modelPath);
        return *editors.back();
    }
    // The editor's end lets its folder go.
    void End(size_t which) {
        editors[which].reset();
        machines[which].reset();
    }
    std::string Dos(const fs::path& p) const { return platform::NativeToDos(p.string()); }
};

TEST_F(InstanceFolderTest, ASecondEditorRunsInAFolderOfItsOwn) {
    editor::Editor& first = Start();
    EXPECT_EQ(first.folders.ProgramFolder, Dos(main));

    editor::Editor& second = Start();
    const fs::path instance = main / ".zept-instances" / "2";
    EXPECT_EQ(second.folders.ProgramFolder, Dos(instance));
    EXPECT_EQ(fs::current_path(), instance) << "the launcher and the renderer work there";
    for (const char* name : {"zept", "zeptview", "zeptfx", "DATA"})
        EXPECT_EQ(fs::read_symlink(instance / name), main / name) << name;
    EXPECT_EQ(second.settings.GridSize, 17) << "the settings are the main folder's";
    EXPECT_EQ(ReadAll((instance / "zept.ini").string()), Settings(0, 17));
    // What the user saves belongs in the main folder.
    EXPECT_EQ(second.folders.CurrentDrive + ":\\" + second.folders.CurrentFolder, Dos(main));
    EXPECT_EQ(second.folders.ModelDrive + ":\\" + second.folders.ModelFolder, Dos(main));

    editor::Editor& third = Start();
    EXPECT_EQ(third.folders.ProgramFolder, Dos(main / ".zept-instances" / "3"));
    EXPECT_EQ(ReadAll((main / "zept.ini").string()), Settings(0, 17)) << "the first editor's file is untouched";
    // The windows tell themselves apart; the first keeps its own title.
    EXPECT_EQ(machines[0]->Title(), "");
    EXPECT_EQ(machines[1]->Title(), "ZEPT Designer [2]");
    EXPECT_EQ(machines[2]->Title(), "ZEPT Designer [3]");
}

// The editor was killed during its preview: the preview holds the folder
// with the model handed off, and an editor started then says so rather
// than opening empty in an instance folder.
TEST_F(InstanceFolderTest, AFolderHeldByAPreviewWithTheModelIsSaidSo) {
    WriteAll("zept.ini", Settings(1, 17));
    platform::FolderLock preview(false);
    ASSERT_TRUE(preview.Hold(main.string()));
    try {
        Start();
        ADD_FAILURE() << "the editor started";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(e.status, 1);
    }
    ASSERT_EQ(machines.back()->FatalReports().size(), 1u);
    EXPECT_EQ(machines.back()->FatalReports()[0],
              "a preview is still open with the model: close it to get the model back");
    EXPECT_FALSE(fs::exists(main / ".zept-instances"));
}

// A model named at start reaches the second editor too, named from where
// it was started, not from its instance folder.
TEST_F(InstanceFolderTest, ASecondEditorOpensTheModelItWasGiven) {
    Start();
    fs::create_directory(main / "models");
    std::string cup = " 1 \r\n 3 \r\n";
    for (int k = 0; k < 12; ++k) cup += " " + std::to_string(k) + " \r\n";
    WriteAll((main / "models" / "CUP.3DP").string(), cup);
    editor::Editor& second = Start("models/CUP.3DP");
    EXPECT_EQ(second.folders.ProgramFolder, Dos(main / ".zept-instances" / "2"));
    EXPECT_EQ(second.model.FaceCount, 1);
    EXPECT_EQ(second.file.ModelFileName, "CUP.3DP");
    EXPECT_EQ(second.folders.ModelDrive + ":\\" + second.folders.ModelFolder, Dos(main / "models"));
}

// A preview of the second editor that never came back leaves its model in
// the instance folder; the next second editor finds it there.
TEST_F(InstanceFolderTest, AModelLeftWaitingInAnInstanceIsResumedByTheNextSecondStart) {
    Start();
    Start();
    const fs::path instance = main / ".zept-instances" / "2";
    WriteAll((instance / "zept.ini").string(), Settings(1, 23));
    WriteAll((instance / "ZEPTVIEW.TMP").string(), " 1 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n"
                                                  " 9 \r\n 10 \r\n 11 \r\n 12 \r\n 5 \r\n");
    End(1);

    editor::Editor& again = Start();
    EXPECT_EQ(again.folders.ProgramFolder, Dos(instance));
    EXPECT_EQ(again.model.FaceCount, 1);
    EXPECT_EQ(again.file.ModelFileName, "VASE.3DP");
    EXPECT_EQ(again.settings.GridSize, 23) << "the instance's settings went with its model";
    EXPECT_EQ(ReadAll((instance / "zept.ini").string()).at(4), 0);
    EXPECT_EQ(ReadAll((main / "zept.ini").string()), Settings(0, 17));
}

// A main folder that takes no new entries: the instance goes to the user's
// runtime folder, named after the main folder, and is found there again.
TEST_F(InstanceFolderTest, AnInstanceOfAReadOnlyFolderGoesToTheRuntimeFolder) {
    zept_test::TempFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    Start();
    if (!MakeUnwritable(main.string(), true)) {
        ::unsetenv("XDG_RUNTIME_DIR");
        GTEST_SKIP() << "this file system cannot refuse writes to root";
    }
    editor::Editor& second = Start();
    MakeUnwritable(main.string(), false);
    ::unsetenv("XDG_RUNTIME_DIR");
    const fs::path base = fs::path(platform::DosToNative(second.folders.ProgramFolder)).parent_path();
    EXPECT_EQ(base.parent_path(), runtime.Path() / "zept-instances");
    EXPECT_EQ(fs::path(platform::DosToNative(second.folders.ProgramFolder)).filename(), "2");
    EXPECT_EQ(fs::read_symlink(fs::path(platform::DosToNative(second.folders.ProgramFolder)) / "zeptview"), main / "zeptview");
    EXPECT_FALSE(fs::exists(main / ".zept-instances"));
}

// The editor the launcher starts again in an instance runs there, holding it
// as the editor before it did, and still saves into the main folder.
TEST_F(InstanceFolderTest, TheEditorBackFromAPreviewStaysInItsInstance) {
    Start();
    Start();
    const fs::path instance = main / ".zept-instances" / "2";
    End(1);  // the exec: the lock passes on
    fs::current_path(instance);
    machines.push_back(std::make_unique<platform::HeadlessMachine>());
    machines.back()->SetGraceTicks(100);
    machines.back()->Play(platform::InputScript().Key(' '));
    editor::Editor back(*machines.back());
    editor::StartUp(back);
    EXPECT_EQ(back.folders.ProgramFolder, Dos(instance));
    EXPECT_EQ(back.folders.CurrentDrive + ":\\" + back.folders.CurrentFolder, Dos(main));
    EXPECT_EQ(machines.back()->Title(), "ZEPT Designer [2]");
}

// A link planted at an instance's number, or a folder of another user's
// there, is passed over: the editor takes the next number and nothing is
// put into the folder the link leads to.
TEST_F(InstanceFolderTest, APlantedLinkOrAStrangersFolderIsPassedOver) {
    zept_test::TempFolder elsewhere;
    fs::create_directories(main / ".zept-instances");
    fs::create_directory_symlink(elsewhere.Path(), main / ".zept-instances" / "2");
    const bool root = ::geteuid() == 0;
    if (root) {
        fs::create_directory(main / ".zept-instances" / "3");
        ASSERT_EQ(::chown((main / ".zept-instances" / "3").c_str(), 65534, 65534), 0);
    }
    Start();
    editor::Editor& second = Start();
    EXPECT_EQ(second.folders.ProgramFolder, Dos(main / ".zept-instances" / (root ? "4" : "3")));
    EXPECT_EQ(fs::current_path(), main / ".zept-instances" / (root ? "4" : "3"));
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    if (root) {
        EXPECT_TRUE(fs::is_empty(main / ".zept-instances" / "3"));
    }
}

// A read-only main folder and no runtime folder: a temporary folder, gone
// when that editor ends; one left by an editor that was killed goes at a
// later start, unless a program still holds it.
TEST_F(InstanceFolderTest, ATemporaryInstanceIsRemovedAtTheEndOrByALaterStart) {
    zept_test::TempFolder temp;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    auto restore = [&] {
        MakeUnwritable(main.string(), false);
        ::unsetenv("TMPDIR");
        if (!savedRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    };
    Start();
    if (!MakeUnwritable(main.string(), true)) {
        restore();
        GTEST_SKIP() << "this file system cannot refuse writes to root";
    }
    editor::Editor& second = Start();
    const fs::path made = platform::DosToNative(second.folders.ProgramFolder);
    EXPECT_EQ(made.parent_path(), temp.Path());
    EXPECT_TRUE(fs::is_symlink(made / "zeptview"));
    machines.back()->Play(platform::InputScript().Wait(2).Key(13));
    EXPECT_THROW(editor::ExitToOs(second), platform::ProgramEnded);
    EXPECT_FALSE(fs::exists(made)) << "the editor's end leaves its temporary folder";

    // Left by editors that were killed: one free, one still held (by a
    // preview, say); and a folder of that form that no editor made.
    for (const char* name : {"zept-STALE1", "zept-HELD22", "zept-OTHER3"}) fs::create_directory(temp.Path() / name);
    for (const char* name : {"zept-STALE1", "zept-HELD22"})
        fs::create_symlink(main / "zeptview", temp.Path() / name / "zeptview");
    platform::FolderLock held(false);
    ASSERT_TRUE(held.Hold((temp.Path() / "zept-HELD22").string()));
    ::unsetenv("ZEPT_INSTANCE_FOLDER");
    editor::Editor& third = Start();
    restore();
    EXPECT_EQ(fs::path(platform::DosToNative(third.folders.ProgramFolder)).parent_path(), temp.Path());
    EXPECT_FALSE(fs::exists(temp.Path() / "zept-STALE1"));
    EXPECT_TRUE(fs::exists(temp.Path() / "zept-HELD22" / "zeptview"));
    EXPECT_TRUE(fs::exists(temp.Path() / "zept-OTHER3"));
}

}  // namespace
