// The main loop's keys: one key a pass, read without waiting.
#pragma once

#include "editor/editor.h"

namespace editor {

// Scan codes of the extended keys the editor answers to.
constexpr int kKeyF1 = 59, kKeyHome = 71, kKeyUp = 72, kKeyLeft = 75, kKeyRight = 77, kKeyDown = 80,
              kKeyDelete = 83;

// Reads one key, if one waits, and acts on it. An extended key arrives as
// 0 followed by its scan code and is taken whole.
void DispatchKey(Editor& ed);

}  // namespace editor
