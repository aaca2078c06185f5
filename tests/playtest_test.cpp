#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "editor/app/editor_main.h"
#include "editor/commands/file_commands.h"
#include "editor/commands/hand_off.h"
#include "editor/editor.h"
#include "editor/exchange/model_export.h"
#include "editor/model/model_data.h"
#include "editor/views/side_panels.h"
#include "mesh_check.h"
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

    // The screen point of grid point (h, v) of the editing view.
    int Column(int h) const { return (h + ed->settings.ColumnOffset) * ed->settings.GridSize + ed->view.EditViewLeft; }
    int Row(int v) const { return (v + ed->settings.RowOffset) * ed->settings.GridSize + ed->view.EditViewTop; }
    InputScript& ClickIcon(InputScript& s, int b) const {
        const toolkit::IconButtonRec& r = ed->IconButtons[b];
        return s.Click(r.left + r.width / 2, r.top + r.height / 2).Wait(2);
    }
};

TEST_F(FreshEditor, TheFirstFaceAddedLiesWholeInTheMiddleOfTheView) {
    Run(InputScript().Click(20, 275).Wait(2));
    ASSERT_EQ(ed->model.FaceCount, 1);
    for (int c = 1; c <= 4; ++c) {
        const CornerRec& corner = ed->model.FaceCorners[1][c];
        int column = (corner.x + ed->settings.ColumnOffset) * ed->settings.GridSize + ed->view.EditViewLeft;
        int row = (corner.y + ed->settings.RowOffset) * ed->settings.GridSize + ed->view.EditViewTop;
        EXPECT_GT(column, ed->view.EditViewLeft + ed->view.EditViewWidth / 4) << "corner " << c;
        EXPECT_LT(column, ed->view.EditViewLeft + ed->view.EditViewWidth * 3 / 4) << "corner " << c;
        EXPECT_GT(row, ed->view.EditViewTop + ed->view.EditViewHeight / 4) << "corner " << c;
        EXPECT_LT(row, ed->view.EditViewTop + ed->view.EditViewHeight * 3 / 4) << "corner " << c;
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
    ed->file.ModelFileName = "a long name model.3dp";
    ed->folders.ModelFolder = ed->folders.CurrentFolder + "\\My Models";
    LayerLabel(*ed, 1).Set(std::string(1, char(201)) + " Wheels");
    EXPECT_THROW(RenderHandOff(*ed), platform::ProgramEnded);

    std::fstream ini("zept.ini", std::ios::binary | std::ios::in | std::ios::out);
    ini.seekp(4);
    ini.put(1);  // the launcher's mark
    ini.close();
    platform::HeadlessMachine next;
    Editor back{next};
    StartUp(back);
    ASSERT_EQ(back.model.FaceCount, 1);
    EXPECT_EQ(back.model.ModelModified, 1);
    EXPECT_EQ(LayerLabel(back, 1).Trimmed(), std::string(1, char(201)) + " Wheels");

    SaveModel(back);
    EXPECT_TRUE(fs::exists(folder.Path() / "My Models" / "a long name model.3dp"));
    EXPECT_FALSE(fs::exists(folder.Path() / "a long name model.3dp"));
    EXPECT_EQ(back.model.ModelModified, -1);
}

// The manual's worked spin, step by step as it reads: a cone drawn as two
// line faces right of the vertical axis in the front view, spun in the top
// view, is a closed solid facing outward once exported.
TEST_F(FreshEditor, TheManualsSpinExampleExportsAClosedSolid) {
    InputScript s;
    ClickIcon(s, 1);  // front view
    ClickIcon(s, 4);  // drag mode 1
    // Add Face, then each corner of the new square onto its point: the top
    // two onto the first point, the bottom two onto the second.
    const std::array<int, 2> pieces[][2] = {{{0, -4}, {3, 4}}, {{3, 4}, {0, 4}}};
    const std::array<int, 2> square[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& piece : pieces) {
        s.Click(20, 275).Wait(2);
        for (int k = 0; k < 4; ++k) {
            const std::array<int, 2>& to = piece[k / 2];
            s.Drag(Column(square[k][0]), Row(square[k][1]), Column(to[0]), Row(to[1])).Wait(2);
        }
    }
    // Both pieces in one band.
    s.Drag(Column(-2), Row(-6), Column(5), Row(6)).Wait(2);
    ClickIcon(s, 3);  // top view
    s.Click(46, 246).Wait(2).Click(20, 275).Wait(5);
    s.Click(436, 228 + 7).Wait(2).Keys("\b\b").Keys("45").Key(13).Wait(5).Click(356, 274).Wait(5);
    Run(s);

    ASSERT_EQ(ed->settings.EditView, ViewDirection::Top);
    EXPECT_EQ(ed->TextFields[5].text.Trimmed(), "8");
    ASSERT_EQ(ed->model.FaceCount, 16) << "eight triangles round the side, eight in the base";
    const std::string stl = (folder.Path() / "CONE.STL").string();
    std::string message;
    ASSERT_TRUE(ExportModelFile(*ed, stl, {}, message)) << message;
    const zept_test::CheckedMesh mesh = zept_test::ReadBinaryStl(stl);
    ASSERT_EQ(mesh.problem, "");
    EXPECT_EQ(zept_test::ClosedProblem(mesh), "");
    EXPECT_GT(zept_test::SignedVolume(mesh), 0.0);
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
    DrawSidePanel(*ed, false);
    ASSERT_NE(layerList(), fresh);

    NewModel(*ed);
    for (int r = 0; r < kLayers; ++r) {
        EXPECT_EQ(LayerLabel(*ed, r), DefaultLayerLabel(r)) << "layer " << r;
        EXPECT_EQ(ed->model.LayerEnabled[r], 1) << "layer " << r;
    }
    EXPECT_EQ(layerList(), fresh);
}

}  // namespace
