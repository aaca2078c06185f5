/*
 * Keeps a pixel buffer showing the palette-indexed frame while redrawing little more than what
 * changed. Present compares the new state with what it stored last time: if the target size,
 * picture box or colours differ, PresentAll redraws everything, otherwise boxes of changed rows
 * and the pointer's two places are gathered. Both ways end in PresentArea, which clips a box to
 * the frame and scales it. FirstOutput ties frame pixels to output pixels for the drawing and for
 * the returned box, so neighbouring boxes meet without a gap.
 */
#include "platform/present.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Rows that did not change between two changed ones are drawn again when
// there are no more than this many, so that a scattered change makes a
// few boxes rather than hundreds.
constexpr int kRowGap = 8;
constexpr int kPointerSize = 16;

// The first of `span` output pixels showing `size` frame pixels that shows
// frame pixel i or a later one. Output pixel o shows frame pixel
// (2o + 1) * size / (2 span), the one under its centre.
int FirstOutput(int i, int size, int span) {
    if (i <= 0) return 0;
    if (i >= size) return span;
    int64_t twice = 2 * int64_t(size);
    // Solves (2o + 1) * size / (2 span) >= i for the smallest o, rounding up. With size 320 and
    // span 480, i = 1 gives 1279 / 640 = 1 and i = 2 gives 2239 / 640 = 3, so frame pixel 1 fills
    // outputs 1 and 2 while pixel 0 fills only output 0.
    return int((2 * int64_t(span) * i - size + twice - 1) / twice);
}

bool SameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SamePointer(const PointerState& a, const PointerState& b) {
    bool visible = a.showCount >= 0;
    if (visible != (b.showCount >= 0)) return false;
    // Two hidden pointers are equal wherever they stand, so moving one costs no drawing.
    if (!visible) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

Box PointerBox(const PointerState& p) {
    if (p.showCount < 0) return {};
    return {p.x - p.hotX, p.y - p.hotY, kPointerSize, kPointerSize};
}

void Fill(const PixelTarget& target, const Box& box, uint32_t pixel) {
    for (int y = box.y; y < box.y + box.height; ++y)
        std::fill_n(target.pixels + size_t(y) * size_t(target.pitch) + box.x, box.width, pixel);
}

}  // namespace

Box PictureInTarget(const VideoState& video, Extent target) {
    return LetterboxBox(DisplayExtent(video.width, video.height), target);
}

Box PresentArea(const VideoState& video, const TargetColours& colours, const PixelTarget& target,
                const Box& picture, Box area) {
    const int width = video.width, height = video.height;
    int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.width, width);
    int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.height, height);
    if (x0 >= x1 || y0 >= y1 || picture.width <= 0 || picture.height <= 0) return {};
    const int ox0 = FirstOutput(x0, width, picture.width), ox1 = FirstOutput(x1, width, picture.width);
    // A whole factor repeats colours without a division per output pixel; 0 selects the general
    // loop.
    const int factor = picture.width % width == 0 ? picture.width / width : 0;
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int y = y0; y < y1; ++y) {
        int first = FirstOutput(y, height, picture.height), end = FirstOutput(y + 1, height, picture.height);
        if (first == end) continue;  // a picture smaller than the frame skips rows
        // Only columns x0 up to x1 of the row are filled; ox0 and ox1 keep both loops below inside
        // them.
        std::memcpy(&row[x0], &video.frame[size_t(y) * width + x0], size_t(x1 - x0));
        ComposePointerRow(video.pointer, y, row.data(), x0, x1);
        uint32_t* out = target.pixels + size_t(picture.y + first) * size_t(target.pitch) + picture.x;
        if (factor) {
            uint32_t* o = out + ox0;
            for (int x = x0; x < x1; ++x) o = std::fill_n(o, factor, colours.entry[row[x]]);
        } else {
            for (int o = ox0; o < ox1; ++o)
                out[o] = colours.entry[row[(2 * int64_t(o) + 1) * width / (2 * int64_t(picture.width))]];
        }
        for (int r = first + 1; r < end; ++r)
            std::memcpy(out + size_t(r - first) * size_t(target.pitch) + ox0, out + ox0,
                        size_t(ox1 - ox0) * sizeof(uint32_t));
    }
    int oy0 = FirstOutput(y0, height, picture.height), oy1 = FirstOutput(y1, height, picture.height);
    return {picture.x + ox0, picture.y + oy0, ox1 - ox0, oy1 - oy0};
}

const std::vector<Box>& FramePresenter::Present(const VideoState& video, const TargetColours& colours,
                                                const PixelTarget& target, const Box& picture) {
    drawn_.clear();
    // The target holds converted colours, not palette indexes, so a palette change makes its
    // pixels stale. The equal frame size also keeps AddChangedRows inside the stored copy.
    bool same = valid_ && target.width == target_.width && target.height == target_.height &&
                SameBox(picture, picture_) && frame_.size() == video.frame.size() && colours.entry == colours_ &&
                colours.black == black_;
    if (!same) {
        PresentAll(video, colours, target, picture);
    } else {
        areas_.clear();
        AddChangedRows(video);
        if (!SamePointer(pointer_, video.pointer)) {
            // The old box wipes the pointer from its former place, where the frame itself may be
            // unchanged.
            areas_.push_back(PointerBox(pointer_));
            areas_.push_back(PointerBox(video.pointer));
        }
        for (const Box& area : areas_) {
            Box drawn = PresentArea(video, colours, target, picture, area);
            if (drawn.width > 0 && drawn.height > 0) drawn_.push_back(drawn);
        }
    }
    // Stored only after drawing, as the comparisons above need the previous values.
    frame_ = video.frame;
    colours_ = colours.entry;
    black_ = colours.black;
    pointer_ = video.pointer;
    target_ = {target.width, target.height};
    picture_ = picture;
    valid_ = true;
    return drawn_;
}

void FramePresenter::PresentAll(const VideoState& video, const TargetColours& colours, const PixelTarget& target,
                                const Box& picture) {
    Box whole{0, 0, target.width, target.height};
    if (whole.width <= 0 || whole.height <= 0) return;
    // The bars around the picture.
    Fill(target, {0, 0, whole.width, picture.y}, colours.black);
    Fill(target, {0, picture.y + picture.height, whole.width, whole.height - picture.y - picture.height},
         colours.black);
    Fill(target, {0, picture.y, picture.x, picture.height}, colours.black);
    Fill(target, {picture.x + picture.width, picture.y, whole.width - picture.x - picture.width, picture.height},
         colours.black);
    PresentArea(video, colours, target, picture, {0, 0, video.width, video.height});
    // The bars were drawn too, so the reported box is the whole target, not just the picture.
    drawn_.push_back(whole);
}

void FramePresenter::AddChangedRows(const VideoState& video) {
    const size_t width = size_t(video.width);
    int first = -1, last = -1;
    for (int y = 0; y < video.height; ++y) {
        if (std::memcmp(&frame_[y * width], &video.frame[y * width], width) == 0) continue;
        // If rows 10, 14 and 40 changed, 14 - 10 is within the gap and rows 10 to 14 become one
        // box of height 5; 40 - 14 exceeds it and starts another.
        if (first >= 0 && y - last > kRowGap) {
            areas_.push_back({0, first, video.width, last - first + 1});
            first = -1;
        }
        if (first < 0) first = y;
        last = y;
    }
    // The last run has no later changed row to close it.
    if (first >= 0) areas_.push_back({0, first, video.width, last - first + 1});
}

}  // namespace platform
