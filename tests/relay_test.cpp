// The three programs relay on headless machines, chained through their
// entry functions as a machine without processes runs them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "editor/app/editor_main.h"
#include "editor/edit/history.h"
#include "launcher/zeptview.h"
#include "platform/headless/headless_machine.h"
#include "renderer/zeptfx.h"
#include "file_bytes.h"
#include "play_passes.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

using zept_test::ReadAll;

// A model in the editor's text form: two faces on layers 2 and 15.
std::string TextModel() {
    const int numbers[] = {2,  2, 1, 2, 3, 4, 5, 6, -7, -8, -9, 10, 11, 12,
                           15, -32768, 32767, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    std::string text;
    for (int n : numbers) text += (n < 0 ? "-" : " ") + std::to_string(std::abs(n)) + " \r\n";
    return text;
}

std::string Settings(int flag, const std::string& name) {
    std::string s = std::string("INIT") + char(flag) + "111" + std::string(2, '\0') + char(10) + char(1);
    s += std::string(4 + 80, '\0');
    s += (name + std::string(12, ' ')).substr(0, 12);
    s += std::string("\x01\x00\xFF\xFF", 4);
    return s;
}

// The launcher's child is the renderer, run here; it sees Escape at once.
struct LauncherMachine : platform::HeadlessMachine {
    int rendererStatus = -1;
    int RunChild(const std::string& path, int& errorNumber) override {
        HeadlessMachine::RunChild(path, errorNumber);
        platform::HeadlessMachine screen;
        screen.Play(platform::InputScript().Wait(3).Key(27));
        rendererStatus = renderer::RunRenderer(screen);
        return rendererStatus;
    }
};

struct RelayTest : ::testing::Test {
    zept_test::TempFolder folder;
    void SetUp() override {
        folder.CopyProgramData();
        std::ofstream("zeptview") << "";
        ::chmod("zeptview", 0755);
    }
    std::string Here(const char* name) const { return (folder.Path() / name).string(); }
    static int RunEditor(platform::HeadlessMachine& m, const platform::InputScript& script) {
        m.SetGraceTicks(10);
        m.Play(script);
        try {
            editor::RunEditor(m);
        } catch (const platform::ProgramEnded& e) {
            return e.status;
        }
    }
};

TEST_F(RelayTest, EditorLauncherRendererAndBackKeepTheModel) {
    std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << TextModel();
    std::ofstream("zept.ini", std::ios::binary) << Settings(1, "VASE.3DP");

    // The editor comes back from a preview and hands the model over again
    // with the Render menu's item.
    platform::HeadlessMachine first;
    platform::InputScript choosePreview;
    choosePreview.Key(' ').Wait(100).Move(554, 6).Press().Wait(3).Move(570, 20).Wait(3).Release().Wait();
    EXPECT_EQ(RunEditor(first, choosePreview), 0);
    EXPECT_EQ(first.Execs(), std::vector<std::string>{Here("zeptview")});
    ASSERT_FALSE(first.TextLines().empty());
    EXPECT_EQ(first.TextLines().back(), "Please wait...");
    EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), TextModel()) << "the model came back and went out unchanged";
    EXPECT_EQ(ReadAll("zept.ini"), Settings(0, "VASE.3DP"));

    LauncherMachine launcherMachine;
    EXPECT_THROW(launcher::RunLauncher(launcherMachine), platform::ProgramEnded);
    EXPECT_EQ(launcherMachine.rendererStatus, 0);
    EXPECT_EQ(launcherMachine.Children(), std::vector<std::string>{Here("zeptfx")});
    EXPECT_EQ(launcherMachine.Execs(), std::vector<std::string>{Here("zept")});
    EXPECT_EQ(ReadAll("zept.ini"), Settings(1, "VASE.3DP"));

    // The editor starts again, takes the model back and is closed: the
    // model counts as saved, so nothing is asked.
    platform::HeadlessMachine second;
    EXPECT_EQ(RunEditor(second, platform::InputScript().Key(' ').Wait(100).CloseWindow()), 0);
    EXPECT_EQ(ReadAll("zept.ini"), Settings(0, "VASE.3DP"));
    EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), TextModel());
}

// What happens to the files between the editor giving way and coming back.
struct HistoryRelayCase {
    const char* name;
    void (*meanwhile)();
    bool kept;
};

struct HistoryRelayTest : RelayTest, ::testing::WithParamInterface<HistoryRelayCase> {};

TEST_P(HistoryRelayTest, TheHistoryComesBackWithItsModelOnly) {
    std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << TextModel();
    std::ofstream("zept.ini", std::ios::binary) << Settings(1, "VASE.3DP");
    const platform::InputScript splash = platform::InputScript().Key(' ').Wait(100);

    // Add Face, then Render > Preview In Real-time.
    platform::HeadlessMachine first;
    first.SetGraceTicks(200);
    first.Play(splash);
    auto ed = std::make_unique<editor::Editor>(first);
    editor::StartUp(*ed);
    platform::InputScript work;
    work.Click(18, 275).Wait(3).Move(554, 6).Press().Wait(3).Move(570, 20).Wait(3).Release().Wait();
    EXPECT_THROW(zept_test::PlayPasses(first, work, 5, [&] { editor::MainLoopPass(*ed); }), platform::ProgramEnded);
    ASSERT_EQ(ed->model.FaceCount, 3);
    ASSERT_TRUE(fs::exists("ZEPTVIEW.HIS"));

    LauncherMachine launcherMachine;
    EXPECT_THROW(launcher::RunLauncher(launcherMachine), platform::ProgramEnded);
    GetParam().meanwhile();

    // No box is shown on the way back, whatever became of the history.
    platform::HeadlessMachine second;
    second.SetGraceTicks(200);
    second.Play(splash);
    ed = std::make_unique<editor::Editor>(second);
    ASSERT_NO_THROW(editor::StartUp(*ed));
    EXPECT_FALSE(fs::exists("ZEPTVIEW.HIS"));
    if (!GetParam().kept) {
        EXPECT_EQ(editor::UndoName(*ed), "");
        return;
    }
    EXPECT_EQ(editor::UndoName(*ed), "Add Face");
    EXPECT_EQ(ed->model.ModelModified, 1);
    editor::Undo(*ed);
    EXPECT_EQ(ed->model.FaceCount, 2);
    EXPECT_EQ(ed->model.ModelModified, -1) << "back where the model was saved";
    editor::Redo(*ed);
    EXPECT_EQ(ed->model.FaceCount, 3);
}

void LeaveAlone() {}
void DamageHistory() {
    std::string bytes = ReadAll("ZEPTVIEW.HIS");
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
    std::ofstream("ZEPTVIEW.HIS", std::ios::binary) << bytes;
}
void CutHistory() {
    std::string bytes = ReadAll("ZEPTVIEW.HIS");
    std::ofstream("ZEPTVIEW.HIS", std::ios::binary) << bytes.substr(0, bytes.size() - 3);
}
// Another model came back than the one the history ends at.
void ChangeModel() {
    std::string text = ReadAll("ZEPTVIEW.TMP");
    text.replace(text.find(" 1 "), 3, " 9 ");
    std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(Relay, HistoryRelayTest,
                         ::testing::Values(HistoryRelayCase{"Kept", LeaveAlone, true},
                                           HistoryRelayCase{"Damaged", DamageHistory, false},
                                           HistoryRelayCase{"Cut", CutHistory, false},
                                           HistoryRelayCase{"OtherModel", ChangeModel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
