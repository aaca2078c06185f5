// The Load Model and Save Model As dialogs: a drive list, a folder list, a
// file list under a filter, and OK and Cancel. They browse in CurrentDrive
// and CurrentFolder and leave them where the user went, also on Cancel.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// The chosen file's name (no drive or folder), or "" when cancelled.
std::string LoadModelDialog(Editor& ed);
// The name typed or picked once it is a valid file name, or "" when cancelled.
std::string SaveAsDialog(Editor& ed);

// Refill and redraw both lists for the current folder and filter.
void RefreshLoadLists(Editor& ed);
void RefreshSaveLists(Editor& ed);
// The file list's selected entry into the name field and the file label.
void ShowSelectedFile(Editor& ed);

}  // namespace editor
