// The window's own icon, compiled from the application icon's art in
// data/icon at build time: RGBA bytes, row by row.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kWindowIconSize = 64;
extern const uint8_t kWindowIcon[kWindowIconSize * kWindowIconSize * 4];

}  // namespace platform
