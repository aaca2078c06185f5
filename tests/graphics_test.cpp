// Text, boxes, styled lines, saved rectangles and the pointer as the
// screen shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "golden.h"
#include "test_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace {

// The value ends in a slash, so a cursor file's name can be appended directly.
const std::string kData = std::string(ZEPT_PROGRAM_DIR) + "/DATA/";

// Each test gets a fixture of its own, so the frame, clip and pointer state one test leaves behind
// cannot reach the next. SetUp sets the video mode before the toolkit prepares its tables and
// palette.
struct GraphicsTest : ::testing::Test {
    zept_test::TestMachine m;
    // Built on m, so it has to stay declared after it: members are constructed in the order of
    // their declaration.
    toolkit::Toolkit tk{m};
    void SetUp() override {
        m.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(tk);
        toolkit::SetPaletteEntry(tk, 3, 30, 30, 30);
        toolkit::SetPaletteEntry(tk, 11, 37, 37, 37);
    }
    int Px(int x, int y) { return toolkit::GetPixel(tk, x, y); }
    // Returns a copy, one byte per pixel, row by row, so a picture taken earlier stays as it was
    // while the test draws on.
    std::vector<uint8_t> Frame() { return {m.Frame(), m.Frame() + 640 * 480}; }
};

TEST_F(GraphicsTest, OutlineFrameOnlyForColours0To15) {
    // The ends of the valid range, 0 and 15, and the values just past them, -1 and 16.
    for (int outline : {-1, 16, 0, 15}) {
        toolkit::FillRect(tk, 0, 0, 639, 479, 7);
        toolkit::DrawBevelBox(tk, 20, 20, 10, 10, 3, 1, outline);
        const int expected = outline >= 0 && outline <= 15 ? outline : 7;
        // The box covers 20 to 30 both ways, so its outline runs through 19 and 31. Without an
        // outline these points keep the background's 7.
        for (auto [x, y] : {std::pair{19, 19}, {31, 31}, {19, 25}, {25, 31}}) EXPECT_EQ(Px(x, y), expected) << outline;
        // One pixel further out is background in every case: the outline is a single pixel wide.
        EXPECT_EQ(Px(18, 18), 7);
    }
}

TEST_F(GraphicsTest, SwatchSpaceAndEmptyText) {
    toolkit::FillRect(tk, 0, 0, 639, 479, 7);
    const std::vector<uint8_t> blank = Frame();
    toolkit::DrawText(tk, "", 0, 10, 10);
    toolkit::DrawText(tk, " ", 0, 10, 10);
    EXPECT_EQ(Frame(), blank);

    // Codes from 200 up draw a swatch of colour code - 200, here 5, whatever the text colour. The
    // swatch is 6 by 7 pixels with a border of colour 0, and starts one pixel right of and below
    // the position given.
    const char swatch[] = {char(205), 'A', 0};
    toolkit::DrawText(tk, swatch, 15, 10, 10);
    for (int y = 11; y <= 17; ++y)
        for (int x = 11; x <= 16; ++x) {
            const bool edge = x == 11 || x == 16 || y == 11 || y == 17;
            EXPECT_EQ(Px(x, y), edge ? 0 : 5) << x << "," << y;
        }
    EXPECT_EQ(Px(10, 10), 7);
    EXPECT_EQ(Px(17, 18), 7);
    // The next character starts 8 pixels on.
    int leftmost = 99;
    for (int y = 11; y <= 18; ++y)
        for (int x = 17; x < 30; ++x)
            if (Px(x, y) == 15) leftmost = std::min(leftmost, x);
    // The A's cell starts at 10 + 8 = 18, and as with the swatch its first column stays empty, so
    // no text colour may appear before 19.
    EXPECT_GE(leftmost, 19);
}

TEST_F(GraphicsTest, SlantShiftsRowsByThreeThreeTwoTwoTwoOneOneZero) {
    toolkit::DrawText(tk, "M", 15, 100, 100);
    toolkit::DrawText(tk, "M", 14, 200, 100, 0.4f);
    // The shift to the right for rows 1 to 8 from the top. It equals 0.4 * (9 - row) rounded: 3.2
    // gives 3 for row 1, 1.6 gives 2 for row 5 and 0.4 gives 0 for row 8.
    const int shifts[8] = {3, 3, 2, 2, 2, 1, 1, 0};
    // Compares the two letters as shapes: a pixel of the upright M in colour 15 must have its
    // partner in colour 14, 100 rows lower and shifted, and a pixel without ink must have none.
    for (int j = 1; j <= 8; ++j)
        for (int x = 95; x < 115; ++x)
            EXPECT_EQ(Px(x, 100 + j) == 15, Px(x + shifts[j - 1], 200 + j) == 14) << "row " << j << " x " << x;
    // Drawing twice looks like drawing once.
    const std::vector<uint8_t> once = Frame();
    toolkit::DrawText(tk, "M", 14, 200, 100, 0.4f);
    EXPECT_EQ(Frame(), once);
}

// Text drawn within a clip is the same text drawn without one, cut at the
// clip: characters wholly outside it are passed over, not lost inside it.
TEST_F(GraphicsTest, ClippedTextIsTheWholeTextCutAtTheClip) {
    // Eight characters, 64 pixels wide before slanting: wide letters, letters with descenders, and
    // swatches of colours 4 and 15 between them.
    const std::string text = std::string("MW") + char(204) + "gy" + char(215) + "#W";
    struct Case {
        int top, left;
        float slant;
    };
    // The positions make the text cross the clips' edges or miss them. With top 92 the rows are 93
    // to 100, so only the last one reaches the clip that starts at y 100. Left 600 and top 474
    // also run off the screen itself.
    const Case cases[] = {{95, 90, 0.0f},  {95, 90, 0.4f},  {116, 150, 0.4f},  {100, 70, -0.4f},
                          {108, 170, 0.0f}, {92, 105, -0.4f}, {-5, 600, 0.4f}, {474, -10, 0.0f}};
    for (const Case& c : cases) {
        toolkit::FillRect(tk, 0, 0, 639, 479, 7);
        toolkit::DrawText(tk, text, 14, c.top, c.left, c.slant);
        const std::vector<uint8_t> whole = Frame();
        // Corners as x1, y1, x2, y2, both inclusive, whereas the text takes top before left. The
        // second and third clip reach beyond the screen.
        for (auto [x1, y1, x2, y2] : {std::array{100, 100, 180, 120}, {0, -20, 620, 3}, {5, 470, 700, 500}}) {
            toolkit::FillRect(tk, 0, 0, 639, 479, 7);
            toolkit::SetClip(tk, x1, y1, x2, y2);
            toolkit::DrawText(tk, text, 14, c.top, c.left, c.slant);
            // The clip must go before the next fill, which it would limit too, leaving old text on
            // the screen.
            toolkit::ResetClip(tk);
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                    ASSERT_EQ(Px(x, y), in ? whole[size_t(y) * 640 + x] : 7)
                        << x << "," << y << " text at " << c.left << "," << c.top << " clip " << x1 << "," << y1;
                }
        }
    }
}

TEST_F(GraphicsTest, StyledLinesConsumeThePatternFromTheTopBit) {
    struct Case {
        int x1, y1, x2, y2;
        uint16_t style;
        std::vector<std::pair<int, int>> on, off;
    };
    // Bits are counted from the line's first point, not from the left, and start over after 16
    // pixels. 0xAAAA lights 0, 2 and so on, and again 16 and 18. 0x8000 drawn from 19 leftward
    // lights only 19 and 19 - 16 = 3. Both end points belong to the line.
    const Case cases[] = {
        {0, 0, 19, 0, 0xAAAA, {{0, 0}, {2, 0}, {16, 0}, {18, 0}}, {{1, 0}, {15, 0}, {17, 0}}},
        {19, 5, 0, 5, 0x8000, {{19, 5}, {3, 5}}, {{18, 5}, {0, 5}}},
        {0, 10, 0, 25, 0xFFFF, {{0, 10}, {0, 25}}, {{0, 26}}},
        {0, 30, 4, 32, 0xFFFF, {{0, 30}, {4, 32}, {2, 31}}, {{4, 30}, {0, 32}}},
    };
    for (const Case& c : cases) {
        toolkit::FillRect(tk, 0, 0, 639, 479, 0);
        toolkit::DrawLine(tk, c.x1, c.y1, c.x2, c.y2, 9, c.style);
        for (auto [x, y] : c.on) EXPECT_EQ(Px(x, y), 9) << x << "," << y;
        for (auto [x, y] : c.off) EXPECT_EQ(Px(x, y), 0) << x << "," << y;
    }
}

// A line inside the clip is drawn in one go, one cut by it pixel by pixel:
// the cut line keeps exactly the whole line's pixels within the clip, at
// every slope and in every direction, and a whole line has one pixel per
// step along its longer axis.
TEST_F(GraphicsTest, SolidLinesKeepTheirPixelsWholeOrCut) {
    const int x0 = 200, y0 = 200, r = 23;
    std::vector<std::pair<int, int>> ends;
    // The first four ends walk round the edge of a square, which gives every direction; the last
    // two add shorter, flatter and steeper lines. At i = 0 they give a line of a single pixel.
    for (int i = -r; i <= r; ++i) ends.insert(ends.end(), {{i, -r}, {i, r}, {-r, i}, {r, i}, {i, i / 3}, {i / 4, i}});
    for (auto [dx, dy] : ends) {
        // The previous round left its clip set, and it would cut both the fill and the whole line.
        toolkit::ResetClip(tk);
        toolkit::FillRect(tk, 0, 0, 639, 479, 0);
        toolkit::DrawLine(tk, x0, y0, x0 + dx, y0 + dy, 9);
        const std::vector<uint8_t> whole = Frame();
        int count = 0;
        for (uint8_t p : whole) count += p == 9;
        EXPECT_EQ(count, std::max(std::abs(dx), std::abs(dy)) + 1) << dx << "," << dy;
        EXPECT_EQ(Px(x0, y0), 9);
        EXPECT_EQ(Px(x0 + dx, y0 + dy), 9);
        // Off centre on purpose of the test: 9 pixels left, 17 up, 14 right and 6 down from the
        // start. Lines of 23 steps get cut at differing lengths on each side, while short ones
        // stay wholly inside.
        const int cx1 = x0 - 9, cy1 = y0 - 17, cx2 = x0 + 14, cy2 = y0 + 6;
        toolkit::FillRect(tk, 0, 0, 639, 479, 0);
        toolkit::SetClip(tk, cx1, cy1, cx2, cy2);
        toolkit::DrawLine(tk, x0, y0, x0 + dx, y0 + dy, 9);
        for (int y = y0 - r; y <= y0 + r; ++y)
            for (int x = x0 - r; x <= x0 + r; ++x) {
                const bool in = x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2;
                ASSERT_EQ(Px(x, y), in ? whole[size_t(y) * 640 + x] : 0) << x << "," << y << " line to " << dx << "," << dy;
            }
    }
}

TEST_F(GraphicsTest, SavedRectangleRestoresExactlyAndClipLimitsDrawing) {
    // As 640 % 13 is 3, each row is the one above moved by three colours, so a rectangle put back
    // a pixel off in either direction would show.
    for (int i = 0; i < 640 * 480; ++i) m.Frame()[i] = uint8_t(i % 13);
    const std::vector<uint8_t> before = Frame();
    toolkit::SavedRect saved;
    // Reaches the last pixel of the screen, where a size that is off by one would matter.
    toolkit::SaveRect(tk, 630, 470, 639, 479, saved);
    toolkit::FillRect(tk, 600, 400, 639, 479, 15);
    toolkit::RestoreRect(tk, saved, 630, 470);
    toolkit::SaveRect(tk, 600, 400, 629, 479, saved);  // what the fill left
    toolkit::FillRect(tk, 0, 0, 639, 479, 15);
    toolkit::SetClip(tk, 10, 10, 20, 20);
    toolkit::FillRect(tk, 0, 0, 639, 479, 4);
    EXPECT_EQ(Px(10, 10), 4);
    EXPECT_EQ(Px(20, 20), 4);
    EXPECT_EQ(Px(9, 15), 15);
    EXPECT_EQ(Px(21, 15), 15);
    toolkit::ResetClip(tk);

    // The first screen is painted over by now, so the round trip is repeated on a second machine
    // with the same pattern. Comparing whole frames also shows that nothing outside the rectangle
    // changed.
    zept_test::TestMachine m2;
    m2.SetVideoMode(platform::VideoMode::Vga640x480x16);
    toolkit::Toolkit tk2(m2);
    for (int i = 0; i < 640 * 480; ++i) m2.Frame()[i] = before[i];
    toolkit::SavedRect corner;
    toolkit::SaveRect(tk2, 630, 470, 639, 479, corner);
    toolkit::FillRect(tk2, 630, 470, 639, 479, 1);
    toolkit::RestoreRect(tk2, corner, 630, 470);
    EXPECT_EQ(std::vector<uint8_t>(m2.Frame(), m2.Frame() + 640 * 480), before);
}

TEST_F(GraphicsTest, PointerHidesNestAndButtonsChangeAtTheirTicks) {
    toolkit::InitMouse(tk);
    toolkit::ShowMouse(tk);
    // Hides are counted: after two of them one show is not enough, and only the second brings the
    // pointer back.
    toolkit::HideMouse(tk);
    toolkit::HideMouse(tk);
    toolkit::ShowMouse(tk);
    EXPECT_FALSE(m.PointerVisible());
    toolkit::ShowMouse(tk);
    EXPECT_TRUE(m.PointerVisible());

    m.Play(platform::InputScript().Move(100, 120).Wait(2).Press().Wait(3).Release().Wait(2));
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        // Tick moves the script on, and ReadMouse then fetches the state into tk, so each entry is
        // the button after one tick.
        m.Tick();
        toolkit::ReadMouse(tk);
        seen.push_back(tk.MouseButtons);
    }
    // Pressed at tick 2 and held for three ticks.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(tk.MouseX, 100);
    EXPECT_EQ(tk.MouseY, 120);
}

// Every pointer pixel is (screen AND s) XOR c with a mask bit standing for
// all four colour bits.
TEST_F(GraphicsTest, PointerShapesComposeByTheirMasks) {
    toolkit::InitMouse(tk);
    toolkit::ShowMouse(tk);
    // Indexed by slot; the loop starts at 1, so the first entry is not used.
    const char* files[] = {"", "hand.crs", "std.crs", "wait.crs"};
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_EQ(toolkit::LoadCursorFile(tk, slot, kData + files[slot]), "");
        toolkit::FillRect(tk, 0, 0, 639, 479, 0);
        // The shape thus lies half over colour 9 and half over 0, and the AND mask is tried on
        // both.
        toolkit::FillRect(tk, 200, 200, 215, 207, 9);  // upper half blue
        toolkit::SetMouseCursor(tk, slot);
        m.SetPointer(200, 200, 0);
        const std::string shot = ::testing::TempDir() + "pointer.png";
        // The pointer is not part of the frame, so Px still reads the screen beneath it. This
        // state gets copies of the frame and the masks, and Compose lays the one over the other.
        platform::VideoState v;
        v.SetMode(platform::VideoMode::Vga640x480x16);
        std::copy(m.Frame(), m.Frame() + 640 * 480, v.frame.begin());
        v.pointer.showCount = 0;
        v.pointer.present = true;
        v.pointer.x = 200;
        v.pointer.y = 200;
        std::copy(m.PointerMasks(), m.PointerMasks() + 32, v.pointer.masks);
        const std::vector<uint8_t> rgb = v.Compose(true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The leftmost pixel is the top bit. Words 0 to 15 of the table are the AND mask,
                // 16 to 31 the XOR mask. Over colour 9, s = 15 with c = 15 gives 6, and s = 15
                // with c = 0 leaves 9.
                const int bit = 0x8000 >> x;
                const int s = tk.CursorTable[slot][y] & bit ? 15 : 0;
                const int c = tk.CursorTable[slot][16 + y] & bit ? 15 : 0;
                const int colour = (Px(200 + x, 200 + y) & s) ^ c;
                const platform::Rgb6 want = m.Palette(colour);
                const size_t at = (size_t(200 + y) * 640 + size_t(200 + x)) * 3;
                // Palette levels run from 0 to 63 and are stretched to 0 to 255, rounding down: 21
                // becomes 85.
                EXPECT_EQ(rgb[at], want.r * 255 / 63) << slot << " " << x << "," << y;
                EXPECT_EQ(rgb[at + 2], want.b * 255 / 63) << slot << " " << x << "," << y;
            }
    }
}

// A screen of every drawing style, with the normal pointer over it.
TEST_F(GraphicsTest, TestScreenLooksAsReviewed) {
    toolkit::InitMouse(tk);
    ASSERT_EQ(toolkit::LoadCursorFile(tk, 2, kData + "std.crs"), "");
    // The arguments are top, left, height, width, so this box fills the screen.
    toolkit::DrawBevelBox(tk, 0, 0, 479, 639, 3, 1, -1);
    toolkit::DrawBevelBox(tk, 20, 20, 60, 120, 3, 1, 0);
    toolkit::DrawBevelBox(tk, 20, 160, 60, 120, 3, 0, 0);
    toolkit::DrawBevelBox(tk, 20, 300, 60, 120, 1, 1, -1);
    toolkit::DrawBevelBox(tk, 20, 440, 60, 120, 0, 1, -1);
    toolkit::DrawCaptionBox(tk, 110, 20, 15, 53, 3, 1, 0, "Ok", 0, 0, 0);
    toolkit::DrawCaptionBox(tk, 110, 90, 15, 53, 3, 0, 0, "Ok", 0, 0, 0);
    toolkit::DrawCaptionBox(tk, 110, 160, 15, 53, 1, 1, -1, "Selected", 15, 0, 0);
    // Eleven characters need 88 pixels and the box is 20 wide, so the picture records how a
    // caption that is too long comes out.
    toolkit::DrawCaptionBox(tk, 110, 240, 15, 20, 3, 1, 0, "Overflowing", 8, 0, 0);
    toolkit::FillRect(tk, 20, 150, 619, 300, 7);
    toolkit::DrawText(tk, "ZEPT Designer - upright text, codes 32..127:", 0, 160, 30);
    std::string all;
    for (int c = 32; c < 128; ++c) all += char(c);
    // All 96 characters in one row would take 768 pixels, more than the screen has; half of them
    // take 384.
    toolkit::DrawText(tk, all.substr(0, 48), 0, 175, 30);
    toolkit::DrawText(tk, all.substr(48), 0, 190, 30);
    toolkit::DrawText(tk, "Italic text drawn with slant 0.4", 1, 210, 30, 0.4f);
    toolkit::DrawText(tk, "Bold text drawn twice", 0, 230, 30);
    // One pixel further right, which thickens the upright strokes.
    toolkit::DrawText(tk, "Bold text drawn twice", 0, 230, 31);
    std::string swatches;
    for (int c = 200; c < 216; ++c) swatches += char(c);
    toolkit::DrawText(tk, swatches, 0, 250, 30);
    toolkit::DrawText(tk, "Layer swatches 0..15", 4, 270, 30);
    for (int i = 0; i < 16; ++i) toolkit::FillRect(tk, 30 + i * 36, 320, 30 + i * 36 + 30, 350, i);
    // The two patterns are each other's inverse: from x 30 this one lights the odd columns, the
    // next one the even.
    toolkit::DrawLine(tk, 30, 370, 600, 370, 0, 0x5555);
    toolkit::DrawLine(tk, 30, 380, 600, 380, 0, 0xAAAA);
    toolkit::DrawLine(tk, 30, 390, 600, 460, 4, 0xFFFF);
    toolkit::SetMouseCursor(tk, 2);
    toolkit::ShowMouse(tk);
    // The 16 by 16 pointer lies wholly on the swatch of colour 8, which spans x 318 to 348 and y
    // 320 to 350.
    m.SetPointer(330, 330, 0);
    EXPECT_TRUE(ScreenMatchesGolden(m, "test_screen"));
}

}  // namespace
