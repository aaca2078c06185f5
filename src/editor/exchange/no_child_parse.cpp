// A build without processes (the web page) has no child to hold the mesh
// library's parse of a hostile file, so it reads no foreign files at all.
#include "editor/exchange/child_parse.h"

namespace editor {

bool ParseInChild(const std::string&, const ChildLimits&, PlainFaces&, std::string& reason) {
    reason = "this version reads only ZEPT models; import the file with the desktop program";
    return false;
}

}  // namespace editor
