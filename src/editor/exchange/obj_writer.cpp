/*
 * Turns an export mesh into the text of an OBJ file and of its MTL file. The two are tied by the
 * group names, so both must come from the same mesh.
 */
#include <cstdio>

#include "editor/exchange/mesh_writers.h"

namespace editor {

namespace {

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

std::string ObjText(const ExportMesh& mesh, const std::string& mtlFile) {
    std::string out = "# ZEPT Designer\nmtllib " + mtlFile + "\n";
    for (const MeshPoint& v : mesh.vertices)
        out += "v " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + "\n";
    for (const MeshGroup& g : mesh.groups) {
        // A space would split the name, so this relies on the group names having none.
        out += "g " + g.name + "\nusemtl " + g.name + "\n";
        for (const MeshPolygon& p : g.polygons) {
            out += "f";
            // OBJ counts vertices from 1: corners 0, 1, 2, 3 become "f 1 2 3 4".
            for (int k = 0; k < p.count; ++k) out += " " + std::to_string(p.corners[k] + 1);
            out += "\n";
        }
    }
    return out;
}

std::string MtlText(const ExportMesh& mesh) {
    std::string out = "# ZEPT Designer\n";
    for (const MeshGroup& g : mesh.groups) {
        std::string colour = Number(g.colour[0]) + " " + Number(g.colour[1]) + " " + Number(g.colour[2]);
        out += "newmtl " + g.name + "\nKa " + colour + "\nKd " + colour + "\nillum 1\n";
    }
    return out;
}

}  // namespace editor
