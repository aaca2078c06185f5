// The launcher between editor and renderer: marks the hand-off in the
// settings file, runs the renderer and starts the editor again.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace launcher {

// The three names, all in the program folder (the current directory).
inline constexpr const char* kSettingsFile = "zept.ini";
inline constexpr const char* kRendererProgram = "zeptfx";
inline constexpr const char* kEditorProgram = "zept";
// Why the preview did not run, for the editor to show on its return.
inline constexpr const char* kPreviewReportFile = "ZEPTVIEW.ERR";
// HandOffFlag: 1 = a model waits in the hand-off file.
inline constexpr int64_t kHandOffFlagOffset = 4;

// Returns only when the editor was not started: a non-zero status.
int RunLauncher(platform::Machine& machine);

}  // namespace launcher
