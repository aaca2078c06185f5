#include "platform/web/web_keyboard.h"

#include "platform/cp437.h"

namespace platform {

namespace {

struct ExtendedKey {
    std::string_view key;
    int plain, shift, ctrl, alt;  // 0: no code in that state
};

// PC scan codes and the codes the BIOS gave with Shift, Ctrl and Alt. The
// keypad with Num Lock off arrives under the names of the cursor block.
constexpr ExtendedKey kExtendedKeys[] = {
    {"F1", 59, 84, 94, 104},    {"F2", 60, 85, 95, 105},      {"F3", 61, 86, 96, 106},
    {"F4", 62, 87, 97, 107},    {"F5", 63, 88, 98, 108},      {"F6", 64, 89, 99, 109},
    {"F7", 65, 90, 100, 110},   {"F8", 66, 91, 101, 111},     {"F9", 67, 92, 102, 112},
    {"F10", 68, 93, 103, 113},  {"F11", 133, 135, 137, 139},  {"F12", 134, 136, 138, 140},
    {"Home", 71, 71, 119, 151}, {"ArrowUp", 72, 72, 141, 152}, {"PageUp", 73, 73, 132, 153},
    {"ArrowLeft", 75, 75, 115, 155}, {"ArrowRight", 77, 77, 116, 157}, {"End", 79, 79, 117, 159},
    {"ArrowDown", 80, 80, 145, 160}, {"PageDown", 81, 81, 118, 161}, {"Insert", 82, 82, 146, 162},
    {"Delete", 83, 83, 147, 163},
};

// One character of text: a single UTF-8 sequence.
bool IsOneCharacter(std::string_view key) {
    if (key.empty()) return false;
    unsigned char lead = static_cast<unsigned char>(key[0]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return length == key.size();
}

}  // namespace

std::string DosKeyCodes(const PageKey& key) {
    if (key.key == "Enter") return key.ctrl ? "\n" : "\r";
    if (key.key == "Escape") return "\x1b";
    if (key.key == "Backspace") return key.ctrl ? "\x7f" : "\b";
    if (key.key == "Tab") return key.shift ? std::string("\0\x0f", 2) : "\t";
    for (const ExtendedKey& e : kExtendedKeys) {
        if (e.key != key.key) continue;
        int scan = key.alt ? e.alt : key.ctrl ? e.ctrl : key.shift ? e.shift : e.plain;
        if (scan == 0) return {};
        return std::string{'\0', char(scan)};
    }
    if (!IsOneCharacter(key.key)) return {};
    char c = key.key[0];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (key.altGraph) return Utf8ToCp437(key.key);
    if (key.ctrl && !key.alt) return letter ? std::string(1, char((c | 0x20) - 'a' + 1)) : std::string();
    if (key.ctrl || key.alt) return {};
    return Utf8ToCp437(key.key);
}

}  // namespace platform
