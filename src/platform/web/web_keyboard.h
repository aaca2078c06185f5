// Keys of a web page's keyboard events as the PC keyboard BIOS delivered
// them. Knows nothing of the browser: it works on the event's values.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct PageKey {
    std::string_view key;  // KeyboardEvent.key: "a", "Enter", "ArrowUp", "Dead", ...
    bool shift = false, ctrl = false, alt = false;
    bool altGraph = false;  // the key's text came through AltGr
};

// The DOS characters of one key press: its text in code page 437, Enter,
// Esc, Backspace, Tab, Ctrl+letter, and the extended keys as 0 and the scan
// code. Empty for keys without a code (a lone Shift, a dead key).
std::string DosKeyCodes(const PageKey& key);

}  // namespace platform
