// What every backend keeps of the display: mode, indexed frame, palette and
// the pointer as the mouse driver would hold it. The pointer is composed on
// top of the frame only when showing it, never drawn into the frame buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace platform {

struct PointerState {
    int x = 0, y = 0;
    int xmin = 0, ymin = 0, xmax = 639, ymax = 479;
    int showCount = -1;  // visible while >= 0, as the driver counts
    uint16_t masks[32] = {};
    int hotX = 0, hotY = 0;
    bool present = false;  // reset has run

    void Clamp();
};

struct VideoState {
    VideoMode mode = VideoMode::Text80x25;
    int width = 80, height = 25;
    std::vector<uint8_t> frame = std::vector<uint8_t>(80 * 25, 0);
    std::array<Rgb6, 256> palette{};
    PointerState pointer;

    void SetMode(VideoMode m);
    // RGB bytes, width x height x 3, palette applied; the pointer composed
    // when asked and visible.
    std::vector<uint8_t> Compose(bool withPointer) const;
};

// The palette's 6-bit intensities as 8-bit ones.
inline uint8_t Expand6(uint8_t v) { return uint8_t(v * 255 / 63); }

// Composes the pointer, when shown, onto the colour numbers of frame row y:
// row[x] for the columns x0 <= x < x1.
void ComposePointerRow(const PointerState& pointer, int y, uint8_t* row, int x0, int x1);

// The default pointer shape of the mouse driver: a plain arrow.
void DefaultPointerShape(uint16_t masks[32]);

// Standard 16-colour set loaded on entering the 640x480 mode.
extern const Rgb6 kStandardPalette16[16];

}  // namespace platform
