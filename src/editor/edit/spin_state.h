// What spin to solid keeps between its dialog and the sweep.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

struct SpinState {
    // Empty unless the options dialog was cancelled: then character 1.
    std::string SpinDialogResult;
    int16_t SpinInterval = 45;  // degrees, 1..359
};

}  // namespace editor
