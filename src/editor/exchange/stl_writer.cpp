/*
 * Writes an export mesh as STL in two forms, binary and text, and defines the axis turn and the
 * triangle normal both rely on. Each polygon is taken triangle by triangle; the normal is worked
 * out in the mesh's own axes, then normal and corners both go through ZUp so that they still
 * agree. The binary form runs all groups into one list, while the text form gives each group a
 * solid of its own.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/exchange/mesh_writers.h"

namespace editor {

namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}

int TotalTriangles(const ExportMesh& mesh) {
    int n = 0;
    for (const MeshGroup& g : mesh.groups)
        for (const MeshPolygon& p : g.polygons) n += TriangleCount(p);
    return n;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

}  // namespace

std::array<double, 3> TriangleNormal(const ExportMesh& mesh, const std::array<uint32_t, 3>& t) {
    const MeshPoint &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &c = mesh.vertices[t[2]];
    double u[3], v[3];
    for (int i = 0; i < 3; ++i) {
        // Widened to double before subtracting, so the difference of far-apart corners cannot
        // overflow.
        u[i] = double(b[i]) - a[i];
        v[i] = double(c[i]) - a[i];
    }
    std::array<double, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& x : n) x = x / length + 0.0;  // no "-0" in the text form
    return n;
}

// A quarter turn about the x axis: (1, 2, 3) becomes (1, -3, 2). Being a rotation, it keeps the
// winding of the corners.
MeshPoint ZUp(const MeshPoint& p) { return {p[0], -p[2], p[1]}; }

std::array<double, 3> ZUp(const std::array<double, 3>& n) { return {n[0], -n[2] + 0.0, n[1]}; }

std::string StlBytes(const ExportMesh& mesh) {
    // Not beginning with "solid", which readers take for the text form.
    std::string out = "ZEPT Designer binary STL";
    // The header is exactly 80 bytes, since the triangle count is read from right behind it.
    out.resize(80, ' ');
    Put32(out, uint32_t(TotalTriangles(mesh)));
    for (const MeshGroup& g : mesh.groups)
        for (const MeshPolygon& p : g.polygons)
            for (int t = 0; t < TriangleCount(p); ++t) {
                auto tri = Triangle(p, t);
                for (double x : ZUp(TriangleNormal(mesh, tri))) PutFloat(out, float(x));
                for (uint32_t v : tri)
                    for (int32_t x : ZUp(mesh.vertices[v])) PutFloat(out, float(x));
                // Two attribute bytes end the record: 12 floats and these make 50 bytes.
                out += std::string(2, '\0');
            }
    return out;
}

std::string StlText(const ExportMesh& mesh) {
    std::string out;
    for (const MeshGroup& g : mesh.groups) {
        out += "solid " + g.name + "\n";
        for (const MeshPolygon& p : g.polygons)
            for (int t = 0; t < TriangleCount(p); ++t) {
                auto tri = Triangle(p, t);
                auto n = ZUp(TriangleNormal(mesh, tri));
                out += "  facet normal " + Number(n[0]) + " " + Number(n[1]) + " " + Number(n[2]) + "\n    outer loop\n";
                for (uint32_t v : tri) {
                    const MeshPoint x = ZUp(mesh.vertices[v]);
                    out += "      vertex " + std::to_string(x[0]) + " " + std::to_string(x[1]) + " " +
                           std::to_string(x[2]) + "\n";
                }
                out += "    endloop\n  endfacet\n";
            }
        out += "endsolid " + g.name + "\n";
    }
    return out;
}

}  // namespace editor
