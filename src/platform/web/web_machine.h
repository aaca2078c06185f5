// The machine of a web page, on emscripten's HTML5 API: the screen is the
// page's canvas, the three programs run one after another in the page, and
// the program folder lives in the browser's storage.
#pragma once

#include <span>

#include "platform/web/relay.h"

namespace platform {

// Runs the first of the programs, and whatever it hands over to, for as
// long as the page is open; when one ends, the page offers to start the
// first again. Never returns.
[[noreturn]] void RunWebPage(std::span<const Program> programs, const std::string& programFolder);

}  // namespace platform
