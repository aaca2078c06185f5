// The rule a name typed into the Save As dialog must pass: a DOS 8.3 name.
#pragma once

#include <string_view>

namespace editor {

// 1 when name is a DOS file name (at most 8 characters, an optional dot and
// at most 3 more, none of the reserved characters), else 0.
int ValidFileName(std::string_view name);

}  // namespace editor
