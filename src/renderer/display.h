// The 320 x 200 screen, its grey palette, the off-screen buffer and the
// frame loop.
#pragma once

#include <cstdint>

#include "renderer/renderer_state.h"

namespace renderer {

void SetMCGA(Renderer& r);
void SetText(Renderer& r);
// False when the 64000 bytes cannot be had.
bool SetUpVirtual(Renderer& r);
void ShutDown(Renderer& r);
// Clear screen: every pixel of a buffer to one colour.
void Cls(uint8_t* Where, uint8_t Col);
// Shows a finished frame: the whole buffer copied onto the screen.
void flip(const uint8_t* source, uint8_t* dest);
// Sets one palette entry, keeping the low six bits of each intensity.
void Pal(Renderer& r, uint8_t Col, uint8_t R, uint8_t G, uint8_t B);
// The frame loop, which turns the model round: one frame per tick until
// Escape (or the window is closed).
void MoveAround(Renderer& r);

}  // namespace renderer
