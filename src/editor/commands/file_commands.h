// The File menu's model commands.
#pragma once

#include <string>

#include "editor/commands/unsaved_changes.h"
#include "editor/editor.h"

namespace editor {

void NewModel(Editor& ed);
void LoadModel(Editor& ed);
void SaveModel(Editor& ed);
void SaveModelAs(Editor& ed);
void RevertModel(Editor& ed);

// Loads the model file at a native path (relative to the current folder)
// as Load does: on success it is the model, named and unmodified, and its
// folder is where the file dialogs and Save go. Otherwise the model stays
// as it was and the message box text for the failure is returned.
std::string OpenModelFile(Editor& ed, const std::string& nativePath);
// After a model file that could not be opened: the file dialogs start in
// its folder, as they would for one that opened, unless a named model is
// on the screen.
void StartDialogsBeside(Editor& ed, const std::string& nativePath);
// Opens or hands out the model as the user asked from outside the screen.
void ActOnOutsideRequest(Editor& ed);

// The full DOS path of a model file: FolderPath + "\" + name.
std::string ModelPath(const std::string& drive, const std::string& folder, const std::string& name);
// Whether a file dialog's choice `name` at `path` may be written: not a
// folder (said in a box), and an existing file only once the user agrees
// to overwrite it.
bool MayWriteFile(Editor& ed, const std::string& path, const std::string& name);

}  // namespace editor
