/*
 * Sweeps the selected faces along the depth axis and walls in the rim of the selection. The first
 * pass counts how many selected faces share each edge and sums which way they face; the second
 * builds copies and walls in a separate list. The model is written only after that list is known
 * to fit, so each refusal comes before the first change. Faces with just two distinct points are
 * treated as lines and kept out of both the edge count and the facing sum.
 */
#include "editor/edit/extrude.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "editor/edit/select.h"

namespace editor {

namespace {

using Point = std::array<int64_t, 3>;  // x, y, z

Point PointOf(const CornerRec& c) { return {c.x, c.y, c.z}; }

int AxisIndex(int16_t CornerRec::*axis) {
    if (axis == &CornerRec::x) return 0;
    return axis == &CornerRec::y ? 1 : 2;
}

CornerRec Shifted(CornerRec c, int16_t CornerRec::*axis, int64_t by) {
    c.*axis = int16_t(c.*axis + by);
    return c;
}

// Swapping corners 2 and 4 runs the face 1, 4, 3, 2: the same outline the other way round, still
// starting at corner 1.
FaceCornerSet Reversed(const FaceCornerSet& face) {
    FaceCornerSet r = face;
    std::swap(r[2], r[4]);
    return r;
}

// The face's distinct corner points, in corner order.
std::vector<Point> DistinctPoints(const FaceCornerSet& face) {
    std::vector<Point> points;
    for (int k = 1; k <= 4; ++k)
        if (std::find(points.begin(), points.end(), PointOf(face[k])) == points.end())
            points.push_back(PointOf(face[k]));
    return points;
}

// The rim edges a face may add a wall on: each pair of distinct points
// once, in the order the face runs it.
std::vector<std::pair<int, int>> FaceEdges(const FaceCornerSet& face, bool line) {
    std::vector<std::pair<int, int>> edges;
    if (line) {
        // The first corner that differs from corner 1 gives the line's single edge, in the
        // direction it was drawn.
        for (int k = 2; k <= 4; ++k)
            if (PointOf(face[k]) != PointOf(face[1])) return {{1, k}};
    }
    for (int k = 1; k <= 4; ++k) {
        int next = k % 4 + 1;
        if (PointOf(face[k]) == PointOf(face[next])) continue;
        // Catches an outline that doubles back: corners A, B, C, B give only the edges A-B and
        // B-C, as C-B and B-A repeat them in reverse.
        bool seen = std::any_of(edges.begin(), edges.end(), [&](const std::pair<int, int>& e) {
            return PointOf(face[e.first]) == PointOf(face[next]) && PointOf(face[e.second]) == PointOf(face[k]);
        });
        if (!seen) edges.emplace_back(k, next);
    }
    return edges;
}

std::pair<Point, Point> Unordered(const Point& a, const Point& b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

// Twice the face's vector area along the depth axis: which way it faces
// the sweep.
int64_t FacingDepth(const FaceCornerSet& face, int depthAxis) {
    int i = (depthAxis + 1) % 3, j = (depthAxis + 2) % 3;
    // A unit square run counter-clockwise in axes i, j gives 2, and clockwise -2. Products of
    // 16-bit coordinates can add up past 32 bits, hence the 64-bit sum.
    int64_t sum = 0;
    for (int k = 1; k <= 4; ++k) {
        Point p = PointOf(face[k]), q = PointOf(face[k % 4 + 1]);
        sum += p[size_t(i)] * q[size_t(j)] - p[size_t(j)] * q[size_t(i)];
    }
    return sum;
}

}  // namespace

ExtrudeResult ExtrudeSelection(Model& model, ViewAxes axes, int depth, bool keepOriginal) {
    const std::vector<int> faces = SelectedFaceList(model);
    if (faces.empty()) return ExtrudeResult::NeedsSelection;
    if (depth == 0) return ExtrudeResult::ZeroDepth;
    for (int f : faces)
        for (int k = 1; k <= 4; ++k) {
            // Added in 64 bits, since a large depth could overflow an int before the range check
            // sees it.
            int64_t moved = int64_t(model.FaceCorners[f][k].*axes.depth) + depth;
            if (moved < -32768 || moved > 32767) return ExtrudeResult::DoesNotFit;
        }

    const int depthAxis = AxisIndex(axes.depth);
    std::vector<bool> line(faces.size());
    std::map<std::pair<Point, Point>, int> uses;
    int64_t facing = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        const FaceCornerSet& face = model.FaceCorners[faces[i]];
        line[i] = DistinctPoints(face).size() == 2;
        if (line[i]) continue;
        // Two squares side by side count their shared edge twice and the other six once, so walls
        // rise on those six only. The key ignores direction because neighbours may run a shared
        // edge opposite ways.
        for (auto [a, b] : FaceEdges(face, false)) ++uses[Unordered(PointOf(face[a]), PointOf(face[b]))];
        facing += FacingDepth(face, depthAxis);
    }
    // A kept profile is turned so the solid's volume, the sum of its
    // faces' areas along the sweep, comes out positive.
    const bool turnWalls = keepOriginal && facing != 0 && (facing < 0) != (depth < 0);

    struct NewFace {
        FaceCornerSet corners;
        int16_t layer;
        bool cap;  // a moved copy: part of the new selection
    };
    std::vector<NewFace> added;
    std::set<std::pair<Point, Point>> lined;
    for (size_t i = 0; i < faces.size(); ++i) {
        const FaceCornerSet& face = model.FaceCorners[faces[i]];
        const int16_t layer = model.FaceLayer[faces[i]];
        if (keepOriginal) {
            FaceCornerSet copy = face;
            for (int k = 1; k <= 4; ++k) copy[k] = Shifted(copy[k], axes.depth, depth);
            added.push_back({turnWalls ? Reversed(copy) : copy, layer, true});
        }
        for (auto [a, b] : FaceEdges(face, line[i])) {
            const CornerRec &ca = face[a], &cb = face[b];
            // A line along a selected face's edge, or along another line,
            // adds no second wall there.
            auto edge = Unordered(PointOf(ca), PointOf(cb));
            // For a line, the uses test comes first, so an edge that belongs to a selected face is
            // never put into lined. For other faces a count of 1 means the rim.
            if (line[i] ? uses[edge] != 0 || !lined.insert(edge).second : uses[edge] != 1) continue;
            if (ca.*axes.h == cb.*axes.h && ca.*axes.v == cb.*axes.v) continue;
            FaceCornerSet wall{};
            wall[1] = ca;
            wall[2] = cb;
            wall[3] = Shifted(cb, axes.depth, depth);
            wall[4] = Shifted(ca, axes.depth, depth);
            // A line has no facing of its own, so its wall turns with the sign of depth alone.
            // Without keepOriginal turnWalls is false, and the walls of other faces run as the
            // face does.
            bool turn = line[i] ? depth < 0 : turnWalls;
            added.push_back({turn ? Reversed(wall) : wall, layer, false});
        }
    }
    // Up to here the model has only been read. The check has to wait for the list, because shared
    // edges decide how many walls there are.
    if (int64_t(model.FaceLimit) - model.FaceCount < int64_t(added.size())) return ExtrudeResult::NoRoom;

    model.SelectionCount = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        FaceCornerSet& face = model.FaceCorners[faces[i]];
        if (keepOriginal) {
            // Exactly one of each face and its copy is turned: with facing 2 and depth 5 the
            // original is reversed and the copy kept; with depth -5 it is the other way about.
            if (!line[i] && !turnWalls) face = Reversed(face);
            continue;
        }
        for (int k = 1; k <= 4; ++k) face[k] = Shifted(face[k], axes.depth, depth);
        model.SelectedFaces[++model.SelectionCount] = int16_t(faces[i]);
    }
    for (const NewFace& n : added) {
        int f = ++model.FaceCount;
        model.FaceCorners[f] = n.corners;
        model.FaceLayer[f] = n.layer;
        if (n.cap) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
    }
    model.ModelModified = 1;
    return ExtrudeResult::Done;
}

}  // namespace editor
