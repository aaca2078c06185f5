/*
 * Turns a mode, an indexed frame, a palette and a pointer into RGB. SetMode must run before a
 * program draws, as it sizes and clears the frame and resets the palette. Compose lays the pointer
 * over a copy of the frame's colour numbers and only then looks them up, so the pointer takes its
 * colours from the palette too.
 */
#include "platform/video_state.h"

#include <algorithm>

namespace platform {

const Rgb6 kStandardPalette16[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void PointerState::Clamp() {
    // An upper bound below the lower one is raised to it, because std::clamp is undefined for a
    // reversed range: xmin 100 with xmax 50 pins x at 100.
    x = std::clamp(x, xmin, std::max(xmin, xmax));
    y = std::clamp(y, ymin, std::max(ymin, ymax));
}

void VideoState::SetMode(VideoMode m) {
    mode = m;
    switch (m) {
        case VideoMode::Text80x25: width = 80; height = 25; break;
        case VideoMode::Vga640x480x16: width = 640; height = 480; break;
        case VideoMode::Mcga320x200x256: width = 320; height = 200; break;
    }
    // Clears the frame even when the size stays the same. The buffer may move, so a pointer to it
    // taken earlier must be fetched again.
    frame.assign(size_t(width) * height, 0);
    palette.fill(Rgb6{});
    if (m == VideoMode::Vga640x480x16) std::copy(std::begin(kStandardPalette16), std::end(kStandardPalette16), palette.begin());
    if (m == VideoMode::Mcga320x200x256)
        for (int i = 0; i < 16; ++i) palette[i] = kStandardPalette16[i];
}

void ComposePointerRow(const PointerState& pointer, int y, uint8_t* row, int x0, int x1) {
    if (pointer.showCount < 0) return;
    // With the pointer at y 100 and hotY 2 the shape begins at row 98, so frame row 105 uses mask
    // row 7.
    int shapeRow = y - (pointer.y - pointer.hotY);
    if (shapeRow < 0 || shapeRow >= 16) return;
    int left = pointer.x - pointer.hotX;
    // The first 16 masks are ANDed and the last 16 XORed: where both bits are set, pixel 0x07
    // becomes 0x08, its low nibble inverted.
    uint16_t screen = pointer.masks[shapeRow], cursor = pointer.masks[16 + shapeRow];
    for (int x = std::max(x0, left); x < std::min(x1, left + 16); ++x) {
        uint16_t bit = uint16_t(0x8000 >> (x - left));
        uint8_t s = (screen & bit) ? 0x0F : 0x00;
        uint8_t c = (cursor & bit) ? 0x0F : 0x00;
        // A set bit stands for all four colour bits; in 256 colours only
        // the low nibble is touched, as the driver did.
        row[x] = uint8_t((row[x] & (s | 0xF0)) ^ c);
    }
}

std::vector<uint8_t> VideoState::Compose(bool withPointer) const {
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    std::vector<uint8_t> indices = frame;
    if (withPointer && mode != VideoMode::Text80x25)
        for (int y = 0; y < height; ++y) ComposePointerRow(pointer, y, &indices[size_t(y) * width], 0, width);
    for (size_t i = 0; i < indices.size(); ++i) {
        const Rgb6& e = palette[indices[i]];
        rgb[i * 3] = Expand6(e.r);
        rgb[i * 3 + 1] = Expand6(e.g);
        rgb[i * 3 + 2] = Expand6(e.b);
    }
    return rgb;
}

void DefaultPointerShape(uint16_t masks[32]) {
    static const uint16_t shape[32] = {
        0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
        0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
        0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
        0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
    };
    std::copy(shape, shape + 32, masks);
}

}  // namespace platform
