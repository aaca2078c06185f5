#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "editor/app/editor_main.h"
#include "editor/editor.h"
#include "editor/model/file_commands.h"
#include "editor/model/hand_off.h"
#include "editor/model/model_data.h"
#include "editor/views/side_panels.h"
#include "platform/headless/headless_machine.h"
#include "play_passes.h"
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
        folder.CopyProgramData();
        ed = std::make_unique<Editor>(machine);
        StartUp(*ed);
    }

    void Run(const InputScript& script, int extra = 3) {
        zept_test::PlayPasses(machine, script, extra, [&] { MainLoopPass(*ed); });
    }
};

TEST_F(FreshEditor, TheFirstFaceAddedLiesWholeInTheMiddleOfTheView) {
    Run(InputScript().Click(20, 275).Wait(2));
    ASSERT_EQ(ed->FaceCount, 1);
    for (int c = 1; c <= 4; ++c) {
        const CornerRec& corner = ed->FaceCorners[1][c];
        int column = (corner.x + ed->ColumnOffset) * ed->GridSize + ed->EditViewLeft;
        int row = (corner.y + ed->RowOffset) * ed->GridSize + ed->EditViewTop;
        EXPECT_GT(column, ed->EditViewLeft + ed->EditViewWidth / 4) << "corner " << c;
        EXPECT_LT(column, ed->EditViewLeft + ed->EditViewWidth * 3 / 4) << "corner " << c;
        EXPECT_GT(row, ed->EditViewTop + ed->EditViewHeight / 4) << "corner " << c;
        EXPECT_LT(row, ed->EditViewTop + ed->EditViewHeight * 3 / 4) << "corner " << c;
        EXPECT_EQ(toolkit::GetPixel(*ed, column - 1, row - 1), 13) << "corner box " << c;
    }
}

// A model from a folder of its own, with a long name, a renamed layer and
// unsaved changes, goes to the preview and comes back as it went: Save
// writes its own file, and Exit still asks about the changes.
TEST_F(FreshEditor, AModelBackFromThePreviewIsStillItsOwnFileWithItsChanges) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.Path() / "My Models");
    std::ofstream("zeptview") << "#!/bin/sh\n";
    fs::permissions("zeptview", fs::perms::owner_all);
    Run(InputScript().Click(20, 275).Wait(2));
    ed->ModelFileName = "a long name model.3dp";
    ed->ModelFolder = ed->CurrentFolder + "\\My Models";
    LayerLabel(*ed, 1).Set(std::string(1, char(201)) + " Wheels");
    EXPECT_THROW(RenderHandOff(*ed), platform::ProgramEnded);

    std::fstream ini("zept.ini", std::ios::binary | std::ios::in | std::ios::out);
    ini.seekp(4);
    ini.put(1);  // the launcher's mark
    ini.close();
    platform::HeadlessMachine next;
    Editor back{next};
    StartUp(back);
    ASSERT_EQ(back.FaceCount, 1);
    EXPECT_EQ(back.ModelModified, 1);
    EXPECT_EQ(LayerLabel(back, 1).Trimmed(), std::string(1, char(201)) + " Wheels");

    SaveModel(back);
    EXPECT_TRUE(fs::exists(folder.Path() / "My Models" / "a long name model.3dp"));
    EXPECT_FALSE(fs::exists(folder.Path() / "a long name model.3dp"));
    EXPECT_EQ(back.ModelModified, -1);
}

// New Model starts with the default layers, also on the layer page shown.
TEST_F(FreshEditor, ANewModelHasTheDefaultLayers) {
    Run(InputScript().Click(77, 246).Wait(2));  // the Lyr tab
    auto layerList = [&] {
        std::vector<uint8_t> pixels;
        for (int y = 278; y <= 402; ++y)
            for (int x = 2; x <= 206; ++x) pixels.push_back(uint8_t(toolkit::GetPixel(*ed, x, y)));
        return pixels;
    };
    const std::vector<uint8_t> fresh = layerList();
    LayerLabel(*ed, 3).Set("  Wheels");
    ToggleLayerEnabled(*ed, 0);
    DrawSidePanel(*ed, 1);
    ASSERT_NE(layerList(), fresh);

    NewModel(*ed);
    for (int r = 0; r < kLayers; ++r) {
        EXPECT_EQ(LayerLabel(*ed, r), DefaultLayerLabel(r)) << "layer " << r;
        EXPECT_EQ(ed->LayerEnabled[r], 1) << "layer " << r;
    }
    EXPECT_EQ(layerList(), fresh);
}

}  // namespace
