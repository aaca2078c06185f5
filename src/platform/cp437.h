// Code page 437, the character set of the programs' text, and the UTF-8 of
// the host's keyboard and terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code page 437 bytes of UTF-8 text; characters the code page lacks are
// left out.
std::string Utf8ToCp437(std::string_view utf8);
// UTF-8 of code page 437 text; bytes below 128 stay as they are.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace platform
