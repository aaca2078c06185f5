#include "toolkit/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "toolkit/raster.h"

namespace toolkit {

void BuildBitMaskTable(Toolkit& tk) {
    for (int k = 1; k <= 8; ++k) tk.BitMask[k] = uint8_t(1u << (8 - k));
}

void SetPaletteEntry(Toolkit& tk, int index, int red, int green, int blue) {
    tk.machine.SetPalette(index, red, green, blue);
}

namespace {
void DrawBevelEdges(Toolkit& tk, int top, int left, int height, int width, int light, int dark) {
    OutlineRect(tk, left, top, left + width, top + height, light);
    DrawLine(tk, left + width, top, left + width, top + height, dark);
    DrawLine(tk, left, top + height, left + width, top + height, dark);
}

void FillAndFrame(Toolkit& tk, int top, int left, int height, int width, int fill, int outline) {
    FillRect(tk, left, top, left + width, top + height, fill);
    if (outline >= 0 && outline <= 15) OutlineRect(tk, left - 1, top - 1, left + width + 1, top + height + 1, outline);
}

// A glyph row's pixels as the bytes of a word read from its first column:
// bit 7 of the row is the first byte, so the lowest on a little-endian
// machine.
constexpr std::array<uint64_t, 256> kRowPixels = [] {
    std::array<uint64_t, 256> table{};
    for (int row = 0; row < 256; ++row)
        for (int k = 0; k < 8; ++k)
            if (row & (0x80 >> k)) table[row] |= 0xFFull << (8 * k);
    return table;
}();
static_assert(std::endian::native == std::endian::little, "glyph rows are written as little-endian words");
}  // namespace

void DrawBevelBox(Toolkit& tk, int top, int left, int height, int width, int fill, int raised, int outline) {
    FillAndFrame(tk, top, left, height, width, fill, outline);
    int light = fill + 8;
    int dark = fill > 8 ? fill - 8 : 8;
    if (raised == 0) std::swap(light, dark);
    DrawBevelEdges(tk, top, left, height, width, light, dark);
}

void DrawCaptionBox(Toolkit& tk, int top, int left, int height, int width, int fill, int raised, int outline,
                    std::string_view caption, int textColour, int dy, int dx) {
    FillAndFrame(tk, top, left, height, width, fill, outline);
    int light = 11, dark = 8;
    if (raised == 0) std::swap(light, dark);
    DrawBevelEdges(tk, top, left, height, width, light, dark);
    int press = raised == 0 ? 1 : 0;
    int x = left - (8 * int(caption.size())) / 2 + width / 2 + dx + press;
    int y = top + height / 2 + dy + press - 4;
    DrawText(tk, caption, textColour, y, x, 0.0f);
}

void DrawText(Toolkit& tk, std::string_view text, int colour, int top, int left, float slant) {
    // Each row's shift is the same for every glyph of the text.
    int shift[9] = {};
    float running = slant * 8.0f;
    for (int j = 1; j <= 8; ++j) {
        shift[j] = int(std::nearbyint(running));
        running -= slant;
    }
    const auto [leastShift, mostShift] = std::minmax_element(shift + 1, shift + 9);
    // The pixels a character at x can touch: a glyph's x + 1 + shift to
    // x + 8 + shift, a swatch's x + 1 to x + 6, on rows top + 1 to top + 8.
    const int reachLeft = 1 + std::min(*leastShift, 0), reachRight = 8 + std::max(*mostShift, 0);
    const int width = tk.machine.Width();
    const int clipLeft = std::max(tk.ClipX1, 0), clipRight = std::min(tk.ClipX2, width - 1);
    const int clipTop = std::max(tk.ClipY1, 0), clipBottom = std::min(tk.ClipY2, tk.machine.Height() - 1);
    if (top + 8 < clipTop || top + 1 > clipBottom) return;
    // A glyph whose whole cell lies inside the clip and the screen is written
    // straight into the frame; one at an edge goes pixel by pixel.
    const int xmin = clipLeft - 1 - *leastShift, xmax = clipRight - 8 - *mostShift;
    const bool rowsInside = top + 1 >= clipTop && top + 8 <= clipBottom;
    Canvas canvas(tk);
    uint8_t* const frame = tk.machine.Frame();
    const uint64_t ink = 0x0101010101010101ull * uint8_t(colour);
    int x = left - 8;
    for (char ch : text) {
        x += 8;
        if (x + reachRight < clipLeft) continue;
        // The characters after this one lie further right still.
        if (x + reachLeft > clipRight) break;
        int c = static_cast<unsigned char>(ch);
        if (c >= 200) {
            canvas.FillRect(x + 1, top + 1, x + 6, top + 7, c - 200);
            canvas.OutlineRect(x + 1, top + 1, x + 6, top + 7, 0);
        } else if (c != 32 && c < 128) {
            const bool inside = rowsInside && x >= xmin && x <= xmax;
            for (int j = 1; j <= 8; ++j) {
                uint8_t row = kFont8x8[c][j - 1];
                if (!inside) {
                    for (int k = 1; k <= 8; ++k)
                        if (row & tk.BitMask[k]) canvas.SetPixel(x + k + shift[j], top + j, colour);
                    continue;
                }
                // The row's eight pixels are read, set where the glyph has
                // them and written back as one word.
                uint8_t* line = frame + size_t(top + j) * size_t(width) + size_t(x + 1 + shift[j]);
                uint64_t pixels;
                std::memcpy(&pixels, line, 8);
                pixels = (pixels & ~kRowPixels[row]) | (ink & kRowPixels[row]);
                std::memcpy(line, &pixels, 8);
            }
        }
    }
}

}  // namespace toolkit
