// The layout of the .3DP model files, parsed and taken into a model
// without the editor's state: the editor's reader and the renderer's
// thumbnails both read with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/corners.h"
#include "model/model.h"

namespace editor {

// Outcomes of reading and writing model files.
enum : int16_t {
    kModelFileOk = 0,
    kModelFileUnreadable,    // cannot be opened or read
    kModelFileVersion2,      // a format this version cannot read
    kModelFileDamaged,       // not a well-formed model
    kModelFileTooManyFaces,  // more faces than the arrays hold
    kModelFileUnwritable,    // the file could not be written
};

constexpr std::string_view kMagic1 = "3DPKX", kMagic2 = "3DP_2";
constexpr size_t kReservedBytes = 20, kLayerRecord = 40, kLabelBytes = 24, kFaceRecord = 27;
// No real model comes near it; it keeps a device or a huge stray file
// from being read into memory.
constexpr size_t kLargestModelFile = size_t(64) << 20;

// A model as a file holds it, faces 1..n: taken into the model only when
// the whole file is sound.
struct ModelFileContents {
    std::vector<FaceCornerSet> corners{1};
    std::vector<int16_t> layers{0};
    bool hasLabels = false;  // version 1 only
    std::array<std::array<char, kLabelBytes>, kLayers> labels{};
};

// Which version the first bytes of a file announce: 1, 2 or 0.
int ModelFileVersion(std::string_view bytes);

// Parses a whole file of version 1 or 0 into m; a version 2 file is told
// as such. Faces beyond faceLimit, layers outside 0..15 and files that end
// early or hold other than numbers are refused.
int16_t ParseModelFile(std::string_view bytes, int16_t faceLimit, ModelFileContents& m);

// Takes parsed contents into the model, whose arrays hold them: faces,
// layers and labels (the default ones where the file has none), nothing
// selected.
void CommitModelFile(Model& model, const ModelFileContents& m);

}  // namespace editor
