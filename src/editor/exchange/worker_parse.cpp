// A build without processes (the web page) has no child to hold the mesh
// library's parse of a hostile file: the machine parses it apart from the
// program (the page's worker), in the time the limits give and in memory
// capped where the worker was built, and the answer is checked here as the
// child's is.
#include "editor/exchange/child_parse.h"

#include "platform/machine.h"

namespace editor {

bool ParseInChild(const std::string& nativePath, const ChildLimits& limits, PlainFaces& faces, std::string& reason) {
    std::string answer;
    if (!limits.machine) {
        reason = "this version has no importer";
        return false;
    }
    if (!limits.machine->ParseForeignFile(nativePath, limits.seconds, answer, reason)) return false;
    return ReadPlainFaces(answer, faces, reason);
}

}  // namespace editor
