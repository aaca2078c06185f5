// What start-up keeps for itself: the splash picture's palette, which the
// fade-out darkens step by step.
#pragma once

#include <array>

#include "platform/machine.h"

namespace editor {

struct StartUpState {
    std::array<platform::Rgb6, 256> SplashPalette{};
};

}  // namespace editor
