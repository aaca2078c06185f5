#include "toolkit/graphics.h"

#include <cmath>

#include "toolkit/raster.h"

namespace toolkit {

void BuildBitMaskTable(Toolkit& tk) {
    for (int k = 1; k <= 8; ++k) tk.BitMask[size_t(k)] = uint8_t(1u << (8 - k));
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
    int x = left;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        if (c >= 200) {
            FillRect(tk, x + 1, top + 1, x + 6, top + 7, c - 200);
            OutlineRect(tk, x + 1, top + 1, x + 6, top + 7, 0);
        } else if (c != 32 && c < 128) {
            float running = slant * 8.0f;
            for (int j = 1; j <= 8; ++j) {
                int shift = int(std::nearbyint(running));
                uint8_t row = kFont8x8[c][j - 1];
                for (int k = 1; k <= 8; ++k)
                    if (row & tk.BitMask[size_t(k)]) SetPixel(tk, x + k + shift, top + j, colour);
                running -= slant;
            }
        }
        x += 8;
    }
}

}  // namespace toolkit
