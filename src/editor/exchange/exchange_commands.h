// The File menu's Import Model and Export Model.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// Chooses a mesh file and adds its faces to the model (one step to undo).
void ImportModel(Editor& ed);
// Adds the faces of the mesh file at nativePath, with the Import command's
// question about units and its messages.
void ImportModelFile(Editor& ed, const std::string& nativePath);
// Chooses a file name and format and writes the model in it.
void ExportModel(Editor& ed);

}  // namespace editor
