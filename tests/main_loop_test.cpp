#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/app/editor_main.h"
#include "editor/editor.h"
#include "platform/headless/headless_machine.h"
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
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZEPT_PROGRAM_DIR) / "DATA", folder.Path() / "DATA", fs::copy_options::recursive);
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
        machine.SetGraceTicks(script.Length() + extra + 50);
        machine.Play(script);
        int64_t end = machine.Ticks() + script.Length() + extra;
        while (machine.Ticks() <= end) {
            MainLoopPass(*ed);
            machine.Tick();
        }
    }
    // Grid point to pixel with the start-up offsets 21 and 20.
    static int X(int h) { return (h + 20) * 10 + 227; }
    static int Y(int v) { return (v + 21) * 10 + 15; }
};

TEST_F(StartedEditor, ShowsTheWholeScreenWithTheHandedBackModel) {
    EXPECT_EQ(ed->FaceCount, 1);
    Run(InputScript().Move(600, 300).Wait(2));
    EXPECT_TRUE(ScreenMatchesGolden(machine, "start_up_screen"));
}

TEST_F(StartedEditor, CornerDragViewButtonAndIsoTurnThroughTheMainLoop) {
    Run(InputScript().Drag(X(4), Y(3), X(6), Y(5), 4).Wait(2));
    const CornerRec& c = ed->FaceCorners[1][3];
    EXPECT_EQ(c.x, 6);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ(ed->ModelModified, 1);

    Run(InputScript().Click(281 + 12, 452 + 12).Wait(2));
    EXPECT_EQ(ed->EditView, 3);
    Run(InputScript().Drag(50, 100, 140, 100, 6).Wait(2));
    EXPECT_EQ(ed->IsoTurn, 90);
}

}  // namespace
