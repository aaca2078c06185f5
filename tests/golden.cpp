#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "golden.h"

namespace {

// RGB rows of an 8-bit RGB PNG; empty when the file is not one.
std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> rgb;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return rgb;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return {};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
        rgb.resize(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y) png_read_row(png, &rgb[size_t(y) * size_t(width) * 3], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return rgb;
}

}  // namespace

::testing::AssertionResult ScreenMatchesGolden(const platform::HeadlessMachine& m, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path screens = fs::path(ZEPT_PROGRAM_DIR).parent_path() / "screens";
    fs::create_directories(screens);
    const std::string actual = (screens / (name + ".png")).string();
    const std::string golden = std::string(ZEPT_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    if (!m.WriteScreenshot(actual)) return ::testing::AssertionFailure() << "cannot write " << actual;
    if (const char* update = std::getenv("ZEPT_UPDATE_GOLDEN"); update && std::string(update) == "1")
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);

    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> want = ReadPng(golden, w1, h1);
    const std::vector<uint8_t> got = ReadPng(actual, w2, h2);
    if (want.empty()) return ::testing::AssertionFailure() << "no golden screen " << golden;
    if (w1 != w2 || h1 != h2) return ::testing::AssertionFailure() << name << ": size differs";
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i]) {
            const size_t pixel = i / 3;
            return ::testing::AssertionFailure() << name << ": first difference at (" << pixel % size_t(w1) << ", "
                                                 << pixel / size_t(w1) << "); see " << actual;
        }
    return ::testing::AssertionSuccess();
}
