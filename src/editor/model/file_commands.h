// The File menu's model commands.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/model/unsaved_changes.h"

namespace editor {

void NewModel(Editor& ed);
void LoadModel(Editor& ed);
void SaveModel(Editor& ed);
void SaveModelAs(Editor& ed);
void RevertModel(Editor& ed);

// The full DOS path of a model file: FolderPath + "\" + name.
std::string ModelPath(const std::string& drive, const std::string& folder, const std::string& name);

}  // namespace editor
