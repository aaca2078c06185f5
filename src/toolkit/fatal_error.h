// The editor's one way out of a condition it cannot continue from.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

// The report's lines, as printed on the text screen.
std::string FatalErrorReport(float code);

// Leaves graphics, prints the report and ends the program with the code as
// its exit status.
[[noreturn]] void FatalError(Toolkit& tk, float code);

}  // namespace toolkit
