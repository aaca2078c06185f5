// Faults that must lose nothing: a full disk, an unwritable folder, a save
// killed half-way, a settings file cut anywhere, a damaged hand-off file, a
// renderer that crashes, and models at the 16-bit ceiling of the counts.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "editor/app/command_line.h"
#include "editor/app/editor_main.h"
#include "editor/app/settings_file.h"
#include "editor/commands/file_commands.h"
#include "editor/commands/hand_off.h"
#include "editor/model/model_file.h"
#include "launcher/zeptview.h"
#include "platform/dos_path.h"
#include "platform/host_process.h"
#include "renderer/scene.h"
#include "renderer/zeptfx.h"
#include "file_bytes.h"
#include "file_fixture.h"
#include "temp_folder.h"

namespace {
// Set in a child that saves: it dies in the save's sync to the disk, as a
// save killed at its slowest step does.
volatile bool gKillAtFsync = false;
}  // namespace

// The programs' calls of fsync come here; every other one syncs as always.
extern "C" int fsync(int fd) {
    if (gKillAtFsync) ::raise(SIGKILL);
    return int(::syscall(SYS_fsync, fd));
}

namespace {

using namespace editor;
namespace fs = std::filesystem;

using zept_test::ReadAll;
using zept_test::WriteAll;

void MakeProgram(const std::string& name, const std::string& script) {
    std::ofstream(name) << "#!/bin/sh\n" << script;
    ::chmod(name.c_str(), 0755);
}

// Names of the hidden files in the folder: what a failed save left behind.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

// Files may grow to `bytes` only: writes beyond fail as on a full disk
// (EFBIG), and root is bound by it as much as anyone.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

// The editor, launcher and renderer relay on headless machines; the
// launcher's child is whatever `child` does.
struct RelayMachine : PeekingMachine {
    std::function<int(const std::string&)> child;
    int childStatus = -1;
    int RunChild(const std::string& path, int& errorNumber) override {
        HeadlessMachine::RunChild(path, errorNumber);
        childStatus = child(path);
        return childStatus;
    }
};

struct FaultTest : ViewTest {
    zept_test::TempFolder folder;

    void SetUp() override {
        ViewTest::SetUp();
        ed.folders.ProgramFolder = platform::NativeToDos(folder.Path().string());
        MakeProgram("zeptview", "");
    }

    // A model of n faces whose corners and layers all differ.
    void BuildModel(int n, int seed = 0) {
        ClearModel(ed);
        for (int f = 1; f <= n; ++f) {
            AppendFace(ed, (f + seed) % kLayers);
            for (int c = 1; c <= 4; ++c)
                ed.model.FaceCorners[f][c] = {int16_t(f * 7 + c + seed), int16_t(-f - 13 * c),
                                                        int16_t((f * c + seed) % 32768 - 16384)};
        }
    }

    std::string TextModel() { return ModelFileBytes(ed, kModelText); }

    // The editor's side of the preview, the launcher, and the editor's next
    // start-up in a fresh context; returns the editor that came back.
    std::unique_ptr<Editor> PreviewAndReturn(RelayMachine& launcherMachine, zept_test::TestMachine& next) {
        std::string settings = "INIT" + std::string(108, '\0');
        WriteAll("zept.ini", settings);
        machine.SetGraceTicks(5);
        EXPECT_THROW(RenderHandOff(ed), platform::ProgramEnded) << "the launcher did not take over";
        EXPECT_THROW(launcher::RunLauncher(launcherMachine), platform::ProgramEnded) << "the editor did not start";
        auto back = std::make_unique<Editor>(next);
        CreateFaceArrays(*back);
        back->folders.ProgramFolder = ed.folders.ProgramFolder;
        LoadSettingsFile(*back);
        ResumeFromHandOff(*back);
        return back;
    }
};

TEST_F(FaultTest, AFullDiskLeavesEveryFileAsItWas) {
    BuildModel(100);
    ed.file.ModelFileName = "BOX.3DP";
    WriteAll("BOX.3DP", "the old model");
    WriteAll("ZEPTVIEW.TMP", "the old hand-off");
    const std::string oldSettings = "INIT" + std::string(108, '\7');
    WriteAll("zept.ini", oldSettings);

    struct Case {
        const char* name;
        const char* file;
        std::function<bool(std::string&)> write;
    } cases[] = {
        {"Save", "BOX.3DP",
         [&](std::string& why) {
             bool ok = WriteModelFile(ed, "BOX.3DP", kModelBinary) == kModelFileOk;
             why = ModelFileMessage(ed, kModelFileUnwritable);
             return ok;
         }},
        {"hand-off", "ZEPTVIEW.TMP",
         [&](std::string& why) {
             bool ok = WriteModelFile(ed, "ZEPTVIEW.TMP", kModelText) == kModelFileOk;
             why = ModelFileMessage(ed, kModelFileUnwritable);
             return ok;
         }},
        {"settings", "zept.ini", [&](std::string& why) { return SaveSettingsFile(ed, true, why); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = ReadAll(c.file);
        std::string why;
        {
            FileSizeLimit full(64);
            EXPECT_FALSE(c.write(why));
        }
        EXPECT_NE(why.find(std::strerror(EFBIG)), std::string::npos) << why;
        EXPECT_EQ(ReadAll(c.file), before);
        EXPECT_TRUE(Leftovers(folder.Path()).empty());
        EXPECT_TRUE(c.write(why)) << "with room on the disk: " << why;
    }
}

// Save and Save As on a full disk, answered with Enter (OK, Yes): the user
// is told, the old file stays, and the model keeps its name and its
// unsaved changes.
struct FullDiskCommandTest : FileTest {
    void PeekAt(int t) {
        machine.peeked.clear();
        machine.peekAt = machine.Ticks() + t;
    }
    bool SawMessage() const { return TitleStripesAt(machine.peeked, 221, 206); }
};

TEST_F(FullDiskCommandTest, SaveAndSaveAsSayWhyAndLoseNothing) {
    for (int i = 0; i < 20; ++i) AddRect(i, i, 3, 2, 2);
    MakeFile("BOX.3DP", "old model");
    struct Case {
        const char* name;
        void (*command)(Editor&);
        int enters, messageTick;
        const char* fileName;
    } cases[] = {
        {"Save", SaveModel, 1, 2, "BOX.3DP"},
        {"Save As over the file", SaveModelAs, 3, 8, "BOX.3DP"},
        {"Save As of an untitled model", SaveModelAs, 2, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed.file.ModelFileName = c.fileName;
        ed.model.ModelModified = 1;
        platform::InputScript keys;
        for (int k = 0; k < c.enters; ++k) keys.Wait(3).Key(13);
        PeekAt(c.messageTick);
        {
            FileSizeLimit full(64);
            machine.SetGraceTicks(5);
            machine.Play(keys.Wait(3));
            c.command(ed);
        }
        EXPECT_TRUE(machine.ScriptDone());
        EXPECT_TRUE(SawMessage());
        EXPECT_EQ(Slurp("BOX.3DP"), "old model");
        EXPECT_FALSE(std::filesystem::exists(home / "UNTITLED.3DP"));
        EXPECT_TRUE(Leftovers(home).empty());
        EXPECT_EQ(ed.file.ModelFileName, c.fileName);
        EXPECT_EQ(ed.model.ModelModified, 1);
    }
}

TEST_F(FaultTest, AFolderThatCannotBeWrittenKeepsItsFiles) {
    BuildModel(3);
    // Root writes into any folder whatever its permissions; a path through
    // a plain file fails for everyone.
    WriteAll("NOTDIR", "a plain file");
    EXPECT_EQ(WriteModelFile(ed, "NOTDIR\\BOX.3DP", kModelBinary), kModelFileUnwritable);
    EXPECT_EQ(WriteModelFile(ed, "NOTDIR\\ZEPTVIEW.TMP", kModelText), kModelFileUnwritable);
    EXPECT_NE(ModelFileMessage(ed, kModelFileUnwritable).find(std::strerror(ENOTDIR)), std::string::npos);
    ed.folders.ProgramFolder = platform::NativeToDos((folder.Path() / "NOTDIR").string());
    std::string why;
    EXPECT_FALSE(SaveSettingsFile(ed, true, why));
    EXPECT_EQ(why, std::strerror(ENOTDIR));
    EXPECT_EQ(ReadAll("NOTDIR"), "a plain file");
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

// A child saves a large model over a small one and is killed at moments
// spread over the save: the file is always one of the two, whole.
TEST_F(FaultTest, ASaveKilledHalfWayLeavesTheOldOrTheNewFileWhole) {
    for (int format : {kModelBinary, kModelText}) {
        SCOPED_TRACE(format == kModelBinary ? "version 1" : "version 0");
        BuildModel(2, 1);
        ASSERT_EQ(WriteModelFile(ed, "BIG.3DP", format), kModelFileOk);
        const std::string oldFile = ReadAll("BIG.3DP");
        BuildModel(ed.model.FaceLimit);
        const std::string newFile = ModelFileBytes(ed, format);

        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(WriteModelFile(ed, "TIMING.3DP", format), kModelFileOk);
        const auto saveTime = std::chrono::steady_clock::now() - start;
        fs::remove("TIMING.3DP");

        // The last try lets the save end before the kill.
        constexpr int kTries = 10;
        for (int i = 0; i < kTries; ++i) {
            WriteAll("BIG.3DP", oldFile);
            int signal[2];
            ASSERT_EQ(::pipe(signal), 0);
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(signal[0]);
                (void)!::write(signal[1], "g", 1);
                WriteModelFile(ed, "BIG.3DP", format);
                (void)!::write(signal[1], "s", 1);
                ::pause();
                ::_exit(0);
            }
            ::close(signal[1]);
            // No assertion before the kill: the child must not outlive the test.
            char step = 0;
            const bool started = ::read(signal[0], &step, 1) == 1;
            if (i < kTries - 1) std::this_thread::sleep_for(saveTime * i / (kTries - 1));
            const bool finished = i == kTries - 1 && started && ::read(signal[0], &step, 1) == 1;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(signal[0]);
            ASSERT_TRUE(started);
            ASSERT_TRUE(finished || i < kTries - 1);

            const std::string now = ReadAll("BIG.3DP");
            ASSERT_TRUE(now == oldFile || now == newFile) << "try " << i << ": " << now.size() << " bytes";
            if (i == kTries - 1) {
                EXPECT_TRUE(now == newFile) << "the finished save did not take the file's place";
            }
            for (const std::string& name : Leftovers(folder.Path())) fs::remove(folder.Path() / name);
        }
    }
}

// Sets a file's times this many seconds back.
void Age(const fs::path& path, int seconds) {
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    const timespec times[2] = {{st.st_atime - seconds, 0}, {st.st_mtime - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A save killed at its sync leaves its temporary file, as large as the
// model. A later save into the folder removes it once no running save can
// own it; nothing else of that name, and no save in progress, is touched.
TEST_F(FaultTest, AStaleTemporaryFileOfAKilledSaveIsRemovedByALaterSave) {
    BuildModel(2);
    ASSERT_EQ(WriteModelFile(ed, "BIG.3DP", kModelBinary), kModelFileOk);
    const std::string oldFile = ReadAll("BIG.3DP");
    BuildModel(3000);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        gKillAtFsync = true;
        WriteModelFile(ed, "BIG.3DP", kModelBinary);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadAll("BIG.3DP"), oldFile);
    const std::vector<std::string> left = Leftovers(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    const fs::path stale = folder.Path() / left[0];
    EXPECT_EQ(fs::file_size(stale), ModelFileBytes(ed, kModelBinary).size());

    // Others of the name, or near it; and a save in progress: a child that
    // holds its file as a running save does.
    const char* others[] = {".zept-save-AB", ".zept-save-ABCDEFG", "zept-save-ABCDEF", ".zept-save-AB-DEF",
                            ".zept-save-RUNNIN"};
    for (const char* name : others) WriteAll(name, "keep");
    fs::create_directory(".zept-save-FOLDER");
    fs::create_symlink(stale, ".zept-save-LINKED");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t saving = ::fork();
    ASSERT_GE(saving, 0);
    if (saving == 0) {
        int fd = ::open(".zept-save-RUNNIN", O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    const bool holding = ::read(ready[0], &byte, 1) == 1;

    // Just now it could still be a save that has not locked its file yet.
    BuildModel(1);
    EXPECT_EQ(WriteModelFile(ed, "SMALL.3DP", kModelBinary), kModelFileOk);
    EXPECT_TRUE(fs::exists(stale));
    for (const fs::path& p : {stale, fs::path(".zept-save-RUNNIN"), fs::path(".zept-save-AB")}) Age(p, 60);
    EXPECT_EQ(WriteModelFile(ed, "SMALL.3DP", kModelBinary), kModelFileOk);
    ::kill(saving, SIGKILL);
    ::waitpid(saving, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(holding);

    EXPECT_FALSE(fs::exists(stale)) << "the stale file is still there";
    for (const char* name : others) EXPECT_EQ(ReadAll(name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(".zept-save-FOLDER"));
    EXPECT_TRUE(fs::is_symlink(".zept-save-LINKED"));
    EXPECT_EQ(ReadAll("BIG.3DP"), oldFile);
}

// Start-up with zept.ini cut to every length: without the whole magic it
// is fatal error 101 and the file is kept; otherwise the fields the file
// holds whole are read, the rest keep their defaults, and the next save
// writes 112 bytes that keep every whole field.
TEST_F(FaultTest, ASettingsFileCutAnywhereStartsWithWhatItHolds) {
    std::string sample = "INIT";
    sample += {'\1', '2', '3', '2', '\1', '\1', char(20), char(3), char(2), char(1), char(0xFB), char(0xFF)};
    for (int k = 0; k < 80; ++k) sample += char(k * 37 + 1);
    sample += "VASE.3DP    ";
    sample += {char(0xFF), char(0xFF), char(1), char(0)};
    ASSERT_EQ(sample.size(), kSettingsLength);

    struct Field {
        size_t offset, size;
        std::function<std::string(const Editor&)> value;
    };
    const Field fields[] = {
        {5, 1, [](const Editor& e) { return std::to_string(int(e.settings.IsoMode)); }},
        {6, 1, [](const Editor& e) { return std::to_string(int(e.settings.GridMode)); }},
        {7, 1, [](const Editor& e) { return std::to_string(int(e.settings.DragMode)); }},
        {8, 1, [](const Editor& e) { return std::to_string(int(e.settings.IsoPoints)); }},
        {9, 1, [](const Editor& e) { return std::to_string(int(e.settings.GuideLines)); }},
        {10, 1, [](const Editor& e) { return std::to_string(e.settings.GridSize); }},
        {11, 1, [](const Editor& e) { return std::to_string(int(e.settings.EditView)); }},
        {12, 2, [](const Editor& e) { return std::to_string(e.settings.RowOffset); }},
        {14, 2, [](const Editor& e) { return std::to_string(e.settings.ColumnOffset); }},
        {16, 80, [](const Editor& e) { return e.settings.Reserved.Str(); }},
        {96, 12, [](const Editor& e) { return e.settings.HandOffModelName.Str(); }},
        {108, 2, [](const Editor& e) { return std::to_string(e.settings.IsoVisible); }},
        {110, 2, [](const Editor& e) { return std::to_string(e.settings.IsoAutoRotate); }},
    };
    PeekingMachine whole;
    Editor full{whole};
    SetSettingsStartValues(full);
    ReadSettings(full, sample);
    PeekingMachine fresh;
    Editor defaults{fresh};
    SetSettingsStartValues(defaults);

    for (size_t n = 0; n < kSettingsLength; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        const std::string cut = sample.substr(0, n);
        WriteAll("zept.ini", cut);
        SetSettingsStartValues(ed);
        int status = 0;
        try {
            LoadSettingsFile(ed);
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        if (n < 4) {
            EXPECT_EQ(status, 101);
            EXPECT_EQ(ReadAll("zept.ini"), cut);
            continue;
        }
        ASSERT_EQ(status, 0);
        size_t wholeEnd = 5;
        for (const Field& f : fields) {
            const bool held = n >= f.offset + f.size;
            EXPECT_EQ(f.value(ed), f.value(held ? full : defaults)) << "offset " << f.offset;
            if (held) wholeEnd = f.offset + f.size;
        }
        std::string why;
        ASSERT_TRUE(SaveSettingsFile(ed, true, why)) << why;
        const std::string saved = ReadAll("zept.ini");
        EXPECT_EQ(saved.size(), kSettingsLength);
        EXPECT_EQ(saved.substr(0, std::min(n, wholeEnd)), cut.substr(0, std::min(n, wholeEnd)));
    }
}

// The launcher marks the hand-off before the renderer runs, and the
// renderer never writes the hand-off file: a renderer that dies on a signal
// still gives the editor its model back.
TEST_F(FaultTest, ACrashedRendererStillGivesTheModelBack) {
    BuildModel(5);
    ed.file.ModelFileName = "VASE.3DP";
    const std::string model = TextModel();
    MakeProgram("zeptfx", "kill -SEGV $$\n");
    MakeProgram("zept", "");
    RelayMachine launcherMachine;
    launcherMachine.child = [](const std::string& path) {
        int error = 0;
        return platform::RunProgram(path, error);
    };
    PeekingMachine next;
    auto back = PreviewAndReturn(launcherMachine, next);
    EXPECT_EQ(launcherMachine.childStatus, 128 + SIGSEGV);
    ASSERT_FALSE(launcherMachine.TextLines().empty());
    EXPECT_NE(launcherMachine.TextLines().back().find("error 139"), std::string::npos);
    EXPECT_EQ(ModelFileBytes(*back, kModelText), model);
    EXPECT_EQ(back->file.ModelFileName, "VASE.3DP");
    EXPECT_EQ(ReadAll("zept.ini").at(kHandOffFlagOffset), 0);
}

// A hand-off file that cannot be read back leaves the editor with an empty
// untitled model, says so, and clears the mark so the next start is clean;
// the file itself is kept.
TEST_F(FaultTest, ADamagedHandOffFileIsReportedAndKept) {
    BuildModel(2);
    const std::string model = TextModel();
    // Cut short of its last number (a cut inside a number leaves a shorter
    // number, which no text file can tell from a whole one).
    const std::string cases[] = {model.substr(0, model.size() / 2),
                                 model.substr(0, model.rfind('\n', model.size() - 2) + 1),
                                 model.substr(0, 10) + "12x" + model.substr(13), " 3 \r\n" + model.substr(5),
                                 ""};
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 20));
        WriteAll("ZEPTVIEW.TMP", damaged);
        WriteAll("zept.ini", "INIT\1" + std::string(107, '\0'));
        PeekingMachine next;
        Editor back{next};
        CreateFaceArrays(back);
        back.folders.ProgramFolder = ed.folders.ProgramFolder;
        LoadSettingsFile(back);
        back.settings.HandOffModelName.Set("VASE.3DP");
        ResumeFromHandOff(back);
        EXPECT_EQ(back.model.FaceCount, 0);
        EXPECT_EQ(back.file.ModelFileName, "");
        ASSERT_FALSE(next.TextLines().empty());
        EXPECT_NE(next.TextLines().back().find("ZEPTVIEW.TMP"), std::string::npos);
        EXPECT_EQ(ReadAll("zept.ini").at(kHandOffFlagOffset), 0);
        EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), damaged);
    }
}

// A pipe would wait for a writer and a device never end: neither is read.
TEST_F(FaultTest, APipeOrADeviceIsNoModelFile) {
    BuildModel(3);
    const std::string before = ModelFileBytes(ed, kModelBinary);
    ASSERT_EQ(::mkfifo("PIPE.3DP", 0644), 0);
    for (const char* path : {"PIPE.3DP", "C:\\dev\\zero"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadModelFile(ed, path), kModelFileUnreadable);
        EXPECT_EQ(ModelFileMessage(ed, kModelFileUnreadable), "The model file could not be read\r(not a plain file)");
        EXPECT_EQ(ModelFileBytes(ed, kModelBinary), before);
    }
}

// Started from the desktop, the editor's text screen is never seen: a
// model that did not come back from the preview is said on the main screen.
TEST(HandOffStartTest, AModelThatDidNotComeBackIsSaidOnTheMainScreen) {
    // The screen at tick 90 (the main screen is up) and at tick 108 (after
    // the Enter of tick 100).
    struct TwoPeeks : zept_test::TestMachine {
        std::vector<uint8_t> shown, after;
        void Tick() override {
            HeadlessMachine::Tick();
            if (Ticks() == 90) shown.assign(Frame(), Frame() + 640 * 480);
            if (Ticks() == 108) after.assign(Frame(), Frame() + 640 * 480);
        }
    };
    auto run = [](bool damaged, TwoPeeks& machine) {
        zept_test::TempFolder folder;
        folder.CopyProgramData();
        WriteAll("zept.ini", std::string("INIT") + char(damaged ? 1 : 0) + std::string(107, '\0'));
        WriteAll("ZEPTVIEW.TMP", " 3 \r\n 0 \r\n");
        machine.SetGraceTicks(10);
        // A key ends the splash; the fade takes 65 ticks; Enter is the Ok.
        machine.Play(platform::InputScript().Key(' ').Wait(100).Key(13).Wait(10).CloseWindow());
        int status = -1;
        try {
            editor::RunEditor(machine);
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadAll("zept.ini").at(kHandOffFlagOffset), 0);
        EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), " 3 \r\n 0 \r\n");
    };
    TwoPeeks plain, damaged;
    run(false, plain);
    run(true, damaged);
    ASSERT_FALSE(damaged.shown.empty() || damaged.after.empty());
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    };
    EXPECT_GT(differing(damaged.shown, plain.shown), 20000u) << "no message on the main screen";
    // After the Ok only the dimming of the one-pixel gaps between the
    // screen's regions is left.
    EXPECT_LT(differing(damaged.after, plain.after), 1000u) << "the message did not go with its Ok";
}

// Makes a file or folder refuse writes, also for root (which permissions do
// not bind): false when the file system cannot.
bool MakeUnwritable(const std::string& path, bool on) {
    if (::geteuid() != 0) return ::chmod(path.c_str(), on ? 0555 : 0755) == 0;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// What start-up cannot do in its folder, and why the preview did not run,
// is said in a box on the main screen, which a desktop user sees.
TEST(StartUpProblemTest, EachIsSaidInABoxOnTheMainScreen) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> prepare;  // false: cannot be made here
    } cases[] = {
        {"nothing to say", [](const fs::path&) { return true; }},
        {"zept.ini cannot be created",
         [](const fs::path& here) {
             fs::remove("zept.ini");
             return MakeUnwritable(here.string(), true);
         }},
        {"the preview mark cannot be cleared",
         [](const fs::path&) {
             WriteAll("zept.ini", std::string("INIT\1") + std::string(107, '\0'));
             WriteAll("ZEPTVIEW.TMP", " 0 \r\n");
             return MakeUnwritable("zept.ini", true);
         }},
        {"the renderer did not run",
         [](const fs::path&) {
             WriteAll("zept.ini", std::string("INIT\1") + std::string(107, '\0'));
             WriteAll("ZEPTVIEW.TMP", " 0 \r\n");
             WriteAll("ZEPTVIEW.ERR", "zeptfx: No such file or directory");
             return true;
         }},
    };
    std::vector<uint8_t> plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zept_test::TempFolder folder;
        folder.CopyProgramData();
        WriteAll("zept.ini", "INIT" + std::string(108, '\0'));
        if (!c.prepare(folder.Path())) {
            std::printf("skipped: %s (this file system cannot refuse writes to root)\n", c.what);
            continue;
        }
        PeekingMachine machine;
        machine.peekAt = 90;  // the main screen is up
        machine.SetGraceTicks(10);
        // A key ends the splash, the fade takes 65 ticks; Enter answers a box,
        // the last one the box of settings that Exit cannot write.
        machine.Play(platform::InputScript().Key(' ').Wait(100).Key(13).Wait(10).CloseWindow().Wait(2).Key(13));
        int status = -1;
        try {
            editor::RunEditor(machine);
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        MakeUnwritable(folder.Path().string(), false);
        MakeUnwritable("zept.ini", false);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(fs::exists("ZEPTVIEW.ERR")) << "said once";
        if (plain.empty()) {
            plain = machine.peeked;
            continue;
        }
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != machine.peeked[i];
        EXPECT_GT(differing, 20000u) << "no message on the main screen";
    }
}

// A missing or damaged file of the program's own ends start-up with a report
// that a user without a terminal sees too, naming the file and what is wrong
// with it; the file is left as it was.
TEST(DataFileStartTest, AMissingOrDamagedDataFileEndsStartUpWithAReport) {
    const std::string gone = std::strerror(ENOENT);
    struct Case {
        const char* file;
        std::function<void(const std::string&)> damage;
        int status;
        std::string says;
    } cases[] = {
        {"DATA/std.crs", [](const std::string& f) { WriteAll(f, ReadAll(f).substr(0, 40)); }, 1,
         "Cursor file not valid: "},
        {"DATA/wait.crs", [](const std::string& f) { std::filesystem::remove(f); }, 1,
         "Cursor file cannot be read: "},
        {"DATA/wait.crs", [](const std::string& f) { std::filesystem::remove(f); }, 1, "wait.crs: " + gone},
        {"DATA/GRBUTTNS.DAT", [](const std::string& f) { WriteAll(f, ReadAll(f).substr(0, 3000)); }, 100,
         "DATA\\GRBUTTNS.DAT: cut short in image 12\nError description : File ID check failed"},
        {"DATA/GRBUTTNS.DAT",
         [](const std::string& f) {
             std::string bytes = ReadAll(f);
             bytes[23 + 12 * 247 + 2 + 2] = 30;  // image 12: 30 rows in a record of 20
             WriteAll(f, bytes);
         },
         100, "DATA\\GRBUTTNS.DAT: image 12 larger than its record"},
        {"DATA/GRBUTTNS.DAT", [](const std::string& f) { std::filesystem::remove(f); }, 100,
         "Error location    : C:\\"},
        {"DATA/GRBUTTNS.DAT", [](const std::string& f) { std::filesystem::remove(f); }, 100,
         "\\DATA\\GRBUTTNS.DAT: " + gone + "\n"},
        {"DATA", [](const std::string& f) { std::filesystem::rename(f, "OLD"); }, 100,
         "\\DATA\\GRBUTTNS.DAT: " + gone + "\n"},
        {"zept.ini", [](const std::string& f) { WriteAll(f, ReadAll(f).substr(0, 3)); }, 101,
         "zept.ini: does not begin with INIT\nError description : INI file corrupted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zept_test::TempFolder folder;
        folder.CopyProgramData();
        WriteAll("zept.ini", "INIT" + std::string(108, '\0'));
        c.damage(c.file);
        const bool kept = std::filesystem::is_regular_file(c.file);
        const std::string damaged = kept ? ReadAll(c.file) : "";
        zept_test::TestMachine machine;
        machine.Play(platform::InputScript().Key(' ').Wait(100).CloseWindow());
        int status = -1;
        try {
            editor::RunEditor(machine);
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(machine.FatalReports().size(), 1u);
        EXPECT_NE(machine.FatalReports()[0].find(c.says), std::string::npos) << machine.FatalReports()[0];
        EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);
        if (kept) {
            EXPECT_EQ(ReadAll(c.file), damaged);
        }
    }
}

// The editor started again in a folder deleted during the preview.
TEST(DataFileStartTest, AVanishedProgramFolderEndsStartUpWithItsReason) {
    zept_test::TempFolder folder;
    const std::string where = platform::NativeToDos(folder.Path().string());
    fs::remove_all(folder.Path());
    zept_test::TestMachine machine;
    int status = -1;
    try {
        editor::RunEditor(machine);
    } catch (const platform::ProgramEnded& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 100);
    ASSERT_EQ(machine.FatalReports().size(), 1u);
    EXPECT_NE(machine.FatalReports()[0].find("Error location    : " + where + ": " + std::strerror(ENOENT) + "\n"),
              std::string::npos)
        << machine.FatalReports()[0];
}

// A command run in a deleted folder fails with a reason instead of a throw.
TEST(DataFileStartTest, ACommandInAVanishedFolderFailsWithItsReason) {
    zept_test::TempFolder folder;
    fs::remove_all(folder.Path());
    for (editor::CommandAction action : {editor::CommandAction::Export, editor::CommandAction::Import}) {
        editor::CommandLine line;
        line.action = action;
        line.from = action == editor::CommandAction::Export ? "CUP.3DP" : "cup.obj";
        line.to = action == editor::CommandAction::Export ? "cup.obj" : "CUP.3DP";
        int status = -1;
        EXPECT_NO_THROW(status = editor::RunCommand(line));
        EXPECT_EQ(status, 1);
    }
}

// 32767 faces, the ceiling of every count and of the file format: they
// save, load, go to the preview, are drawn there and come back.
TEST_F(FaultTest, TheLargestModelTravelsEverywhere) {
    ASSERT_EQ(ed.model.FaceLimit, 32767);
    BuildModel(32767);
    const std::string binary = ModelFileBytes(ed, kModelBinary), text = TextModel();
    ASSERT_EQ(binary.size(), 669u + 27u * 32767u);

    ASSERT_EQ(WriteModelFile(ed, "HUGE.3DP", kModelBinary), kModelFileOk);
    ClearModel(ed);
    ASSERT_EQ(ReadModelFile(ed, "HUGE.3DP"), kModelFileOk);
    EXPECT_EQ(ModelFileBytes(ed, kModelBinary), binary);

    MakeProgram("zept", "");
    RelayMachine launcherMachine;
    int64_t rendererTicks = 0;
    launcherMachine.child = [&](const std::string&) {
        zept_test::TestMachine screen;
        screen.Play(platform::InputScript().Wait(2).Key(27));
        screen.SetGraceTicks(10);
        int status = renderer::RunRenderer(screen);
        rendererTicks = screen.Ticks();
        return status;
    };
    PeekingMachine next;
    auto back = PreviewAndReturn(launcherMachine, next);
    EXPECT_EQ(launcherMachine.childStatus, 0);
    EXPECT_GE(rendererTicks, 2) << "the preview drew no frames";
    ASSERT_EQ(back->model.FaceCount, 32767);
    EXPECT_EQ(ModelFileBytes(*back, kModelText), text);

    // And no face more: not by editing, not from a file.
    machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
    machine.PushKey(13);
    EXPECT_EQ(EnsureRoomForFaces(ed, 1), 1);
    EXPECT_FALSE(machine.KeyWaiting()) << "the memory message was not shown";
}

TEST_F(FaultTest, AFileOfMoreThan32767FacesIsRefused) {
    BuildModel(1);
    const std::string one = ModelFileBytes(ed, kModelBinary);
    std::string binary = one;
    binary[25] = char(0x00);
    binary[26] = char(0x80);  // 32768
    binary += std::string(27 * 32767, '\0');
    const std::string text = " 32768 \r\n" + TextModel().substr(5);
    BuildModel(3);
    const std::string before = ModelFileBytes(ed, kModelBinary);
    // The binary count is a signed 16-bit word: 32768 reads as -32768.
    const std::pair<const std::string&, int16_t> cases[] = {{binary, kModelFileDamaged},
                                                           {text, kModelFileTooManyFaces}};
    for (const auto& [file, refusal] : cases) {
        WriteAll("MORE.3DP", file);
        EXPECT_EQ(ReadModelFile(ed, "MORE.3DP"), refusal);
        EXPECT_EQ(ModelFileBytes(ed, kModelBinary), before);
    }
    EXPECT_EQ(ModelFileMessage(ed, kModelFileTooManyFaces), "The model has more faces than\rfit in memory (32767)");
}

}  // namespace
