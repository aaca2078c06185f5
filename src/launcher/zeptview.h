// The launcher between editor and renderer: marks the hand-off in the
// settings file, runs the renderer and starts the editor again.
#pragma once

#include <string>

#include "platform/machine.h"

namespace launcher {

// The three names, all in the program folder (the current directory).
inline constexpr const char* kSettingsFile = "zept.ini";
inline constexpr const char* kRendererProgram = "zeptfx";
inline constexpr const char* kEditorProgram = "zept";

// Returns only when the editor could not be started: a non-zero status.
int RunLauncher(platform::Machine& machine);

// Writes the hand-off flag byte at offset 4 of the settings file, creating
// the file if needed and changing no other byte. 0 or the system's error.
int WriteHandOffFlag(const std::string& settingsPath, unsigned char value);

}  // namespace launcher
