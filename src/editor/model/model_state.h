// What the editor keeps about the model's file beside the model itself.
#pragma once

#include <string>

namespace editor {

constexpr float kBytesPerFace = 53.6f;

struct ModelFileState {
    std::string ModelFileName;
    // The system's reason for the last failed model file read or write.
    std::string FileErrorReason;
};

}  // namespace editor
