// The model as a value of its own: fixed arrays of four-cornered faces on 16
// layers, what is selected, and whether it differs from its file. Slot 0 of
// every array exists and is never part of the model.
#pragma once

#include "model/corners.h"
#include "platform/int_index.h"
#include <cstdint>

namespace editor {

constexpr int kFaceCeiling = 32767;  // every count is 16 bits, so is the file's

struct Model {
    int16_t FaceCount = 0;
    int16_t FaceLimit = 0;
    platform::IntVector<FaceCornerSet> FaceCorners;  // 0..FaceLimit
    platform::IntVector<int16_t> FaceLayer;          // 0..FaceLimit
    platform::IntArray<int16_t, kLayers + 1> LayerEnabled{};
    platform::IntVector<int16_t> SelectedFaces;  // 0..FaceLimit
    int16_t SelectionCount = 0;
    int16_t ModelModified = -1;
};

}  // namespace editor
