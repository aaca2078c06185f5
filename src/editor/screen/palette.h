// The main screen's colours: the layers' colours are among them.
#pragma once

#include "platform/machine.h"

namespace editor {

// Colour i of the main screen's palette: the standard 16 with the two
// greys of the frame.
platform::Rgb6 ScreenPaletteEntry(int i);

}  // namespace editor
