// The window's close button pressed while a modal loop waits: the loop
// ends as if cancelled, and the main loop then takes the request as Exit.
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

// True while a close request waits; a modal loop checks it once per pass.
bool CloseRequestWaiting(Toolkit& tk);
// True once per close request, which it clears: the main loop's check.
bool TakeCloseRequest(Toolkit& tk);

}  // namespace toolkit
