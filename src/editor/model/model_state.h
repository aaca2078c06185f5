// The editor's model and the working arrays beside it, created once at
// start-up.
#pragma once

#include "model/model.h"
#include "platform/int_index.h"
#include <string>

namespace editor {

constexpr float kBytesPerFace = 53.6f;

struct ModelState {
    Model model;
    platform::IntVector<int16_t> PickCandidates;                      // 0..FaceLimit
    platform::IntVector<platform::IntArray<int16_t, 3>> DragCorners;  // 0..FaceLimit, columns 1 face and 2 corner
    std::string ModelFileName;
    // The system's reason for the last failed model file read or write.
    std::string FileErrorReason;
    // LayerLabel lives in item list 1 of the list boxes (items 1..16).
};

}  // namespace editor
