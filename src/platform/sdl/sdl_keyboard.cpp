/*
 * Turns one key press into one character, a zero and a scan code, or nothing. Keys with a
 * character of their own are answered first, then Ctrl+letter, both by the symbol of the host's
 * layout; the rest are looked up in a table by physical key. Keypad keys are first mapped to
 * cursor keys, so both share the table's rows.
 */
#include "platform/sdl/sdl_keyboard.h"

namespace platform {

namespace {

struct ExtendedKey {
    SDL_Scancode key;
    int plain, shift, ctrl, alt;  // 0: no code in that state
};

// PC scan codes and the codes the BIOS gave with Shift, Ctrl and Alt.
constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_F1, 59, 84, 94, 104},    {SDL_SCANCODE_F2, 60, 85, 95, 105},
    {SDL_SCANCODE_F3, 61, 86, 96, 106},    {SDL_SCANCODE_F4, 62, 87, 97, 107},
    {SDL_SCANCODE_F5, 63, 88, 98, 108},    {SDL_SCANCODE_F6, 64, 89, 99, 109},
    {SDL_SCANCODE_F7, 65, 90, 100, 110},   {SDL_SCANCODE_F8, 66, 91, 101, 111},
    {SDL_SCANCODE_F9, 67, 92, 102, 112},   {SDL_SCANCODE_F10, 68, 93, 103, 113},
    {SDL_SCANCODE_F11, 133, 135, 137, 139}, {SDL_SCANCODE_F12, 134, 136, 138, 140},
    {SDL_SCANCODE_HOME, 71, 71, 119, 151}, {SDL_SCANCODE_UP, 72, 72, 141, 152},
    {SDL_SCANCODE_PAGEUP, 73, 73, 132, 153}, {SDL_SCANCODE_LEFT, 75, 75, 115, 155},
    {SDL_SCANCODE_RIGHT, 77, 77, 116, 157}, {SDL_SCANCODE_END, 79, 79, 117, 159},
    {SDL_SCANCODE_DOWN, 80, 80, 145, 160}, {SDL_SCANCODE_PAGEDOWN, 81, 81, 118, 161},
    {SDL_SCANCODE_INSERT, 82, 82, 146, 162}, {SDL_SCANCODE_DELETE, 83, 83, 147, 163},
};

// The keypad with Num Lock off works as the cursor block.
SDL_Scancode KeypadAsCursorKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_KP_7: return SDL_SCANCODE_HOME;
        case SDL_SCANCODE_KP_8: return SDL_SCANCODE_UP;
        case SDL_SCANCODE_KP_9: return SDL_SCANCODE_PAGEUP;
        case SDL_SCANCODE_KP_4: return SDL_SCANCODE_LEFT;
        case SDL_SCANCODE_KP_6: return SDL_SCANCODE_RIGHT;
        case SDL_SCANCODE_KP_1: return SDL_SCANCODE_END;
        case SDL_SCANCODE_KP_2: return SDL_SCANCODE_DOWN;
        case SDL_SCANCODE_KP_3: return SDL_SCANCODE_PAGEDOWN;
        case SDL_SCANCODE_KP_0: return SDL_SCANCODE_INSERT;
        case SDL_SCANCODE_KP_PERIOD: return SDL_SCANCODE_DELETE;
        default: return key;
    }
}

}  // namespace

std::string DosKeyCodes(const SDL_Keysym& key) {
    const bool shift = key.mod & KMOD_SHIFT, ctrl = key.mod & KMOD_CTRL, alt = key.mod & KMOD_ALT;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return ctrl ? "\n" : "\r";
        case SDLK_ESCAPE: return "\x1b";
        case SDLK_BACKSPACE: return ctrl ? "\x7f" : "\b";
        // The explicit length keeps the leading zero, which would otherwise end the string at
        // once.
        case SDLK_TAB: return shift ? std::string("\0\x0f", 2) : "\t";
        default: break;
    }
    // Ctrl+C gives 'c' - 'a' + 1 = 3. With Alt held too, a letter falls through to the table,
    // which has no letters, and yields nothing.
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) return std::string(1, char(key.sym - SDLK_a + 1));
    // With Num Lock on, a keypad digit keeps its own code, matches no row and returns empty.
    SDL_Scancode code = (key.mod & KMOD_NUM) ? key.scancode : KeypadAsCursorKey(key.scancode);
    for (const ExtendedKey& e : kExtendedKeys) {
        if (e.key != code) continue;
        // Alt wins over Ctrl and Ctrl over Shift: Ctrl+Shift+F1 gives 94.
        int scan = alt ? e.alt : ctrl ? e.ctrl : shift ? e.shift : e.plain;
        if (scan == 0) return {};
        return std::string{'\0', char(scan)};
    }
    return {};
}

}  // namespace platform
