// The modal help viewer: one chapter of the help file at a time, in pages,
// with links between chapters.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor.h"

namespace editor {

// Shows the viewer at the named chapter and returns when the user leaves
// it; the main screen is repainted.
void ShowHelp(Editor& ed, std::string_view chapter);

// Shows one chapter of the help file (a DOS path) until the user leaves
// it; HelpChapter then holds the chapter to show next, or is empty.
void ShowHelpChapter(Editor& ed, std::string name, std::string_view fileName);

}  // namespace editor
