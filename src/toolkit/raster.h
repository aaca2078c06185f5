// Raster operations on the frame buffer: every drawing routine is built on
// these, so all backends show identical pixels. Coordinates are absolute
// screen pixels; everything honours the clip rectangle.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

namespace toolkit {

void FillRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour);
void OutlineRect(Toolkit& tk, int x1, int y1, int x2, int y2, int colour);
// Bresenham from the first end point; the style is consumed from its most
// significant bit, one bit a pixel, repeating every 16 pixels.
void DrawLine(Toolkit& tk, int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
void SetPixel(Toolkit& tk, int x, int y, int colour);
int GetPixel(Toolkit& tk, int x, int y);  // 0 outside the screen
// Saves (x1, y1)-(x2, y2) inclusive; pixels off the screen save as 0.
void SaveRect(Toolkit& tk, int x1, int y1, int x2, int y2, SavedRect& into);
// Puts saved pixels back with their top-left corner at (x, y).
void RestoreRect(Toolkit& tk, const SavedRect& from, int x, int y);
void SetClip(Toolkit& tk, int x1, int y1, int x2, int y2);
void ResetClip(Toolkit& tk);

}  // namespace toolkit
