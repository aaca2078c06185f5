// The splash picture shown on the 320x200, 256-colour screen while the
// editor prepares itself, and its fade to black.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

constexpr size_t kSplashPixels = 64000, kSplashPaletteOffset = 64001, kSplashFileLength = 65025;

// Shows the picture of the splash file (a native path): all colours black,
// the pixels, then the palette, kept in SplashPalette. A missing or short
// file shows what it has and leaves the rest black.
void ShowSplash(Editor& ed, const std::string& path);

// Waits until a key is pressed or the mouse clicked (either is consumed),
// or a second has passed.
void WaitForSplash(Editor& ed);

// 65 steps from the picture's colours to black, one tick each.
void FadeOutSplash(Editor& ed);

}  // namespace editor
