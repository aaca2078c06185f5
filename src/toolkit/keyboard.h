// Reading the keyboard without waiting.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

// One character of the keyboard, or -1 when none is waiting. An extended
// key (0 and its scan code) is taken whole and reported as 0, so its scan
// code never reads as Enter or Escape.
int ReadWholeKey(Toolkit& tk);

}  // namespace toolkit
