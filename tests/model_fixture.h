// Small models built as a Model value, corner by corner, for the tests of
// the model operations; their faces as a mesh for mesh_check; and the
// state an operation that refuses must leave as it was.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "mesh_check.h"
#include "model/model.h"

namespace zept_test {

using Corner = std::array<int, 3>;
using Quad = std::array<Corner, 4>;  // corners 1..4

// Room for limit faces, every layer on, nothing selected, nothing unsaved.
inline editor::Model ModelWithRoom(int limit) {
    editor::Model m;
    m.FaceLimit = int16_t(limit);
    m.FaceCorners.assign(size_t(limit) + 1, editor::FaceCornerSet{});
    m.FaceLayer.assign(size_t(limit) + 1, 0);
    m.SelectedFaces.assign(size_t(limit) + 1, 0);
    for (int r = 0; r < editor::kLayers; ++r) m.LayerEnabled[r] = 1;
    m.ModelModified = -1;
    return m;
}

inline int AddQuad(editor::Model& m, const Quad& q, int layer = 0) {
    int f = ++m.FaceCount;
    for (size_t k = 1; k <= 4; ++k)
        m.FaceCorners[f][k] = {int16_t(q[k - 1][0]), int16_t(q[k - 1][1]), int16_t(q[k - 1][2])};
    m.FaceLayer[f] = int16_t(layer);
    return f;
}

inline int AddSelectedQuad(editor::Model& m, const Quad& q, int layer = 0) {
    int f = AddQuad(m, q, layer);
    m.SelectedFaces[++m.SelectionCount] = int16_t(f);
    return f;
}

inline Quad QuadOf(const editor::Model& m, int f) {
    Quad q;
    for (size_t k = 1; k <= 4; ++k) q[k - 1] = {m.FaceCorners[f][k].x, m.FaceCorners[f][k].y, m.FaceCorners[f][k].z};
    return q;
}

inline void Select(editor::Model& m, const std::vector<int>& faces) {
    m.SelectionCount = 0;
    for (int f : faces) m.SelectedFaces[++m.SelectionCount] = int16_t(f);
}

inline std::vector<int> Selection(const editor::Model& m) {
    std::vector<int> faces;
    for (int i = 1; i <= m.SelectionCount; ++i) faces.push_back(m.SelectedFaces[i]);
    return faces;
}

// The six faces of the box between two opposite corners (x0 < x1 etc.),
// each wound anticlockwise seen from outside: positive signed volume.
inline std::vector<Quad> BoxQuads(Corner a, Corner b) {
    auto [x0, y0, z0] = a;
    auto [x1, y1, z1] = b;
    return {{{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
            {{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}},
            {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
            {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
            {{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
            {{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}};
}

// Faces first..last as polygons over shared vertices, as closedness and
// volume are checked on exported files.
inline CheckedMesh MeshOf(const editor::Model& m, int first, int last) {
    CheckedMesh mesh;
    std::map<Corner, size_t> index;
    for (int f = first; f <= last; ++f) {
        CheckedMesh::Polygon p;
        for (const Corner& c : QuadOf(m, f)) {
            auto [at, added] = index.emplace(c, mesh.vertices.size());
            if (added) mesh.vertices.push_back({double(c[0]), double(c[1]), double(c[2])});
            p.corners.push_back(at->second);
        }
        mesh.polygons.push_back(p);
    }
    return mesh;
}

// The faces with three or more distinct corners as polygons, running as
// the faces do; equal points are one vertex.
inline CheckedMesh MeshOfModel(const editor::Model& m) {
    CheckedMesh mesh;
    std::map<std::array<double, 3>, size_t> vertexOf;
    for (int f = 1; f <= m.FaceCount; ++f) {
        CheckedMesh::Polygon p;
        for (int k = 1; k <= 4; ++k) {
            const editor::CornerRec& c = m.FaceCorners[f][k];
            std::array<double, 3> point{double(c.x), double(c.y), double(c.z)};
            auto [it, added] = vertexOf.try_emplace(point, mesh.vertices.size());
            if (added) mesh.vertices.push_back(point);
            if (std::find(p.corners.begin(), p.corners.end(), it->second) == p.corners.end())
                p.corners.push_back(it->second);
        }
        if (p.corners.size() >= 3) mesh.polygons.push_back(p);
    }
    return mesh;
}

// Everything an operation that refuses must leave as it was.
struct ModelState {
    std::vector<Quad> faces;
    std::vector<int16_t> layers, selection;
    int16_t modified;
    bool operator==(const ModelState&) const = default;
};

inline ModelState StateOf(const editor::Model& m) {
    ModelState s;
    for (int f = 1; f <= m.FaceCount; ++f) {
        s.faces.push_back(QuadOf(m, f));
        s.layers.push_back(m.FaceLayer[f]);
    }
    for (int k = 1; k <= m.SelectionCount; ++k) s.selection.push_back(m.SelectedFaces[k]);
    s.modified = m.ModelModified;
    return s;
}

}  // namespace zept_test
