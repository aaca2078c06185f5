/*
 * Saves the machine's screen as a PNG, copies it over the golden when asked to, then reads both
 * files back and compares them byte by byte. The stored picture and the new one so pass through
 * the same reader.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "golden.h"
#include "platform/png_file.h"

::testing::AssertionResult ScreenMatchesGolden(const platform::HeadlessMachine& m, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path screens = fs::path(ZEPT_PROGRAM_DIR).parent_path() / "screens";
    fs::create_directories(screens);
    const std::string actual = (screens / (name + ".png")).string();
    const std::string golden = std::string(ZEPT_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    if (!m.WriteScreenshot(actual)) return ::testing::AssertionFailure() << "cannot write " << actual;
    // The copy comes before the comparison, so an updating run compares the screen with itself.
    if (const char* update = std::getenv("ZEPT_UPDATE_GOLDEN"); update && std::string(update) == "1")
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);

    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> want = platform::ReadPng(golden, w1, h1);
    const std::vector<uint8_t> got = platform::ReadPng(actual, w2, h2);
    if (want.empty()) return ::testing::AssertionFailure() << "no golden screen " << golden;
    if (w1 != w2 || h1 != h2) return ::testing::AssertionFailure() << name << ": size differs";
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i]) {
            // Three bytes make a pixel: on a screen 640 wide, byte 1925 is pixel 641, reported as
            // (1, 1).
            const size_t pixel = i / 3;
            return ::testing::AssertionFailure() << name << ": first difference at (" << pixel % size_t(w1) << ", "
                                                 << pixel / size_t(w1) << "); see " << actual;
        }
    return ::testing::AssertionSuccess();
}
