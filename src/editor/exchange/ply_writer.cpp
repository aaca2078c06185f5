/*
 * Turns an export mesh into an ASCII PLY text: a header announcing the counts, one line per
 * vertex, then one line per polygon with its corner numbers and its group's colour.
 */
#include <cmath>

#include "editor/exchange/mesh_writers.h"

namespace editor {

std::string PlyText(const ExportMesh& mesh) {
    std::string out = "ply\nformat ascii 1.0\ncomment ZEPT Designer\n";
    out += "element vertex " + std::to_string(mesh.vertices.size()) + "\n";
    out += "property float x\nproperty float y\nproperty float z\n";
    out += "element face " + std::to_string(mesh.written) + "\n";
    out += "property list uchar uint vertex_indices\n";
    out += "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n";
    // Vertices keep their order, as the face lines name them by position, counted from 0.
    for (const MeshPoint& p : mesh.vertices) {
        const MeshPoint v = ZUp(p);
        out += std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + "\n";
    }
    for (const MeshGroup& g : mesh.groups) {
        std::string colour;
        // Components scale to a byte by rounding: 0.5 gives 127.5, written as 128.
        for (double c : g.colour) colour += " " + std::to_string(std::lrint(c * 255));
        for (const MeshPolygon& p : g.polygons) {
            out += std::to_string(p.count);
            for (int k = 0; k < p.count; ++k) out += " " + std::to_string(p.corners[k]);
            out += colour + "\n";
        }
    }
    return out;
}

}  // namespace editor
