#include "editor/app/splash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/headless/headless_machine.h"
#include "temp_folder.h"

namespace {

using editor::kSplashPaletteOffset;
using editor::kSplashPixels;

// A picture whose pixel k is k mod 251 and whose palette entry i is
// (i mod 64, 63 - i mod 64, 200): the blue is out of range.
std::string SplashBytes() {
    std::string f(editor::kSplashFileLength, '\0');
    for (size_t k = 0; k < kSplashPixels; ++k) f[k] = char(k % 251);
    for (size_t i = 0; i < 256; ++i) {
        f[kSplashPaletteOffset + 4 * i] = char(i % 64);
        f[kSplashPaletteOffset + 4 * i + 1] = char(63 - i % 64);
        f[kSplashPaletteOffset + 4 * i + 2] = char(200);
    }
    return f;
}

// A damaged or strange splash file shows what it holds, the rest black,
// and never hangs the start.
TEST(Splash, ShowsWhatTheFileHoldsAndLeavesTheRestBlack) {
    zept_test::TempFolder folder;
    const std::string whole = SplashBytes();
    ASSERT_EQ(::mkfifo("pipe.scr", 0644), 0);
    struct Case {
        const char* name;
        std::string path;
        size_t bytes;  // how much of the sample the file holds
    } cases[] = {
        {"whole", "splash.scr", whole.size()},
        {"cut in the picture", "splash.scr", 1000},
        {"cut in entry 10", "splash.scr", kSplashPaletteOffset + 4 * 10 + 2},
        {"missing", "none.scr", 0},
        {"a pipe", "pipe.scr", 0},
        {"a folder", ".", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == "splash.scr") std::ofstream(c.path, std::ios::binary) << whole.substr(0, c.bytes);
        platform::HeadlessMachine machine;
        editor::Editor ed(machine);
        machine.SetVideoMode(platform::VideoMode::Mcga320x200x256);
        for (int i = 0; i < 256; ++i) machine.SetPalette(i, 9, 9, 9);
        editor::ShowSplash(ed, c.path);

        size_t pixels = std::min(c.bytes, kSplashPixels), shown = 0;
        for (size_t k = 0; k < kSplashPixels; ++k)
            shown += machine.Frame()[k] == (k < pixels ? uint8_t(k % 251) : 0);
        EXPECT_EQ(shown, kSplashPixels);
        for (size_t i = 0; i < 256; ++i) {
            bool held = kSplashPaletteOffset + 4 * i + 3 <= c.bytes;
            platform::Rgb6 p = machine.Palette(int(i)), kept = ed.startUp.SplashPalette[i];
            int r = held ? int(i % 64) : 0, g = held ? int(63 - i % 64) : 0, b = held ? 63 : 0;
            EXPECT_TRUE(p.r == r && p.g == g && p.b == b) << "colour " << i;
            EXPECT_TRUE(kept.r == r && kept.g == g && kept.b == b) << "kept " << i;
        }
    }
}

}  // namespace
