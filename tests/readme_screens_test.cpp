// The pictures of the README, made on the headless machine and shown at the
// window's shape (320x200 at 4:3): <build>/screens/readme-*.png. They are
// copied into docs/ by hand after looking at them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "editor/app/editor_main.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_file.h"
#include "platform/window_geometry.h"
#include "renderer/zeptfx.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Keeps the screen as the window would show it at a whole factor, on the
// tick asked for.
struct Photographer : platform::HeadlessMachine {
    int64_t atTick = 0;
    int scale = 1;
    std::vector<uint8_t> photo;
    int width = 0, height = 0;
    void Tick() override {
        HeadlessMachine::Tick();
        if (Ticks() != atTick) return;
        std::vector<uint8_t> rgb = video_.Compose(false);
        platform::Extent display = platform::DisplayExtent(video_.width, video_.height);
        width = display.width * scale;
        height = display.height * scale;
        platform::Box box{0, 0, width, height};
        photo.resize(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int fx = 0, fy = 0;
                platform::OutputToFrame(box, video_.width, video_.height, x, y, fx, fy);
                std::copy_n(&rgb[(size_t(fy) * size_t(video_.width) + size_t(fx)) * 3], 3,
                            &photo[(size_t(y) * size_t(width) + size_t(x)) * 3]);
            }
    }
};

// A vase turned from a profile of (radius, height) points: a lathe's work.
std::string VaseModel(double size) {
    const int profile[][2] = {{7, -18}, {13, -15}, {15, -8}, {12, -1}, {7, 4}, {6, 10}, {9, 15}, {11, 18}};
    const int steps = 16, rings = int(std::size(profile));
    std::string text = " " + std::to_string((rings - 1) * steps) + " \r\n";
    auto number = [&](long v) { text += (v < 0 ? "-" : " ") + std::to_string(std::labs(v)) + " \r\n"; };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < steps; ++s) {
            number((r + s) % 16);
            const double a[] = {2 * M_PI * s / steps, 2 * M_PI * (s + 1) / steps};
            const int corners[4][2] = {{r, 0}, {r, 1}, {r + 1, 1}, {r + 1, 0}};
            for (const auto& c : corners) {
                number(std::lround(size * profile[c[0]][0] * std::cos(a[c[1]])));
                number(std::lround(-size * profile[c[0]][1]));  // the screen's y grows downwards
                number(std::lround(size * profile[c[0]][0] * std::sin(a[c[1]])));
            }
        }
    return text;
}

size_t LitPixels(const std::vector<uint8_t>& rgb) {
    size_t lit = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) lit += rgb[i] != 0;
    return lit;
}

bool Keep(const Photographer& machine, const std::string& name) {
    const fs::path screens = fs::path(ZEPT_PROGRAM_DIR).parent_path() / "screens";
    fs::create_directories(screens);
    return platform::WritePng((screens / name).string(), machine.width, machine.height, machine.photo);
}

TEST(ReadmeScreens, PreviewOfATurnedVase) {
    zept_test::TempFolder folder;
    std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << VaseModel(1.0);
    Photographer machine;
    machine.atTick = 30;
    machine.scale = 2;
    machine.Play(platform::InputScript().Keys("zzzzz").Wait(40).Key(27));
    ASSERT_EQ(renderer::RunRenderer(machine), 0);
    ASSERT_EQ(machine.width, 640);
    ASSERT_EQ(machine.height, 480);
    EXPECT_GT(LitPixels(machine.photo), machine.photo.size() / 3 / 20);  // the model fills a good part
    EXPECT_TRUE(Keep(machine, "readme-preview.png"));
}

// The editor resumes from a hand-off of the same vase, as after a preview.
TEST(ReadmeScreens, EditorWithTheVase) {
    zept_test::TempFolder folder;
    folder.CopyProgramData();
    std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << VaseModel(0.5);
    // "INIT", a waiting model, the start values, the name VASE.3DP, the
    // isometric view shown and turning.
    std::string settings = std::string("INIT\x01") + "111" + std::string(2, '\0') + char(10) + char(1);
    settings += std::string(4 + 80, '\0') + "VASE.3DP    " + std::string("\x01\x00\x01\x00", 4);
    ASSERT_EQ(settings.size(), 112u);
    std::ofstream("zept.ini", std::ios::binary) << settings;

    Photographer machine;
    machine.atTick = 260;
    // Home centres the editing view on the origin.
    machine.Play(platform::InputScript().Wait(200).ExtendedKey(71).Wait(70).CloseWindow());
    try {
        editor::RunEditor(machine);
        FAIL() << "the editor did not end";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(e.status, 0);
    }
    ASSERT_EQ(machine.width, 640);
    ASSERT_EQ(machine.height, 480);
    EXPECT_TRUE(Keep(machine, "readme-editor.png"));
}

}  // namespace
