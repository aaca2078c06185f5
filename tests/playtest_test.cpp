#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/app/editor_main.h"
#include "editor/editor.h"
#include "platform/headless/headless_machine.h"
#include "temp_folder.h"
#include "toolkit/raster.h"

using namespace editor;
using platform::InputScript;

namespace {

// The editor started as a new user starts it: a program folder with its
// DATA and nothing else, worked through its own main loop.
struct FreshEditor : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed;

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZEPT_PROGRAM_DIR) / "DATA", folder.Path() / "DATA", fs::copy_options::recursive);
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
};

TEST_F(FreshEditor, TheFirstFaceAddedLiesWholeInTheMiddleOfTheView) {
    Run(InputScript().Click(20, 275).Wait(2));
    ASSERT_EQ(ed->FaceCount, 1);
    for (int c = 1; c <= 4; ++c) {
        const CornerRec& corner = ed->FaceCorners[1][size_t(c)];
        int column = (corner.x + ed->ColumnOffset) * ed->GridSize + ed->EditViewLeft;
        int row = (corner.y + ed->RowOffset) * ed->GridSize + ed->EditViewTop;
        EXPECT_GT(column, ed->EditViewLeft + ed->EditViewWidth / 4) << "corner " << c;
        EXPECT_LT(column, ed->EditViewLeft + ed->EditViewWidth * 3 / 4) << "corner " << c;
        EXPECT_GT(row, ed->EditViewTop + ed->EditViewHeight / 4) << "corner " << c;
        EXPECT_LT(row, ed->EditViewTop + ed->EditViewHeight * 3 / 4) << "corner " << c;
        EXPECT_EQ(toolkit::GetPixel(*ed, column - 1, row - 1), 13) << "corner box " << c;
    }
}

}  // namespace
