// The Load Model and Save Model As dialogs: a drive list, a folder list, a
// file list under a filter, and OK and Cancel. They browse in CurrentDrive
// and CurrentFolder and leave them where the user went, also on Cancel.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/files/file_dialog_slots.h"

namespace editor {


// The chosen file's name (no drive or folder), or "" when cancelled.
std::string LoadModelDialog(Editor& ed);
// The Load dialog with a drop list of the formats that can be imported.
std::string ImportModelDialog(Editor& ed);
// The name typed or picked once it is a valid file name, or "" when cancelled.
std::string SaveAsDialog(Editor& ed);
// The Save As dialog with drop lists of the formats written and of the
// layers that go; a name typed without an extension gets the format's.
std::string ExportModelDialog(Editor& ed);

// The pattern of the selected item of a format list, "Name (*.EXT)", and
// its extension with the dot.
std::string FormatPattern(const Editor& ed, int list);
std::string FormatExtension(const Editor& ed, int list);

// Refill and redraw both lists for the current folder and filter.
void RefreshLoadLists(Editor& ed);
void RefreshSaveLists(Editor& ed);
// The file list's selected entry into the name field and the file label.
void ShowSelectedFile(Editor& ed);

}  // namespace editor
