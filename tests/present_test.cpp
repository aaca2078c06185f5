/*
 * Checks that a video frame is scaled into a larger or smaller pixel buffer correctly, and that
 * later calls redraw no more than they need. Random screens go through a FramePresenter into a
 * Target, and ExpectShows then works out each target pixel afresh from the composed frame. The
 * presenter remembers what it last drew, so a test must keep one presenter paired with one target
 * for the boxes it returns to make sense. Seeds are fixed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/present.h"

namespace platform {
namespace {

// The filler colour has an alpha byte of DE, which no expected colour has, so a pixel left undrawn
// cannot pass. The view points into the vector's own storage, so a copied Target would still draw
// into the original.
struct Target {
    std::vector<uint32_t> pixels;
    PixelTarget view;
    Target(int width, int height, int pitch) : pixels(size_t(pitch) * size_t(height), 0xDEADBEEF) {
        view = {pixels.data(), width, height, pitch};
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(view.pitch) + size_t(x)]; }
};

TargetColours ColoursOf(const VideoState& video) {
    TargetColours colours;
    for (int i = 0; i < 256; ++i) {
        const Rgb6& e = video.palette[i];
        // Palette parts have six bits; they are widened to eight and packed as opaque alpha, red,
        // green, blue, the layout ExpectShows builds from the screenshot's bytes.
        colours.entry[i] = 0xFF000000u | uint32_t(Expand6(e.r)) << 16 | uint32_t(Expand6(e.g)) << 8 | Expand6(e.b);
    }
    colours.black = 0xFF000000u;
    return colours;
}

// The boxes come back by reference, so read them before the next Show.
const std::vector<Box>& Show(FramePresenter& presenter, const VideoState& video, const Target& target) {
    return presenter.Present(video, ColoursOf(video), target.view,
                             PictureInTarget(video, {target.view.width, target.view.height}));
}

// A frame of random colours with a full palette and the pointer shown.
VideoState RandomScreen(VideoMode mode, std::mt19937& random) {
    VideoState video;
    video.SetMode(mode);
    for (uint8_t& p : video.frame) p = uint8_t(random());
    for (Rgb6& e : video.palette) e = {uint8_t(random() & 63), uint8_t(random() & 63), uint8_t(random() & 63)};
    DefaultPointerShape(video.pointer.masks);
    video.pointer.showCount = 0;
    video.pointer.x = 100;
    video.pointer.y = 50;
    return video;
}

// Every pixel of the target: the frame pixel under its centre as the
// screenshot composes it, black outside the picture.
void ExpectShows(const Target& target, const VideoState& video) {
    std::vector<uint8_t> rgb = video.Compose(true);
    Box picture = PictureInTarget(video, {target.view.width, target.view.height});
    for (int y = 0; y < target.view.height; ++y)
        for (int x = 0; x < target.view.width; ++x) {
            uint32_t expected = 0xFF000000u;
            if (x >= picture.x && x < picture.x + picture.width && y >= picture.y && y < picture.y + picture.height) {
                // Doubling keeps the half-pixel centre in whole numbers: from 320 to 1280 columns,
                // x = 3 gives 7 * 320 / 2560 = 0 and x = 4 gives 9 * 320 / 2560 = 1.
                int fx = int((2 * int64_t(x - picture.x) + 1) * video.width / (2 * picture.width));
                int fy = int((2 * int64_t(y - picture.y) + 1) * video.height / (2 * picture.height));
                const uint8_t* p = &rgb[(size_t(fy) * size_t(video.width) + size_t(fx)) * 3];
                expected = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }
            ASSERT_EQ(target.At(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(Present, ScalesTheComposedFrameIntoTheLetterbox) {
    struct Case {
        VideoMode mode;
        int width, height, pitch;
    } cases[] = {
        {VideoMode::Vga640x480x16, 1280, 960, 1280},     // 2x, no bars
        {VideoMode::Mcga320x200x256, 1280, 960, 1300},   // 4x wide, 4.8x high
        {VideoMode::Mcga320x200x256, 1600, 1000, 1600},  // bars on every side
        {VideoMode::Vga640x480x16, 400, 600, 400},       // smaller than the frame
        {VideoMode::Vga640x480x16, 640, 480, 640},
    };
    std::mt19937 random(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        VideoState video = RandomScreen(c.mode, random);
        Target target(c.width, c.height, c.pitch);
        FramePresenter presenter;
        const std::vector<Box>& drawn = Show(presenter, video, target);
        // A first Present draws the whole target, bars included, as a single box.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].width, c.width);
        EXPECT_EQ(drawn[0].height, c.height);
        ExpectShows(target, video);
    }
}

TEST(Present, ThreeTwentyByTwoHundredRowsAlternateFiveAndFourHigh) {
    std::mt19937 random(1);
    VideoState video = RandomScreen(VideoMode::Mcga320x200x256, random);
    Target target(1280, 960, 1280);
    Box picture = PictureInTarget(video, {1280, 960});
    int expected[] = {5, 5, 4, 5, 5};  // 24 output rows for 5 frame rows: 4.8 each
    int top = 0;
    for (int y = 0; y < 5; ++y) {
        // Centres decide the heights: output row 9 gives 19 * 200 / 1920 = 1, rows 10 to 13 give
        // 2, and row 14 gives 3, so frame row 2 is four high. The running top also proves that
        // neighbouring rows meet without gap or overlap.
        Box drawn = PresentArea(video, ColoursOf(video), target.view, picture, {0, y, 320, 1});
        EXPECT_EQ(drawn.y, top);
        EXPECT_EQ(drawn.height, expected[y]) << "row " << y;
        top += drawn.height;
    }
}

// After any run of changes, drawing only what changed leaves the target as
// drawing everything would.
TEST(Present, DrawsOnlyWhatChanged) {
    std::mt19937 random(70);
    VideoState video = RandomScreen(VideoMode::Vga640x480x16, random);
    // 640x480 doubled is 1280x960, which leaves bars of 10 columns and 20 rows on each side; the
    // offsets below come from these.
    Target target(1300, 1000, 1300);
    FramePresenter presenter;
    Show(presenter, video, target);
    EXPECT_TRUE(Show(presenter, video, target).empty());

    // One changed row: the two output rows under it, across the picture.
    video.frame[size_t(200) * 640 + 5] ^= 1;
    const std::vector<Box>& row = Show(presenter, video, target);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].x, 10);
    EXPECT_EQ(row[0].y, 20 + 400);
    EXPECT_EQ(row[0].width, 1280);
    EXPECT_EQ(row[0].height, 2);

    // A moved pointer: its old and its new place, nothing else.
    video.pointer.x += 40;
    const std::vector<Box>& moved = Show(presenter, video, target);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].x, 10 + 200);
    EXPECT_EQ(moved[1].x, 10 + 280);
    EXPECT_EQ(moved[1].y, 20 + 100);
    // Sixteen frame pixels doubled. The move of 40 is wider than that, so the two places stay
    // separate boxes.
    EXPECT_EQ(moved[1].width, 32);
    ExpectShows(target, video);

    // Checking once after all the steps is enough to catch a missed redraw that nothing later
    // covers, since stale pixels stay in the target.
    for (int step = 0; step < 40; ++step) {
        switch (random() % 5) {
            // Positions run from -10 to 649 and -10 to 489, so the pointer also gets cut off at
            // the edges.
            case 0: video.pointer.x = int(random() % 660) - 10; video.pointer.y = int(random() % 500) - 10; break;
            case 1: video.pointer.showCount = video.pointer.showCount < 0 ? 0 : -1; break;
            case 2: {
                int y = int(random() % 480), n = 1 + int(random() % 30);
                for (int i = 0; i < n && y + i < 480; ++i) video.frame[size_t(y + i) * 640 + random() % 640] = uint8_t(random());
                break;
            }
            case 3: video.pointer.masks[random() % 32] = uint16_t(random()); break;
            default: break;  // nothing changed
        }
        Show(presenter, video, target);
    }
    ExpectShows(target, video);

    // A new palette, a new mode, a lost target: all of it again.
    video.palette[3].r ^= 1;
    // The frame bytes are the same, but any pixel may use the changed entry.
    EXPECT_EQ(Show(presenter, video, target).size(), 1u);
    video.SetMode(VideoMode::Mcga320x200x256);
    EXPECT_EQ(Show(presenter, video, target).size(), 1u);
    ExpectShows(target, video);
    presenter.Invalidate();
    // The width is the target's 1300, not the picture's 1280: the bars are redrawn too.
    EXPECT_EQ(Show(presenter, video, target)[0].width, 1300);
}

}  // namespace
}  // namespace platform
