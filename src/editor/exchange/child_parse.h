// A foreign file parsed in a child process under limits of time and
// memory; only plain faces come back, over a pipe, to be checked.
#pragma once

#include <cstdint>
#include <string>

#include "editor/exchange/foreign_file.h"
#include "editor/exchange/plain_faces.h"

namespace platform {
class Machine;
}

namespace editor {

struct ChildLimits {
    int seconds = 30;                   // of processor time, and of waiting for the answer
    uint64_t memoryBytes = 2ull << 30;  // address space beyond what the child starts with
    ForeignParser parser = nullptr;     // nullptr: the mesh library
    // Where there are no processes (the web page), the machine parses the
    // file in their place; unused where there are.
    platform::Machine* machine = nullptr;
};

// True with the faces; false with why not: the library's reason, or that
// the child crashed, ran out of time or memory, or answered nonsense.
bool ParseInChild(const std::string& nativePath, const ChildLimits& limits, PlainFaces& faces, std::string& reason);

}  // namespace editor
