// The model: fixed arrays of four-cornered faces on 16 layers, created once
// at start-up. Slot 0 of every array exists and is never part of the model.
#pragma once

#include "model/corners.h"
#include "platform/int_index.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

constexpr float kBytesPerFace = 53.6f;
constexpr int kFaceCeiling = 32767;  // every count is 16 bits, so is the file's

struct ModelState {
    int16_t FaceCount = 0;
    int16_t FaceLimit = 0;
    platform::IntVector<FaceCornerSet> FaceCorners;  // 0..FaceLimit
    platform::IntVector<int16_t> FaceLayer;          // 0..FaceLimit
    platform::IntArray<int16_t, kLayers + 1> LayerEnabled{};
    platform::IntVector<int16_t> SelectedFaces;               // 0..FaceLimit
    int16_t SelectionCount = 0;
    platform::IntVector<int16_t> PickCandidates;              // 0..FaceLimit
    platform::IntVector<platform::IntArray<int16_t, 3>> DragCorners;  // 0..FaceLimit, columns 1 face and 2 corner
    int16_t ModelModified = -1;
    std::string ModelFileName;
    // The system's reason for the last failed model file read or write.
    std::string FileErrorReason;
    // LayerLabel lives in item list 1 of the list boxes (items 1..16).
};

}  // namespace editor
