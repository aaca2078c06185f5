// Showing the indexed frame on a screen of 32-bit pixels: the palette
// applied, the pointer composed on top, scaled by nearest neighbour into
// the letterboxed picture. Free of any window system, so that every backend
// shows the same picture and only pays for what changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video_state.h"
#include "platform/window_geometry.h"

namespace platform {

// A screen of 32-bit pixels: a window surface, a texture, a canvas.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from the start of one row to the next
};

// The 256 colours as pixels of the target, and the black of the bars.
struct TargetColours {
    std::array<uint32_t, 256> entry{};
    uint32_t black = 0;
};

// Where the frame goes in a target of this size.
Box PictureInTarget(const VideoState& video, Extent target);

// Draws the frame's pixels in the frame box `area` (the pointer composed
// when visible) into the output pixels of the picture that show them;
// returns the box of the target they cover. An output pixel shows the
// frame pixel under its centre, so a whole factor repeats every pixel.
Box PresentArea(const VideoState& video, const TargetColours& colours, const PixelTarget& target,
                const Box& picture, Box area);

// Keeps a target up to date with the frame, drawing only the rows that
// changed since the last present and the pointer's old and new places.
class FramePresenter {
public:
    // Shows the frame in the picture box of the target, black around it;
    // the boxes of the target drawn, empty when nothing changed.
    const std::vector<Box>& Present(const VideoState& video, const TargetColours& colours,
                                    const PixelTarget& target, const Box& picture);
    // The target lost its pixels (resized, uncovered, replaced): the next
    // present draws all of it.
    void Invalidate() { valid_ = false; }

private:
    void PresentAll(const VideoState& video, const TargetColours& colours, const PixelTarget& target,
                    const Box& picture);
    void AddChangedRows(const VideoState& video);

    std::vector<uint8_t> frame_;
    std::array<uint32_t, 256> colours_{};
    uint32_t black_ = 0;
    PointerState pointer_;
    Extent target_;
    Box picture_;
    bool valid_ = false;
    std::vector<Box> areas_;
    std::vector<Box> drawn_;
};

}  // namespace platform
