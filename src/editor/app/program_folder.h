// One running editor per program folder. A second editor started in a
// folder that another one holds runs in an instance folder of its own, so
// that neither touches the other's settings, hand-off or session files.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// The program folder's path as the editor starts in it (its current
// folder): "C:" or "C:\HOME\U\ZEPT".
std::string GetDefaultPath();

// Start-up, before any file of the program folder is read: holds the
// current folder, or else moves the editor (ProgramFolder and the current
// directory, where the launcher and the renderer work) into a numbered
// instance folder that it holds. Returns the DOS path of the folder the
// user's files belong in, where the file dialogs start: the main program
// folder also for an instance. Ends the program with a report when no
// folder of its own can be made.
std::string HoldProgramFolder(Editor& ed);

// The editor's end: a temporary instance folder (made where no numbered
// one could be, and never found again) is removed.
void LeaveProgramFolder(Editor& ed);

// An instance folder, made or reused: links to the programs and DATA of
// the main folder, and the main folder's settings with the hand-off mark
// cleared, unless a model waits there from a preview that did not come
// back. False (error set) when it cannot be made.
bool PrepareInstanceFolder(Editor& ed, const std::string& mainFolder, const std::string& folder, std::string& error);

}  // namespace editor
