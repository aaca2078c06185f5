#include <gtest/gtest.h>

#include "platform/pointer_feed.h"
#include "platform/window_geometry.h"

namespace platform {
namespace {

TEST(WindowGeometry, ThreeTwentyByTwoHundredIsShownAtFourToThree) {
    EXPECT_EQ(DisplayExtent(320, 200).height, 240);
    EXPECT_EQ(DisplayExtent(640, 480).height, 480);
    EXPECT_EQ(DisplayExtent(80, 25).width, 80);
}

TEST(WindowGeometry, FirstWindowTakesTheLargestWholeFactorThatFits) {
    struct Case {
        Extent display, screen;
        int width, height;
    } cases[] = {
        {{640, 480}, {1920, 1080}, 1280, 960},   // 2x leaves room for the title bar
        {{640, 480}, {1296, 1024}, 1280, 960},    // just fits
        {{640, 480}, {1280, 1024}, 640, 480},     // no room for the borders
        {{640, 480}, {1920, 1000}, 640, 480},    // 2x would not leave it
        {{640, 480}, {3840, 2160}, 2560, 1920},
        {{640, 480}, {800, 600}, 640, 480},
        {{640, 480}, {320, 200}, 640, 480},      // never below 1x
        {{320, 240}, {1920, 1080}, 1280, 960},
    };
    for (const Case& c : cases) {
        Extent e = InitialWindowExtent(c.display, c.screen);
        EXPECT_EQ(e.width, c.width) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(e.height, c.height) << c.screen.width << "x" << c.screen.height;
    }
}

TEST(WindowGeometry, LetterboxCentresAWholeFactorPicture) {
    struct Case {
        Extent display, output;
        Box box;
    } cases[] = {
        {{640, 480}, {640, 480}, {0, 0, 640, 480}},
        {{640, 480}, {1920, 1080}, {320, 60, 1280, 960}},
        {{640, 480}, {1920, 959}, {640, 239, 640, 480}},       // 2x would be too tall by one row
        {{640, 480}, {1920, 1200}, {320, 120, 1280, 960}},
        {{640, 480}, {1300, 961}, {10, 0, 1280, 960}},
        {{320, 240}, {1920, 1080}, {320, 60, 1280, 960}},     // 320x200 at 4:3, 4x
        {{640, 480}, {400, 600}, {0, 150, 400, 300}},         // smaller than 1x: keep the shape
        {{640, 480}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Box b = LetterboxBox(c.display, c.output);
        EXPECT_EQ(b.x, c.box.x) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.y, c.box.y) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.width, c.box.width) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.height, c.box.height) << c.output.width << "x" << c.output.height;
    }
}

TEST(WindowGeometry, APageTakesAWholeFactorOnlyWhereItFillsMostOfTheRoom) {
    struct Case {
        Extent display, output;
        Box box;
    } cases[] = {
        {{640, 480}, {1300, 1000}, {10, 20, 1280, 960}},     // 2x fills 98 %
        {{640, 480}, {1500, 1125}, {110, 82, 1280, 960}},    // 2x fills 85 %
        {{640, 480}, {1200, 1000}, {0, 50, 1200, 900}},      // 1x would fill 53 %
        {{640, 480}, {1081, 1990}, {0, 590, 1081, 810}},     // a phone at ratio 2.625: all of the width
        {{640, 480}, {400, 600}, {0, 150, 400, 300}},
        {{640, 480}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Box b = PageBox(c.display, c.output);
        EXPECT_EQ(b.x, c.box.x) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.y, c.box.y) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.width, c.box.width) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(b.height, c.box.height) << c.output.width << "x" << c.output.height;
    }
}

TEST(WindowGeometry, OutputPointsMapBackToFramePixels) {
    struct Case {
        Box picture;
        int frameWidth, frameHeight, outX, outY, x, y;
    } cases[] = {
        {{320, 120, 1280, 960}, 640, 480, 320, 120, 0, 0},
        {{320, 120, 1280, 960}, 640, 480, 321, 121, 0, 0},      // both output pixels of frame pixel 0
        {{320, 120, 1280, 960}, 640, 480, 322, 122, 1, 1},
        {{320, 120, 1280, 960}, 640, 480, 1599, 1079, 639, 479},
        {{320, 120, 1280, 960}, 640, 480, 10, 10, 0, 0},        // on the bars: clamped to the frame
        {{320, 120, 1280, 960}, 640, 480, 1900, 1190, 639, 479},
        {{400, 0, 1280, 960}, 320, 200, 400 + 4 * 100, 240, 100, 50},  // rows 4.8 output pixels high
        {{400, 0, 1280, 960}, 320, 200, 1679, 959, 319, 199},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        OutputToFrame(c.picture, c.frameWidth, c.frameHeight, c.outX, c.outY, x, y);
        EXPECT_EQ(x, c.x) << c.outX << "," << c.outY;
        EXPECT_EQ(y, c.y) << c.outX << "," << c.outY;
    }
}

TEST(PointerFeed, AQuickClickIsSeenPressedForOnePass) {
    PointerFeed feed;
    feed.Moved(10, 20);
    feed.ButtonsChanged(1);
    feed.ButtonsChanged(0);
    feed.Moved(30, 40);
    EXPECT_EQ(feed.Buttons(), 0);  // nothing before the pass starts
    EXPECT_EQ(feed.X(), 10);
    feed.Settle();
    EXPECT_EQ(feed.Buttons(), 1);
    EXPECT_EQ(feed.X(), 10);  // the press is seen where it happened
    feed.Settle();
    EXPECT_EQ(feed.Buttons(), 0);
    EXPECT_EQ(feed.X(), 30);
    EXPECT_EQ(feed.Y(), 40);
}

TEST(PointerFeed, ChangesOfDifferentButtonsShareAPass) {
    PointerFeed feed;
    feed.ButtonsChanged(1);
    feed.ButtonsChanged(3);  // right joins: left and right together
    feed.ButtonsChanged(2);  // left lets go: must wait for the next pass
    feed.Settle();
    EXPECT_EQ(feed.Buttons(), 3);
    feed.Settle();
    EXPECT_EQ(feed.Buttons(), 2);
    EXPECT_FALSE(feed.HasPosition());
}

}  // namespace
}  // namespace platform
