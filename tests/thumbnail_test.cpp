/*
 * Checks the thumbnails made from model files: a goblet must come out as a square,
 * transparent-ground PNG in shades of grey, and unusable input must be refused without touching an
 * existing output file. Tests that read or write files do so by relative names inside a temporary
 * current folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/png_file.h"
#include "renderer/thumbnail.h"
#include "file_bytes.h"
#include "goblet_model.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The folder is a member, so it is already the current one when SetUp writes the goblet, and it is
// removed after each test.
struct ThumbnailTest : ::testing::Test {
    zept_test::TempFolder folder;
    void SetUp() override { ASSERT_TRUE(zept_test::WriteGobletFile("GOBLET.3DP")); }
};

TEST_F(ThumbnailTest, TheGobletFillsASquareOfTheAskedSize) {
    for (int size : {16, 128, 256}) {
        SCOPED_TRACE(size);
        std::string report;
        ASSERT_EQ(renderer::MakeThumbnail("GOBLET.3DP", "goblet.png", size, report), 0) << report;
        int w = 0, h = 0;
        const std::vector<uint8_t> rgba = platform::ReadPngRgba("goblet.png", w, h);
        ASSERT_EQ(w, size);
        ASSERT_EQ(h, size);
        // With no pixel covered, these starting values make bottom - top + 1 negative, so the
        // height check fails too.
        int covered = 0, top = size, bottom = -1;
        std::set<int> greys;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
                if (p[3] == 0) continue;
                ++covered;
                greys.insert(p[0]);
                EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "grey only";
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_EQ(rgba[3], 0) << "the ground is transparent";
        EXPECT_GT(covered, size * size / 5);
        EXPECT_GT(bottom - top + 1, size * 8 / 10) << "the goblet, taller than wide, fills the height";
        EXPECT_GT(greys.size(), 5u) << "shaded by depth";
    }
    // The picture itself, as reviewed.
    const std::string golden = std::string(ZEPT_SOURCE_DIR) + "/tests/golden/thumbnail_goblet.png";
    // With the variable set to 1 the new picture replaces the golden one before the comparison.
    // goblet.png now holds the last size of the loop, 256, so the golden picture must have that
    // size.
    if (const char* update = std::getenv("ZEPT_UPDATE_GOLDEN"); update && std::string(update) == "1")
        fs::copy_file("goblet.png", golden, fs::copy_options::overwrite_existing);
    int w = 0, h = 0, gw = 0, gh = 0;
    EXPECT_EQ(platform::ReadPngRgba("goblet.png", w, h), platform::ReadPngRgba(golden, gw, gh)) << golden;
}

// A hostile or useless file gives no thumbnail and leaves what the output
// file held.
TEST_F(ThumbnailTest, NoThumbnailForWhatIsNoDrawableModel) {
    const std::string goblet = zept_test::ReadAll("GOBLET.3DP");
    fs::create_directory("folder.3dp");
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut short", goblet.substr(0, goblet.size() - 10)},
        {"words", "a goblet, honestly\r\n"},
        {"version 2", "3DP_2" + goblet.substr(5)},
        {"count beyond the faces", " 3 \r\n 1 \r\n 5 \r\n"},
        {"no faces", " 0 \r\n"},
        {"all corners in one point", " 1 \r\n 0 \r\n" + std::string(12 * 5, ' ')},
    };
    // The output is filled afresh before each attempt, so finding "earlier" afterwards shows that
    // this very call wrote nothing. Searching with rfind from position 0 tests for a prefix.
    auto refused = [](const std::string& in) {
        zept_test::WriteAll("out.png", "earlier");
        std::string report;
        EXPECT_EQ(renderer::MakeThumbnail(in, "out.png", 128, report), 1);
        EXPECT_EQ(report.rfind("zeptfx: ", 0), 0u) << report;
        EXPECT_EQ(zept_test::ReadAll("out.png"), "earlier");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zept_test::WriteAll("model.3dp", c.bytes);
        refused("model.3dp");
    }
    refused("missing.3dp");
    refused("folder.3dp");
}

// The size arrives as text: zero, a negative number, trailing letters, an empty string and 99999
// each end with 1.
TEST(ThumbnailCommandTest, TheSizeIsAWholeNumberOfPixels) {
    for (const char* size : {"0", "-5", "12px", "", "99999"})
        EXPECT_EQ(renderer::RunThumbnailCommand("none.3dp", "out.png", size), 1) << size;
}

}  // namespace
