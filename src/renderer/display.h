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
void Cls(uint8_t* Where, uint8_t Col);
void flip(const uint8_t* source, uint8_t* dest);
void Pal(Renderer& r, uint8_t Col, uint8_t R, uint8_t G, uint8_t B);
// One frame per tick until Escape (or the window is closed).
void MoveAround(Renderer& r);

}  // namespace renderer
