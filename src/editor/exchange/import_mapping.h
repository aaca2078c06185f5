// Plain faces turned into the model's faces: axes back from the mesh
// formats', the scale chosen so that nothing is lost on the grid,
// triangles paired back into quads, groups onto free layers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/exchange/plain_faces.h"
#include "model/model.h"

namespace editor {

// The up axis of a mesh format: +Y (OBJ, glTF and most others) or +Z
// (STL and PLY, as 3D printing has it).
enum class MeshUp { Y, Z };

// Keep: one file unit per grid unit. Fit: centred on the origin and scaled
// by a round factor (1, 2 or 5 times a power of ten) so that the model
// fills what the editing view shows at the standard zoom, or more where
// that size would lose faces a larger one keeps.
enum class ImportScale { Keep, Fit };
constexpr double kViewSize = 40;      // grid units across the editing view at the standard zoom
constexpr double kLargestSize = 60000;  // across the whole grid, with a margin
constexpr double kSmallestKept = 4;     // a model less across is fitted, as it is in metres

struct Placement {
    std::array<double, 3> centre{};
    double factor = 1;
};

// What the grid makes of the faces at a placement.
struct GridLoss {
    int collapsed = 0;    // triangles and quads left with no area
    double areaKept = 1;  // area on the grid over the file's, scaled
};

// True when every corner, rounded to whole units, fits the 16-bit grid.
bool FitsGrid(const PlainFaces& plain, MeshUp up);
GridLoss LossAt(const PlainFaces& plain, MeshUp up, const Placement& place);
// The placement of Fit, and whether keeping the units loses faces or area
// that it keeps, or leaves a model under kSmallestKept units across.
Placement FitPlacement(const PlainFaces& plain, MeshUp up);
bool KeepingLoses(const PlainFaces& plain, MeshUp up, const Placement& fit);

struct ImportFace {
    FaceCornerSet corners{};
    int layer = 0;
};

struct ImportedFaces {
    std::vector<ImportFace> faces;
    // The label name of each layer the import fills ("" for the others and
    // for a group named after its layer).
    std::array<std::string, kLayers> names;
    std::array<bool, kLayers> filled{};  // layers that get faces
    int layers = 0;                      // how many
    int collapsed = 0;                   // pieces left with under three corners or none off a line
    int merged = 0;                      // pairs of triangles joined into quads
    int shared = -1;                     // the layer that took the groups beyond the free ones
    bool sharedHoldsFaces = false;       // and it held faces before
};

// Groups go on the layers of freeLayers in its order (a group named
// Layer_N on layer N where that is among them or among namedOnly, free
// layers that take only their own group); when they run out, the rest
// share the last, or layer 15 when none is free.
ImportedFaces MapPlainFaces(const PlainFaces& plain, MeshUp up, const Placement& place,
                            const std::vector<int>& freeLayers, const std::vector<int>& namedOnly = {});

}  // namespace editor
