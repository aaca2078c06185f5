// What a face is made of, as the model files and the editor's model both
// hold it: four corners on one of 16 layers.
#pragma once

#include "platform/int_index.h"
#include <cstdint>

namespace editor {

struct CornerRec {
    int16_t x = 0, y = 0, z = 0;
    int16_t spare = 0;  // no operation reads or writes it, no file stores it
};

using FaceCornerSet = platform::IntArray<CornerRec, 5>;  // corners 1..4

constexpr int kLayers = 16;

}  // namespace editor
