// The renderer program: shows the hand-off model turning until Escape.
#pragma once

#include "platform/machine.h"

namespace renderer {

// The program's exit status: 0 after Escape, else the error number.
int RunRenderer(platform::Machine& machine);

}  // namespace renderer
