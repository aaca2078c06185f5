// The mesh library's reading of a foreign file, down to plain faces. It
// runs only in the import child (child_parse.h): a file that crashes or
// hangs the library takes nothing else with it.
#pragma once

#include <string>

#include "editor/exchange/plain_faces.h"

namespace editor {

// True with the file's triangles and quads, larger polygons cut into
// triangles (polygon_cut.h), node transforms applied (faces
// with corners that are no numbers counted and left out), grouped by material when the file uses more than one and by
// mesh otherwise (a lone mesh named after its material if that has a name
// of its own); false with the library's reason.
bool ParseForeignFile(const std::string& nativePath, PlainFaces& faces, std::string& reason);

}  // namespace editor
