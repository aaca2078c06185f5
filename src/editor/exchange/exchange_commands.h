// The File menu's Import Model and Export Model.
#pragma once

#include "editor/editor.h"

namespace editor {

// Chooses a mesh file and adds its faces to the model (one step to undo).
void ImportModel(Editor& ed);
// Chooses a file name and format and writes the model in it.
void ExportModel(Editor& ed);

}  // namespace editor
