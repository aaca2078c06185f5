// Keys of the host keyboard as the PC keyboard BIOS delivered them.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The DOS characters of a key press that produces no text: Enter, Esc,
// Backspace, Tab, Ctrl+letter, and the extended keys as 0 and the scan code.
// Empty for keys whose text arrives as text input, or that have no code.
std::string DosKeyCodes(const SDL_Keysym& key);

}  // namespace platform
