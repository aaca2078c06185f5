/*
 * Turns the editor's faces into an indexed mesh, grouped by layer, with polygons wound
 * consistently. BuildExportMesh cleans each face's corners, gives equal positions one vertex
 * number and sorts the polygons into groups. Orientation then works on the finished groups: it
 * spreads a winding across shared edges, decides for each connected part whether to flip it, and
 * reverses corner lists in place. Its edge matching depends on the shared vertex numbers, so it
 * has to run last.
 */
#include "editor/exchange/export_mesh.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"

namespace editor {

namespace {

using Edge = std::pair<uint32_t, uint32_t>;

MeshPoint Minus(const MeshPoint& a, const MeshPoint& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Factors are widened to 64 bits before multiplying, so the products don't overflow 32 bits.
std::array<int64_t, 3> Cross(const MeshPoint& u, const MeshPoint& v) {
    return {int64_t(u[1]) * v[2] - int64_t(u[2]) * v[1], int64_t(u[2]) * v[0] - int64_t(u[0]) * v[2],
            int64_t(u[0]) * v[1] - int64_t(u[1]) * v[0]};
}

// The test is exact, since the arithmetic is on integers. It also holds when two of the points
// coincide.
bool InLine(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
    auto n = Cross(Minus(b, a), Minus(c, a));
    return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

// The face's corners with repeats and corners in line with both their
// neighbours taken out, so every triangle of what is left has an area.
std::vector<MeshPoint> DistinctCorners(const FaceCornerSet& face) {
    std::vector<MeshPoint> corners;
    for (int c = 1; c <= 4; ++c) {
        MeshPoint p = MeshAxes(face[c]);
        if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
    }
    // Each removal gives the remaining corners new neighbours, so the scan restarts. From (0,0,0),
    // (5,0,0), (10,0,0), (0,10,0) the second corner goes and a triangle remains. A face lying
    // wholly on one line shrinks to two corners, which the caller counts as collapsed.
    for (bool removed = true; removed && corners.size() >= 3;) {
        removed = false;
        for (size_t k = 0; k < corners.size(); ++k) {
            const size_t n = corners.size();
            if (InLine(corners[(k + n - 1) % n], corners[k], corners[(k + 1) % n])) {
                corners.erase(corners.begin() + long(k));
                removed = true;
                break;
            }
        }
    }
    return corners;
}

// Drops the label's first two characters, then replaces blanks and everything outside printable
// ASCII with underscores: "Left wing" becomes "Left_wing". A blank label on layer 5 gives
// "Layer_5", and a second "Wing" there gives "Wing_5".
std::string GroupName(const Editor& ed, int layer, const std::set<std::string>& taken) {
    std::string name = toolkit::Trim(LayerLabel(ed, layer).Str().substr(2));
    for (char& c : name)
        if (c <= ' ' || c > '~') c = '_';
    if (name.empty()) name = "Layer_" + std::to_string(layer);
    if (taken.count(name)) name += "_" + std::to_string(layer);
    return name;
}

std::array<double, 3> LayerColour(int layer) {
    platform::Rgb6 c = ScreenPaletteEntry(layer);
    // Scales components so that 63 becomes 1.0.
    return {c.r / 63.0, c.g / 63.0, c.b / 63.0};
}

// Where a polygon sits in the mesh: its group and its place there.
struct PolygonRef {
    size_t group, index;
};

// Works on the mesh by reference. Decisions collect in turn, which runs parallel to refs, and
// corner lists stay untouched until Run applies them, so the directions stored in edges remain
// valid while a part is being judged.
struct Orientation {
    ExportMesh& mesh;
    std::vector<PolygonRef> refs;
    // Undirected edge -> the polygons using it, with +1 when a polygon runs
    // it from the smaller vertex number to the larger.
    std::map<Edge, std::vector<std::pair<size_t, int>>> edges;
    std::vector<int> turn;  // +1 keep, -1 reverse, 0 not reached yet

    explicit Orientation(ExportMesh& m) : mesh(m) {
        for (size_t g = 0; g < mesh.groups.size(); ++g)
            for (size_t i = 0; i < mesh.groups[g].polygons.size(); ++i) refs.push_back({g, i});
        for (size_t p = 0; p < refs.size(); ++p) {
            const MeshPolygon& poly = Polygon(p);
            for (int k = 0; k < poly.count; ++k) {
                uint32_t a = poly.corners[k], b = poly.corners[(k + 1) % poly.count];
                // A polygon running from vertex 7 to vertex 3 is filed under {3, 7} with -1.
                edges[{std::min(a, b), std::max(a, b)}].push_back({p, a < b ? 1 : -1});
            }
        }
        turn.assign(refs.size(), 0);
    }

    MeshPolygon& Polygon(size_t p) { return mesh.groups[refs[p].group].polygons[refs[p].index]; }

    // The polygons reached from seed across shared edges, each turned to run
    // every shared edge against its neighbour.
    std::vector<size_t> Spread(size_t seed) {
        std::vector<size_t> part{seed};
        turn[seed] = 1;
        // The list doubles as the queue of a breadth-first walk. It grows inside the loop, hence
        // the index rather than an iterator.
        for (size_t next = 0; next < part.size(); ++next) {
            size_t p = part[next];
            const MeshPolygon& poly = Polygon(p);
            for (int k = 0; k < poly.count; ++k) {
                uint32_t a = poly.corners[k], b = poly.corners[(k + 1) % poly.count];
                int way = (a < b ? 1 : -1) * turn[p];
                for (auto [q, qway] : edges[{std::min(a, b), std::max(a, b)}]) {
                    // The first decision stands, even if another shared edge would ask for the
                    // opposite; Closed detects such a conflict later.
                    if (turn[q] != 0) continue;
                    // Neighbours must run the edge in opposite directions. If p is kept and both
                    // run 3 to 7, way and qway are 1, so q gets -1 and is reversed.
                    turn[q] = -way * qway;
                    part.push_back(q);
                }
            }
        }
        return part;
    }

    // Every edge of the part used by exactly two of its polygons, once each way.
    bool Closed(const std::vector<size_t>& part) {
        std::map<Edge, int> uses, sum;
        for (size_t p : part) {
            const MeshPolygon& poly = Polygon(p);
            for (int k = 0; k < poly.count; ++k) {
                uint32_t a = poly.corners[k], b = poly.corners[(k + 1) % poly.count];
                Edge e{std::min(a, b), std::max(a, b)};
                ++uses[e];
                sum[e] += (a < b ? 1 : -1) * turn[p];
            }
        }
        // One use means an open border, three or more a branching surface. Two uses with a sum
        // other than 0 run the same way, so inside and outside are undefined and the volume would
        // mean nothing.
        for (const auto& [e, n] : uses)
            if (n != 2 || sum[e] != 0) return false;
        return true;
    }

    // Six times the signed volume enclosed by the part as turned.
    __int128 Volume6(const std::vector<size_t>& part) {
        // Sums a · (b × c) over the triangles, one signed tetrahedron from the origin each. For a
        // closed part the surplus cancels wherever the origin lies. Products of three coordinates
        // are summed in 128 bits.
        __int128 v = 0;
        for (size_t p : part) {
            // A copy, so the trial reversal doesn't reach the mesh.
            MeshPolygon poly = Polygon(p);
            if (turn[p] < 0) std::reverse(poly.corners.begin() + 1, poly.corners.begin() + poly.count);
            for (int t = 0; t < TriangleCount(poly); ++t) {
                auto tri = Triangle(poly, t);
                const MeshPoint &a = mesh.vertices[tri[0]], &b = mesh.vertices[tri[1]], &c = mesh.vertices[tri[2]];
                auto n = Cross(b, c);
                v += __int128(a[0]) * n[0] + __int128(a[1]) * n[1] + __int128(a[2]) * n[2];
            }
        }
        return v;
    }

    void Run() {
        for (size_t seed = 0; seed < refs.size(); ++seed) {
            if (turn[seed] != 0) continue;
            std::vector<size_t> part = Spread(seed);
            // Most faces keep the way the user drew them; a closed part
            // faces outward whatever that was.
            size_t reversed = size_t(std::count_if(part.begin(), part.end(), [&](size_t p) { return turn[p] < 0; }));
            // The seed's direction was arbitrary, so the majority decides: with 3 of 5 reversed, 6
            // > 5 flips the part and only 2 end up reversed. A tie keeps the seed's way.
            bool flip = 2 * reversed > part.size();
            // Negative volume means the polygons wind clockwise seen from outside, so the whole
            // part is turned over.
            if (Closed(part)) flip = Volume6(part) < 0;
            for (size_t p : part) {
                if (flip) turn[p] = -turn[p];
                if (turn[p] < 0) {
                    MeshPolygon& poly = Polygon(p);
                    // Corner 0 stays first: 0, 1, 2, 3 becomes 0, 3, 2, 1. The edge map now
                    // differs from this polygon, but later parts share no edge with it.
                    std::reverse(poly.corners.begin() + 1, poly.corners.begin() + poly.count);
                }
            }
        }
    }
};

}  // namespace

// Negating two axes is a half turn about x, not a mirroring, so the winding of faces keeps its
// meaning.
MeshPoint MeshAxes(const CornerRec& c) { return {c.x, -int32_t(c.y), -int32_t(c.z)}; }

int TriangleCount(const MeshPolygon& p) { return p.count - 2; }

// Fans out from corner 0: a quad gives 0, 1, 2 for t = 0 and 0, 2, 3 for t = 1. Valid t run from 0
// to TriangleCount - 1, and the polygon needs at least three corners.
std::array<uint32_t, 3> Triangle(const MeshPolygon& p, int t) {
    return {p.corners[0], p.corners[t + 1], p.corners[t + 2]};
}

ExportMesh BuildExportMesh(const Editor& ed, bool enabledLayersOnly) {
    ExportMesh mesh;
    std::map<MeshPoint, uint32_t> vertexOf;
    std::array<int, kLayers> groupOf;
    groupOf.fill(-1);
    std::vector<std::pair<int, MeshPolygon>> polygons;
    for (int f = 1; f <= ed.FaceCount; ++f) {
        int layer = ed.FaceLayer[f];
        // Faces skipped here are not counted as collapsed.
        if (enabledLayersOnly && !FaceShown(ed, f)) continue;
        std::vector<MeshPoint> corners = DistinctCorners(ed.FaceCorners[f]);
        if (corners.size() < 3) {
            ++mesh.collapsed;
            continue;
        }
        MeshPolygon poly;
        poly.count = int(corners.size());
        for (size_t k = 0; k < corners.size(); ++k) {
            // The number offered is the vertex list's current size, which is the new point's index
            // once it is pushed. A known position keeps its earlier number.
            auto [it, added] = vertexOf.try_emplace(corners[k], uint32_t(mesh.vertices.size()));
            if (added) mesh.vertices.push_back(corners[k]);
            poly.corners[k] = it->second;
        }
        polygons.push_back({layer, poly});
    }
    std::set<std::string> names;
    // Groups come out in ascending layer order, and layers without polygons get none.
    for (int layer = 0; layer < kLayers; ++layer) {
        MeshGroup group;
        group.layer = layer;
        for (const auto& [l, poly] : polygons)
            if (l == layer) group.polygons.push_back(poly);
        if (group.polygons.empty()) continue;
        group.name = GroupName(ed, layer, names);
        names.insert(group.name);
        group.colour = LayerColour(layer);
        mesh.written += int(group.polygons.size());
        mesh.groups.push_back(std::move(group));
    }
    // Covers all groups at once, so a solid whose faces lie on several layers is still oriented as
    // one part.
    Orientation(mesh).Run();
    return mesh;
}

// For 12 written and 1 collapsed the text is "12 faces written, 1 collapsed face left out"; the
// second half is omitted when nothing collapsed.
std::string ExportSummary(const ExportMesh& mesh) {
    std::string text = std::to_string(mesh.written) + (mesh.written == 1 ? " face" : " faces") + " written";
    if (mesh.collapsed > 0)
        text += ", " + std::to_string(mesh.collapsed) + (mesh.collapsed == 1 ? " collapsed face" : " collapsed faces") +
                " left out";
    return text;
}

}  // namespace editor
