// The history kept across the real-time preview: written beside the
// session file when the editor gives way, taken back when it returns.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor.h"

namespace editor {

// The file's bytes: "ZEPTHIS1", a CRC-32 of everything after it, the
// CRC-32 of the model as it is now, the position, the saved position, and
// the steps; 16-bit words and 32-bit numbers little-endian.
std::string HistoryFileBytes(Editor& ed);
bool WriteHistoryFile(Editor& ed, const std::string& nativePath, std::string& error);

// Reads and removes the file. Its history replaces the empty one only when
// the file is whole, every step fits the arrays and each other, and it
// ends at the model that came back; otherwise it is ignored, silently.
void TakeBackHistory(Editor& ed, const std::string& nativePath);
// The same for the file's bytes, read already.
void TakeBackHistoryBytes(Editor& ed, std::string_view bytes);

}  // namespace editor
