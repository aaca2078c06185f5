#include "platform/video_state.h"

#include <algorithm>

namespace platform {

const Rgb6 kStandardPalette16[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void PointerState::Clamp() {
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
    frame.assign(size_t(width) * height, 0);
    palette.fill(Rgb6{});
    if (m == VideoMode::Vga640x480x16) std::copy(std::begin(kStandardPalette16), std::end(kStandardPalette16), palette.begin());
    if (m == VideoMode::Mcga320x200x256)
        for (int i = 0; i < 16; ++i) palette[i] = kStandardPalette16[i];
}

std::vector<uint8_t> VideoState::Compose(bool withPointer) const {
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    auto expand = [](uint8_t v) { return uint8_t(v * 255 / 63); };
    std::vector<uint8_t> indices = frame;
    if (withPointer && pointer.showCount >= 0 && mode != VideoMode::Text80x25) {
        int px = pointer.x - pointer.hotX, py = pointer.y - pointer.hotY;
        for (int row = 0; row < 16; ++row) {
            int y = py + row;
            if (y < 0 || y >= height) continue;
            for (int col = 0; col < 16; ++col) {
                int x = px + col;
                if (x < 0 || x >= width) continue;
                uint16_t bit = uint16_t(0x8000 >> col);
                uint8_t s = (pointer.masks[row] & bit) ? 0x0F : 0x00;
                uint8_t c = (pointer.masks[16 + row] & bit) ? 0x0F : 0x00;
                uint8_t& p = indices[size_t(y) * width + x];
                // A set bit stands for all four colour bits; in 256 colours
                // only the low nibble is touched, as the driver did.
                p = uint8_t((p & (s | 0xF0)) ^ c);
            }
        }
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        const Rgb6& e = palette[indices[i]];
        rgb[i * 3] = expand(e.r);
        rgb[i * 3 + 1] = expand(e.g);
        rgb[i * 3 + 2] = expand(e.b);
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
