// The model as other programs' mesh formats see it: corners shared as
// vertices, one group per layer, faces oriented alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace editor {

// A mesh coordinate: x across, y up, z toward the viewer of the front view
// (right-handed, +Y up), one unit per grid cell. It is the model's (x, y,
// z) turned half a turn about x, so windings keep their sense.
using MeshPoint = std::array<int32_t, 3>;
MeshPoint MeshAxes(const CornerRec& c);

// A triangle (count 3) or a quad (count 4) of vertex numbers from 0.
struct MeshPolygon {
    std::array<uint32_t, 4> corners{};
    int count = 0;
};

struct MeshGroup {
    int layer = 0;
    // The layer's label as a name that every format keeps whole: printable,
    // spaces as "_", unique within the mesh.
    std::string name;
    // The layer's colour on the editor's screen, 0..1 per channel.
    std::array<double, 3> colour{};
    std::vector<MeshPolygon> polygons;
};

struct ExportMesh {
    std::vector<MeshPoint> vertices;
    std::vector<MeshGroup> groups;  // layers in order, those with faces
    int written = 0;                // faces in the mesh
    int collapsed = 0;              // faces left out: under three corners or no area
    int duplicates = 0;             // faces left out: the same corners as one written before
};

// Builds the mesh of the model's faces (of the enabled layers only, if
// asked): equal corners become one vertex, repeated and in-line corners go,
// faces with nothing left and faces with the corners of an earlier one (in
// any order) are counted out. Faces joined along an edge are turned to run
// alike; each part then faces outward as if its holes were capped, except
// a closed part inside an odd number of others (a cavity), which faces
// inward. A quad with a corner pointing inward starts at that corner.
ExportMesh BuildExportMesh(const Model& model, bool enabledLayersOnly);
ExportMesh BuildExportMesh(const Editor& ed, bool enabledLayersOnly);

// The triangles of a polygon: a quad (a, b, c, d) is (a, b, c) and (a, c, d),
// split through a, its inward corner if it has one.
int TriangleCount(const MeshPolygon& p);
std::array<uint32_t, 3> Triangle(const MeshPolygon& p, int t);

// "1257 faces written, 3 collapsed faces left out, 1 duplicate face left out"
std::string ExportSummary(const ExportMesh& mesh);

}  // namespace editor
