// Plain faces turned into the model's faces: axes back from the mesh
// formats', polygons into quads and triangles, groups into layers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/exchange/plain_faces.h"
#include "editor/model/model_state.h"

namespace editor {

// Keep: one file unit per grid unit. Fit: centred on the origin and scaled
// so that the largest extent is kWorkingSize units.
enum class ImportScale { Keep, Fit };
constexpr double kWorkingSize = 400;

// True when every corner, rounded to whole units, fits the 16-bit grid.
bool FitsGrid(const PlainFaces& plain);

struct ImportFace {
    FaceCornerSet corners{};
    int layer = 0;
};

struct ImportedFaces {
    std::vector<ImportFace> faces;
    // The label name of each layer that has faces ("" for the others).
    std::array<std::string, kLayers> names;
    int layers = 0;              // layers with faces
    int collapsed = 0;           // pieces left with under three corners or none off a line
    bool layersMerged = false;   // more groups than layers: the rest went on layer 15
};

ImportedFaces MapPlainFaces(const PlainFaces& plain, ImportScale scale);

}  // namespace editor
