/*
 * Runs the editor on a headless machine that plays scripted input, in a temporary folder with a
 * copy of the program data. A test either runs a whole session through RunEditor, or builds an
 * Editor, calls StartUp and then alternates MainLoopPass and Tick itself. The end of the program
 * arrives as a ProgramEnded exception with the exit status, and a script that runs out as
 * ScriptExhausted. Results are read from the recorded ticks, the editor's fields and zept.ini,
 * which some tests write beforehand to choose the settings. The command line tests need no machine
 * and compare the parsed result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "editor/app/command_line.h"
#include "editor/app/editor_main.h"
#include "editor/app/version.h"
#include "editor/app/program_folder.h"
#include "editor/files/directory.h"
#include "editor/model/model_data.h"
#include "editor/views/edit_view.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"
#include "file_bytes.h"
#include "goblet_model.h"
#include "golden.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

using zept_test::ReadAll;

// Notes what the screen shows at every tick, when the frame is presented.
struct RecordingMachine : platform::HeadlessMachine {
    // One entry per tick in order, so an index into seen is the number of ticks since the machine
    // was made.
    struct Seen {
        platform::VideoMode mode;
        std::vector<platform::Rgb6> palette;
        std::vector<uint8_t> frame;
    };
    std::vector<Seen> seen;

    void Tick() override {
        // The frame is copied before the base class advances, so later drawing cannot change an
        // entry, and a tick that ends in an exception has still been recorded.
        Seen s{Mode(), {}, std::vector<uint8_t>(Frame(), Frame() + size_t(Width()) * size_t(Height()))};
        for (int i = 0; i < 256; ++i) s.palette.push_back(Palette(i));
        seen.push_back(std::move(s));
        HeadlessMachine::Tick();
    }
};

bool Same(platform::Rgb6 a, int r, int g, int b) { return a.r == r && a.g == g && a.b == b; }

struct EditorStartTest : ::testing::Test {
    zept_test::TempFolder folder;
    RecordingMachine machine;
    const std::string splash = ReadAll(fs::path(ZEPT_PROGRAM_DIR) / "DATA" / "splash.scr");

    void SetUp() override {
        folder.CopyProgramData();
        machine.SetGraceTicks(10);
    }

    // Runs the editor until it ends; its exit status.
    int Run(const platform::InputScript& script) {
        machine.Play(script);
        try {
            editor::RunEditor(machine);
        } catch (const platform::ProgramEnded& e) {
            return e.status;
        }
    }

    size_t FirstTickIn(platform::VideoMode mode) const {
        // Gives the number of recorded ticks if the mode never came up, so the result must be
        // compared with seen.size() before it is used as an index.
        for (size_t t = 0; t < machine.seen.size(); ++t)
            if (machine.seen[t].mode == mode) return t;
        return machine.seen.size();
    }
};

TEST_F(EditorStartTest, SplashFadeScreenAndCloseWritingTheSettings) {
    // 320 * 200 = 64000 pixels, one more byte, then 256 palette entries of four bytes: 64000 + 1 +
    // 1024 = 65025. The first three bytes of an entry are its red, green and blue.
    ASSERT_EQ(splash.size(), 65025u);
    // "+" during the splash only ends the wait: the main loop never zooms.
    int status = Run(platform::InputScript().Key('+').Wait(100).CloseWindow());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);

    const auto& seen = machine.seen;
    ASSERT_GT(seen.size(), 66u);
    // The key ended the wait at once: the fade starts with the first tick.
    for (int step = 0; step < 65; ++step) {
        ASSERT_EQ(seen[step].mode, platform::VideoMode::Mcga320x200x256) << step;
        size_t diff = 0, firstDiff = 0;
        // The count is raised at each mismatch, but its old value is zero just once, so firstDiff
        // keeps the first position for the message.
        for (size_t k = 0; k < 64000; ++k)
            if (uint8_t(splash[k]) != seen[step].frame[k] && !diff++) firstDiff = k;
        EXPECT_EQ(diff, 0u) << step << " first " << firstDiff;
        for (int i : {0, 70, 100, 255}) {
            // Each step takes 1 off a colour part and stops at 0: a part of 20 is 15 at step 5 and
            // 0 from step 20 on. VGA parts go up to 63, so step 63 is already black and 65 ticks
            // cover the whole fade.
            auto want = [&](int k) { return std::max(0, int(uint8_t(splash[64001 + 4 * size_t(i) + size_t(k)])) - step); };
            EXPECT_TRUE(Same(seen[step].palette[i], want(0), want(1), want(2))) << step << " " << i;
        }
    }
    // Every tick of the 640x480 screen shows it finished, never the black
    // stage of its drawing.
    size_t first = FirstTickIn(platform::VideoMode::Vga640x480x16);
    EXPECT_EQ(first, 65u);
    for (size_t t = first; t < seen.size(); ++t) {
        ASSERT_EQ(seen[t].mode, platform::VideoMode::Vga640x480x16);
        EXPECT_TRUE(Same(seen[t].palette[3], 30, 30, 30));
        EXPECT_TRUE(Same(seen[t].palette[11], 37, 37, 37));
        EXPECT_TRUE(Same(seen[t].palette[15], 63, 63, 63));
    }
    EXPECT_EQ(seen[first].frame, seen.back().frame) << "nothing changes while the user does nothing";

    std::string ini = ReadAll("zept.ini");
    ASSERT_EQ(ini.size(), 112u);
    EXPECT_EQ(ini.substr(0, 5), std::string("INIT") + '\0');
    // Byte 10 is the grid size. A plus key seen by the main loop would have zoomed, and the file
    // would no longer hold the default of 10.
    EXPECT_EQ(ini[10], 10) << "the key was passed on to the main loop";
}

TEST_F(EditorStartTest, WithoutAKeyTheSplashStaysASecond) {
    Run(platform::InputScript().Wait(200).CloseWindow());
    // 70 ticks make a second; the clock's rounding may add one.
    EXPECT_NEAR(double(FirstTickIn(platform::VideoMode::Vga640x480x16)), 70 + 65, 1);
}

// A click on the splash ends it as a key does, and the main loop never
// sees it: held over the File menu until long after the fade, it opens
// nothing.
TEST_F(EditorStartTest, AClickEndsTheSplashAndIsConsumed) {
    Run(platform::InputScript().Wait(10).Move(520, 5).Press().Wait(100).Release().Wait(100).CloseWindow());
    const size_t first = FirstTickIn(platform::VideoMode::Vga640x480x16);
    // 10 ticks before the press and 100 with the button held make 110, and the fade brings the
    // main screen to 175 instead of 135. The window closes at about 210, so some 35 ticks are left
    // in which an opened menu would show.
    EXPECT_NEAR(double(first), 110 + 65, 1) << "the splash waits for the release, not for its second";
    ASSERT_LT(first, machine.seen.size());
    EXPECT_EQ(machine.seen[first].frame, machine.seen.back().frame);
}

// A single dash counts as a file name. A double dash ends the options, so the name after it may
// begin with a dash, and with nothing after it no model is opened.
TEST(CommandLineTest, OneModelToOpen) {
    struct Case {
        std::vector<std::string> args;
        editor::CommandAction action;
        std::string model;
    } cases[] = {
        {{}, editor::CommandAction::Edit, ""},
        {{"cup.3dp"}, editor::CommandAction::Edit, "cup.3dp"},
        {{"/models/my cup.3dp"}, editor::CommandAction::Edit, "/models/my cup.3dp"},
        {{"-"}, editor::CommandAction::Edit, "-"},
        {{"--", "-cup.3dp"}, editor::CommandAction::Edit, "-cup.3dp"},
        {{"--"}, editor::CommandAction::Edit, ""},
        {{"-x"}, editor::CommandAction::Wrong, ""},
        {{"a.3dp", "b.3dp"}, editor::CommandAction::Wrong, ""},
        {{"--", "a.3dp", "b.3dp"}, editor::CommandAction::Wrong, ""},
    };
    for (const Case& c : cases) {
        const editor::CommandLine line = editor::ReadCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
        if (c.action == editor::CommandAction::Edit) {
            EXPECT_EQ(line.from, c.model);
        }
    }
}

TEST(CommandLineTest, ExportAndImportTakeTheirOptionsAndTwoFiles) {
    using editor::CommandAction;
    // Options may stand before or after the files, and M.STL shows that the extension is matched
    // in either case. A refused line reports its options as off even if they were given: --ascii
    // with an .obj file expects ascii to be false.
    struct Case {
        std::vector<std::string> args;
        CommandAction action;
        bool ascii, enabled, fit;
        std::string wrong;
    } cases[] = {
        {{"--help"}, CommandAction::Help, false, false, false, ""},
        {{"--export", "m.3dp", "m.obj"}, CommandAction::Export, false, false, false, ""},
        {{"--export", "--ascii", "m.3dp", "M.STL", "--enabled-layers"}, CommandAction::Export, true, true, false, ""},
        {{"--import", "--fit", "cup.glb", "cup.3dp"}, CommandAction::Import, false, false, true, ""},
        {{"--export", "m.3dp", "m.dxf"}, CommandAction::Wrong, false, false, false,
         "m.dxf: the name must end in .obj, .stl, .ply or .glb"},
        {{"--export", "--ascii", "m.3dp", "m.obj"}, CommandAction::Wrong, false, false, false,
         "--ascii is for STL files only"},
        {{"--import", "--ascii", "a.stl", "a.3dp"}, CommandAction::Wrong, false, false, false,
         "unknown option --ascii for --import (see zept --help)"},
        {{"--import", "a.stl"}, CommandAction::Wrong, false, false, false,
         "--import needs two files: what to read and what to write (see zept --help)"},
        {{"--help", "me"}, CommandAction::Wrong, false, false, false, "--help takes no further arguments"},
        {{"--import", "--fit", "--keep-units", "a.stl", "a.3dp"}, CommandAction::Wrong, false, false, false,
         "--fit and --keep-units exclude each other"},
        {{"--import", "--allow-loss", "a.stl", "a.3dp"}, CommandAction::Wrong, false, false, false,
         "--allow-loss goes with --keep-units"},
    };
    for (const Case& c : cases) {
        const editor::CommandLine line = editor::ReadCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(line.asciiStl, c.ascii) << testing::PrintToString(c.args);
        EXPECT_EQ(line.enabledLayersOnly, c.enabled) << testing::PrintToString(c.args);
        EXPECT_EQ(line.fitToGrid, c.fit) << testing::PrintToString(c.args);
        if (c.action == CommandAction::Wrong) {
            EXPECT_EQ(line.wrong, c.wrong);
        }
    }
}

// Back from the preview the session goes on: no splash, and the very
// first tick shows the finished main screen with the model.
TEST_F(EditorStartTest, BackFromThePreviewTheMainScreenComesAtOnce) {
    ASSERT_TRUE(zept_test::WriteGobletFile("ZEPTVIEW.TMP"));
    // The file is built by position: INIT in bytes 0 to 3, the mark for a return from the preview
    // in 4, the grid size in 10, the view in 11, the model name padded to 12 bytes from 96, 112
    // bytes in all. Zero bytes are added as characters or by count, because a string literal
    // converted to std::string would end at the first one.
    std::string ini = std::string("INIT") + '\1' + "111" + std::string(2, '\0') + char(10) + char(1);
    ini += std::string(4 + 80, '\0');
    ini += "GOBLET.3DP  ";
    ini += {char(1), 0, char(1), 0};
    std::ofstream("zept.ini", std::ios::binary) << ini;
    editor::Editor ed(machine);
    machine.SetGraceTicks(100);
    machine.Play(platform::InputScript().Wait(20));
    // With no model named, the faces come from ZEPTVIEW.TMP and the name from the settings,
    // without its padding.
    editor::StartUp(ed, "");
    EXPECT_EQ(ed.model.FaceCount, zept_test::kGobletFaces);
    EXPECT_EQ(ed.file.ModelFileName, "GOBLET.3DP");
    EXPECT_EQ(ReadAll("zept.ini")[4], '\0') << "the mark is cleared";
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Vga640x480x16);
    EXPECT_TRUE(machine.seen.empty()) << "no tick passed before the main screen";
    machine.Tick();
    ASSERT_EQ(machine.seen.size(), 1u);
    EXPECT_TRUE(Same(machine.seen[0].palette[3], 30, 30, 30));
    EXPECT_TRUE(Same(machine.seen[0].palette[11], 37, 37, 37));
}

// `zept FILE`: the model is loaded as Load leaves it, named, unmodified,
// and its folder is where the file dialogs and Save go.
TEST_F(EditorStartTest, AModelNamedAtStartOpensAsLoadLeavesIt) {
    fs::create_directories("models/cups");
    ASSERT_TRUE(zept_test::WriteGobletFile("models/cups/GOBLET.3DP"));
    editor::Editor ed(machine);
    machine.SetGraceTicks(100);
    machine.Play(platform::InputScript().Key(' ').Wait(80));
    // There is no folder called none, so the path has to be reduced to models/cups before it is
    // used; a system that looks up each folder in turn would not find the file.
    editor::StartUp(ed, "models/none/../cups/GOBLET.3DP");
    EXPECT_EQ(ed.model.FaceCount, zept_test::kGobletFaces);
    EXPECT_EQ(ed.file.ModelFileName, "GOBLET.3DP");
    // -1 stands for no changes and 1 for unsaved ones.
    EXPECT_EQ(ed.model.ModelModified, -1);
    // Hides the fixture's temporary folder of the same name for the rest of the test. The editor
    // keeps DOS style paths, so the native path is converted before the comparison.
    const std::string folder = platform::NativeToDos((fs::current_path() / "models" / "cups").string());
    EXPECT_EQ(editor::FolderPath(ed.folders.ModelDrive, ed.folders.ModelFolder), folder);
    EXPECT_EQ(editor::FolderPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder), folder);
    EXPECT_EQ(editor::TitleText(ed), std::string(" GOBLET.3DP (192) - ZEPT Designer v") + editor::kVersion);
    machine.Play(platform::InputScript().Wait(20));
    for (int pass = 0; pass < 10; ++pass) {
        editor::MainLoopPass(ed);
        machine.Tick();
    }
    EXPECT_TRUE(ScreenMatchesGolden(machine, "start_up_with_model"));
}

// A model that cannot be opened is said in a box on the main screen, and
// the editor starts with an empty, untitled model; the file dialogs start
// in the folder of the file named, as for one that opens, while there is
// such a folder.
TEST_F(EditorStartTest, AModelThatCannotBeOpenedAtStartIsSaidInABox) {
    fs::create_directory("folder.3dp");
    fs::create_directories("models/bad");
    zept_test::WriteAll("DAMAGED.3DP", "3DPKX and then nothing of a model");
    zept_test::WriteAll("models/bad/DAMAGED.3DP", "3DPKX and then nothing of a model");
    // The starting folder is also the fallback when the folder named does not exist, as with
    // models/none.
    const std::string here = editor::GetDefaultPath();
    const std::string bad = platform::NativeToDos((fs::current_path() / "models" / "bad").string());
    const struct {
        const char* path;
        std::string folder;
    } cases[] = {{"DAMAGED.3DP", here},           {"MISSING.3DP", here},
                 {"folder.3dp", here},            {"models/bad/DAMAGED.3DP", bad},
                 {"models/bad/MISSING.3DP", bad}, {"models/none/MISSING.3DP", here}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingMachine m;
        editor::Editor ed(m);
        m.SetGraceTicks(100);
        m.Play(platform::InputScript().Key(' ').Wait(80));
        // Nobody answers the box: the script runs out while it waits.
        EXPECT_THROW(editor::StartUp(ed, c.path), platform::ScriptExhausted);
        EXPECT_EQ(m.Mode(), platform::VideoMode::Vga640x480x16);
        EXPECT_EQ(ed.model.FaceCount, 0);
        EXPECT_EQ(ed.file.ModelFileName, "");
        EXPECT_EQ(editor::FolderPath(ed.folders.ModelDrive, ed.folders.ModelFolder), c.folder);
        EXPECT_EQ(editor::FolderPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder), c.folder);
        if (std::string(c.path) == "DAMAGED.3DP") {
            EXPECT_TRUE(ScreenMatchesGolden(m, "start_up_damaged_model"));
        }
    }
}

TEST_F(EditorStartTest, ExitKeepsWhatTheFileHeld) {
    std::string ini = std::string("INIT") + '\0' + "213" + '\1' + '\1' + char(20) + char(2) + std::string(4, '\0');
    // 80 different bytes, from 255 down to 176, so one that is lost, moved or reset on its way
    // through the editor shows up in the final comparison.
    for (int k = 0; k < 80; ++k) ini += char(255 - k);
    ini += "CUP.3DP     ";
    ini += {char(1), 0, char(1), 0};
    std::ofstream("zept.ini", std::ios::binary) << ini;
    // The key ends the splash and 80 ticks outlast the 65 of the fade, so the request to close
    // reaches the main loop.
    EXPECT_EQ(Run(platform::InputScript().Key(' ').Wait(80).CloseWindow()), 0);
    EXPECT_EQ(ReadAll("zept.ini"), ini);
}

// Both ways out, the window's close button and the File menu's "Exit to OS",
// ask about unsaved changes: No keeps everything, Yes ends the program.
TEST_F(EditorStartTest, LeavingWithUnsavedChangesAsksFirst) {
    // Functions rather than finished scripts, because each way out is used twice and continued
    // with a different answer each time.
    const std::function<platform::InputScript()> asks[] = {
        [] { return platform::InputScript().CloseWindow(); },
        [] { return platform::InputScript().Drag(520, 5, 530, 129); },  // File, item 11
    };
    for (const auto& ask : asks) {
        // Answering Yes writes zept.ini, so each way out gets its own folder with fresh program
        // data.
        zept_test::TempFolder inner;
        inner.CopyProgramData();
        platform::HeadlessMachine m;
        editor::Editor ed(m);
        m.SetGraceTicks(100);
        m.Play(platform::InputScript().Key(' '));
        editor::StartUp(ed);
        m.SetGraceTicks(10);
        editor::AppendFace(ed, 2);
        ed.model.ModelModified = 1;
        const std::string before = ReadAll("zept.ini");
        auto passes = [&](const platform::InputScript& script) {
            m.Play(script);
            // ScriptDone adds 0 while input is left and 1 afterwards, so the loop plays the whole
            // script and stops after the third pass that finds it done. The end of the program
            // leaves the loop earlier by exception.
            for (int after = 0; after < 3; after += m.ScriptDone()) {
                editor::MainLoopPass(ed);
                m.Tick();
            }
        };

        // 27 is Escape and answers No; 13, used below, is Enter and answers Yes.
        passes(ask().Wait(3).Key(27).Wait(3));  // No
        EXPECT_EQ(m.Mode(), platform::VideoMode::Vga640x480x16);
        EXPECT_EQ(ed.model.FaceCount, 1);
        EXPECT_EQ(ed.model.ModelModified, 1);
        EXPECT_EQ(ReadAll("zept.ini"), before) << "nothing written while the program goes on";

        int status = -1;
        try {
            passes(ask().Wait(3).Key(13).Wait(3));  // Yes
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadAll("zept.ini").size(), 112u);
    }
}

// The screen records are built after the settings are read: the buttons
// must still show what the file chose.
TEST_F(EditorStartTest, SettingsChooseTheActiveViewAndDragButtons) {
    std::string ini = std::string("INIT") + '\0' + "113" + '\0' + '\0' + char(10) + char(2) + std::string(4, '\0');
    ini += std::string(80, '\0') + std::string(12, ' ') + std::string{char(1), 0, char(-1), char(-1)};
    std::ofstream("zept.ini", std::ios::binary) << ini;
    editor::Editor ed(machine);
    machine.SetGraceTicks(100);
    machine.Play(platform::InputScript().Key(' '));
    editor::StartUp(ed);
    EXPECT_EQ(ed.settings.EditView, editor::ViewDirection::Side);
    EXPECT_EQ(ed.settings.DragMode, editor::DragStyle::Point);
    // View and drag mode each have their own active button: 2 for the side view and 6 for dragging
    // points.
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(ed.IconButtons[b].active, b == 2 || b == 6 ? 1 : 0) << b;
}

TEST_F(EditorStartTest, AnExitThatCannotWriteTheSettingsSaysSoAndEnds) {
    editor::Editor ed(machine);
    machine.SetGraceTicks(100);
    machine.Play(platform::InputScript().Key(' '));
    editor::StartUp(ed);
    fs::remove("zept.ini");
    fs::create_directory("zept.ini");  // unwritable for root as well

    machine.SetGraceTicks(10);
    // The Enter three ticks after the close request dismisses the message box, and only then may
    // the program end.
    machine.Play(platform::InputScript().CloseWindow().Wait(3).Key(13).Wait(3));
    int status = -1;
    try {
        for (int pass = 0; pass < 20; ++pass) {
            editor::MainLoopPass(ed);
            machine.Tick();
        }
    } catch (const platform::ProgramEnded& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(machine.ScriptDone()) << "the program ended without waiting for the message to be read";
    bool dimmed = false;
    // A box dims the screen behind it with a pattern: on row 4 pixel 401 has turned black while
    // its neighbour 400 keeps colour 3. The mode is tested first because the index assumes rows of
    // 640 pixels.
    for (const auto& s : machine.seen)
        if (s.mode == platform::VideoMode::Vga640x480x16)
            dimmed |= s.frame[4 * 640 + 401] == 0 && s.frame[4 * 640 + 400] == 3;
    EXPECT_TRUE(dimmed) << "no message box was shown";
    ASSERT_FALSE(machine.TextLines().empty());
    // The message is also expected as text after the return to text mode, where it can still be
    // read once the box is gone.
    EXPECT_NE(machine.TextLines().back().find("could not be written to zept.ini"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("zept.ini"));
}

TEST_F(EditorStartTest, DamagedInstallsEndBeforeTheMainScreen) {
    // The settings file of the first case has the right length of 112 bytes but not the INIT at
    // its start, so length alone must not be enough. The exit status tells the two faults apart.
    struct Case {
        const char* name;
        std::function<void()> damage;
        int status;
    } cases[] = {
        {"settings without INIT", [] { std::ofstream("zept.ini") << std::string(112, 'x'); }, 101},
        {"no button images", [] { fs::remove("DATA/GRBUTTNS.DAT"); }, 100},
    };
    for (const Case& c : cases) {
        zept_test::TempFolder inner;
        inner.CopyProgramData();
        RecordingMachine m;
        c.damage();
        int status = -1;
        try {
            editor::RunEditor(m);
        } catch (const platform::ProgramEnded& e) {
            status = e.status;
        }
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(m.Mode(), platform::VideoMode::Text80x25) << c.name;
        // Goes through the whole recording and not just the final mode, so a main screen that
        // appeared for one tick would be noticed too.
        for (const auto& s : m.seen) EXPECT_NE(s.mode, platform::VideoMode::Vga640x480x16) << c.name;
    }
}

}  // namespace
