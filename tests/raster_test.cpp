/*
 * Draws toolkit boxes on a headless 640x480 screen and reads single pixels back to check where the
 * caption and the edges land.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/raster.h"

namespace {

// The machine is declared first because the toolkit is built on it.
struct RasterTest : ::testing::Test {
    platform::HeadlessMachine machine;
    toolkit::Toolkit tk{machine};
    void SetUp() override {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(tk);
    }
    int Px(int x, int y) { return toolkit::GetPixel(tk, x, y); }
};

TEST_F(RasterTest, CaptionOkLandsWhereTheExampleSays) {
    toolkit::DrawCaptionBox(tk, 462, 2, 15, 53, 3, 1, -1, "Ok", 0, 0, 0);
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int y = 463; y < 477; ++y)
        for (int x = 3; x < 55; ++x)
            if (Px(x, y) == 0) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
    // The box spans columns 2 to 55 and rows 462 to 477, so these limits centre a 16 by 8 caption,
    // with 19 columns and 4 rows on either side.
    EXPECT_GE(minX, 21);
    EXPECT_LE(maxX, 36);
    EXPECT_GE(minY, 466);
    EXPECT_LE(maxY, 473);
}

TEST_F(RasterTest, BevelEdgesRaisedAndPressed) {
    toolkit::DrawBevelBox(tk, 10, 10, 20, 30, 3, 1, -1);
    EXPECT_EQ(Px(10, 10), 11);
    EXPECT_EQ(Px(40, 30), 8);
    // Drawn over the raised box, so light and dark edges must swap in place.
    toolkit::DrawBevelBox(tk, 10, 10, 20, 30, 3, 0, -1);
    EXPECT_EQ(Px(10, 15), 8);
    EXPECT_EQ(Px(40, 15), 11);
    EXPECT_EQ(Px(20, 30), 11);
}

}  // namespace
