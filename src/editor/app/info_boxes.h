// The Help menu's two information boxes.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// "ZEPT Designer v0.43b build 195" and what the program is.
void ShowAbout(Editor& ed);
// The face limit, the faces in use and the memory behind them.
void ShowMemoryUsage(Editor& ed);

// The texts of the two boxes, lines separated by character 13.
std::string AboutText(const Editor& ed);
std::string MemoryUsageText(Editor& ed);

}  // namespace editor
