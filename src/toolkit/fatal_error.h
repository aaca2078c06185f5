// The editor's one way out of a condition it cannot continue from.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

// The report's lines, as printed on the text screen. The location says
// where it went wrong: a file's DOS path and the system's reason or the
// check that failed ("C:\ZEPT\DATA\GRBUTTNS.DAT: No such file or directory").
std::string FatalErrorReport(float code, std::string_view location = {});

// Leaves graphics, prints the report and ends the program with the code as
// its exit status.
[[noreturn]] void FatalError(Toolkit& tk, float code, std::string_view location = {});

}  // namespace toolkit
