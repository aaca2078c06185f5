// F1 where the pointer is: which chapter of the manual is about the
// control under it.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// The chapter about what lies at (x, y) on the main screen: a menu title,
// a tab, a button of the side panel or of the tool bar, the side panel's
// page, or one of the two views; "Index" anywhere else.
std::string HelpChapterAt(const Editor& ed, int x, int y);

}  // namespace editor
