// Small models built as values, and their faces read as a mesh for the
// closedness and volume checks.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "mesh_check.h"
#include "model/model.h"

namespace zept_test {

// A face's corners 1..4 as x, y, z triples, to compare with a table.
using Points = std::array<std::array<int, 3>, 4>;

inline editor::Model ModelWithRoom(int faceLimit) {
    editor::Model m;
    m.FaceLimit = int16_t(faceLimit);
    m.FaceCorners.assign(size_t(faceLimit) + 1, editor::FaceCornerSet{});
    m.FaceLayer.assign(size_t(faceLimit) + 1, 0);
    m.SelectedFaces.assign(size_t(faceLimit) + 1, 0);
    m.ModelModified = 0;
    return m;
}

inline int AddQuad(editor::Model& m, const Points& q, int layer = 0, bool select = true) {
    int f = ++m.FaceCount;
    for (int k = 1; k <= 4; ++k) {
        const auto& p = q[size_t(k - 1)];
        m.FaceCorners[f][k] = {int16_t(p[0]), int16_t(p[1]), int16_t(p[2]), 0};
    }
    m.FaceLayer[f] = int16_t(layer);
    if (select) m.SelectedFaces[++m.SelectionCount] = int16_t(f);
    return f;
}

inline Points PointsOf(const editor::Model& m, int f) {
    Points p;
    for (int k = 1; k <= 4; ++k) {
        const editor::CornerRec& c = m.FaceCorners[f][k];
        p[size_t(k - 1)] = {c.x, c.y, c.z};
    }
    return p;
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
    std::vector<Points> faces;
    std::vector<int16_t> layers, selection;
    int16_t modified;
    bool operator==(const ModelState&) const = default;
};

inline ModelState StateOf(const editor::Model& m) {
    ModelState s;
    for (int f = 1; f <= m.FaceCount; ++f) {
        s.faces.push_back(PointsOf(m, f));
        s.layers.push_back(m.FaceLayer[f]);
    }
    for (int k = 1; k <= m.SelectionCount; ++k) s.selection.push_back(m.SelectedFaces[k]);
    s.modified = m.ModelModified;
    return s;
}

}  // namespace zept_test
