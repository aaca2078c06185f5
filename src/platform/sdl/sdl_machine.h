// The machine of a desktop window, on SDL2. The window opens when the
// program first enters a graphics mode, so a program that only prints
// (the launcher) never shows one.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

// The title names the window and the box of a fatal report.
std::unique_ptr<Machine> MakeSdlMachine(const std::string& title);

}  // namespace platform
