// Export of the model to another program's mesh format, by the extension
// of the file written.
#pragma once

#include <string>
#include <vector>

#include "editor/editor.h"

namespace editor {

enum class MeshFormat { Unknown, Obj, Stl, Ply, Glb };

// The format a file name's extension names (case does not matter).
MeshFormat MeshFormatOf(const std::string& fileName);

// The file written beside nativePath without being named: an OBJ's MTL,
// its extension in the same case. "" for the other formats.
std::string CompanionFile(const std::string& nativePath);

struct ExportChoice {
    bool asciiStl = false;
    bool enabledLayersOnly = false;
};

// Writes the model to nativePath (and, for OBJ, its MTL file beside it).
// True with the summary in message, or false with the reason; a file that
// was there before stays whole when writing fails. The paths of the files
// written go into written, when given; the machine, when there is one, is
// told of each.
bool ExportModelFile(const Model& model, platform::Machine* machine, const std::string& nativePath,
                     const ExportChoice& choice, std::string& message, std::vector<std::string>* written = nullptr);
bool ExportModelFile(const Editor& ed, const std::string& nativePath, const ExportChoice& choice, std::string& message,
                     std::vector<std::string>* written = nullptr);

}  // namespace editor
