/*
 * Fits a frame into a window or page and maps output points back to frame pixels. WholeScale
 * supplies the factor for the window size and the boxes; OutputToFrame takes such a box and undoes
 * the scaling. The functions share no state, and proportional sizes are multiplied in 64 bits
 * before the division rounds them down.
 */
#include "platform/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
// Title bar and borders a window manager adds around the inner area.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 64;
}  // namespace

Extent DisplayExtent(int frameWidth, int frameHeight) {
    if (frameWidth == 320 && frameHeight == 200) return {320, 240};
    return {frameWidth, frameHeight};
}

// The tighter side decides: 320x240 in 1920x1080 gives min(6, 4) = 4. An area that is too small
// also gives 1, so 1 does not prove that the display fits.
int WholeScale(Extent display, Extent area) {
    if (display.width <= 0 || display.height <= 0) return 1;
    return std::max(1, std::min(area.width / display.width, area.height / display.height));
}

Extent InitialWindowExtent(Extent display, Extent usableScreen) {
    int k = WholeScale(display, {usableScreen.width - kFrameAllowanceWidth,
                                 usableScreen.height - kFrameAllowanceHeight});
    return {display.width * k, display.height * k};
}

Box LetterboxBox(Extent display, Extent output) {
    if (display.width <= 0 || display.height <= 0 || output.width <= 0 || output.height <= 0) return {};
    int width = 0, height = 0;
    if (output.width >= display.width && output.height >= display.height) {
        int k = WholeScale(display, output);
        width = display.width * k;
        height = display.height * k;
    } else if (int64_t(output.width) * display.height <= int64_t(output.height) * display.width) {
        // Here the width is the tighter limit: 320x240 in 300x400 has 72000 <= 128000 and becomes
        // 300x225.
        width = output.width;
        height = int(int64_t(output.width) * display.height / display.width);
    } else {
        height = output.height;
        width = int(int64_t(output.height) * display.width / display.height);
    }
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

Box PageBox(Extent display, Extent output) {
    Box whole = LetterboxBox(display, output);
    if (whole.width == 0) return whole;
    int width = output.width, height = int(int64_t(output.width) * display.height / display.width);
    if (height > output.height) {
        height = output.height;
        width = int(int64_t(output.height) * display.width / display.height);
    }
    // Compares widths without fractions: 320x240 in 1000x700 gets 640 against 933, and 3200 < 3732
    // picks the larger picture.
    if (int64_t(whole.width) * 5 >= int64_t(width) * 4) return whole;
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

void OutputToFrame(const Box& picture, int frameWidth, int frameHeight, int outX, int outY, int& frameX,
                   int& frameY) {
    auto map = [](int offset, int span, int size) {
        if (span <= 0 || offset < 0) return 0;
        // Offset 639 in a picture 640 wide over 320 pixels gives 319; points further out stay
        // there.
        return std::min(size - 1, int(int64_t(offset) * size / span));
    };
    frameX = map(outX - picture.x, picture.width, frameWidth);
    frameY = map(outY - picture.y, picture.height, frameHeight);
}

}  // namespace platform
