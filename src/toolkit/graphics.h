// The palette and the three routines every widget is built on.
#pragma once

#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

extern const uint8_t kFont8x8[128][8];

// Fills the column-mask table used by DrawText.
void BuildBitMaskTable(Toolkit& tk);
void SetPaletteEntry(Toolkit& tk, int index, int red, int green, int blue);
void DrawBevelBox(Toolkit& tk, int top, int left, int height, int width, int fill, int raised, int outline);
void DrawCaptionBox(Toolkit& tk, int top, int left, int height, int width, int fill, int raised, int outline,
                    std::string_view caption, int textColour, int dy, int dx);
void DrawText(Toolkit& tk, std::string_view text, int colour, int top, int left, float slant = 0.0f);

}  // namespace toolkit
