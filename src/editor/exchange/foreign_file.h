// The mesh library's reading of a foreign file, down to plain faces. It
// runs only in the import child (child_parse.h), or in the web page's
// import worker: a file that crashes or hangs the library takes nothing
// else with it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/exchange/plain_faces.h"

namespace editor {

// What the importer runs: the mesh library's reading (ParseForeignFile),
// or a test's stand-in.
using ForeignParser = bool (*)(const std::string& nativePath, PlainFaces& faces, std::string& reason);

// True with the file's triangles and quads, larger polygons cut into
// triangles (polygon_cut.h), node transforms applied (faces
// with corners that are no numbers counted and left out), grouped by material when the file uses more than one and by
// mesh otherwise (a lone mesh named after its material if that has a name
// of its own); false with the library's reason.
bool ParseForeignFile(const std::string& nativePath, PlainFaces& faces, std::string& reason);

// What the importer (the child, or the page's worker) hands back for the
// file: the plain faces' bytes, or a failure's with the reason, also when
// the parse needs more than memoryBytes or throws.
std::string ImporterAnswer(const std::string& nativePath, ForeignParser parse, uint64_t memoryBytes);

}  // namespace editor
