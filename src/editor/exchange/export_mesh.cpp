/*
 * Turns the model's faces into a mesh of shared vertices, with polygons grouped by layer and
 * turned to face outward. BuildExportMesh cleans the corners of a face, numbers them, leaves out
 * collapsed and repeated faces, and hands the remaining polygons to Orientation. That joins them
 * across shared edges into parts, settles how neighbours run relative to each other, then decides
 * for a part as a whole by its signed volume and its nesting. The corner order is rewritten in
 * place, so the polygons are copied into their groups afterwards. Geometry is exact integer
 * arithmetic except for the nesting test, which uses doubles.
 */
#include "editor/exchange/export_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "editor/model/model_data.h"
#include "editor/screen/palette.h"

namespace editor {

namespace {

MeshPoint Minus(const MeshPoint& a, const MeshPoint& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The factors are widened before they are multiplied: differences of 16-bit coordinates reach
// 65535, and the product of two such exceeds 32 bits.
std::array<int64_t, 3> Cross(const MeshPoint& u, const MeshPoint& v) {
    return {int64_t(u[1]) * v[2] - int64_t(u[2]) * v[1], int64_t(u[2]) * v[0] - int64_t(u[0]) * v[2],
            int64_t(u[0]) * v[1] - int64_t(u[1]) * v[0]};
}

// Exact, with no tolerance: a corner one grid unit off the line is kept. It also holds when two of
// the points coincide.
bool InLine(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
    auto n = Cross(Minus(b, a), Minus(c, a));
    return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

// The face's corners with repeats and corners in line with both their
// neighbours taken out, so every triangle of what is left has an area.
struct Corners {
    std::array<MeshPoint, 4> at;
    size_t count = 0;
};

// Keeps the first of equal corners, in the face's order, then takes out those lying on a straight
// edge. (0,0), (1,0), (2,0), (2,2) loses (1,0) and becomes a triangle. Fewer than three left means
// that the face has no area, which the caller counts as collapsed.
Corners DistinctCorners(const FaceCornerSet& face) {
    Corners corners;
    for (int c = 1; c <= 4; ++c) {
        MeshPoint p = MeshAxes(face[c]);
        if (std::find(corners.at.begin(), corners.at.begin() + long(corners.count), p) ==
            corners.at.begin() + long(corners.count))
            corners.at[corners.count++] = p;
    }
    // A removal gives the corners beside it new neighbours, so the search starts again from the
    // first corner. Three corners in line drop to two, which ends the loop.
    for (bool removed = true; removed && corners.count >= 3;) {
        removed = false;
        for (size_t k = 0; k < corners.count; ++k) {
            const size_t n = corners.count;
            if (InLine(corners.at[(k + n - 1) % n], corners.at[k], corners.at[(k + 1) % n])) {
                std::copy(corners.at.begin() + long(k) + 1, corners.at.begin() + long(n), corners.at.begin() + long(k));
                --corners.count;
                removed = true;
                break;
            }
        }
    }
    return corners;
}

// Blanks and characters outside printable ASCII become underscores, so the name is a single word.
// If an earlier layer has taken it, the layer number is added: a second Wall, on layer 5, becomes
// Wall_5.
std::string GroupName(const Model& model, int layer, const std::set<std::string>& taken) {
    std::string name = toolkit::Trim(LayerLabel(model, layer).Str().substr(2));
    for (char& c : name)
        if (c <= ' ' || c > '~') c = '_';
    if (name.empty()) name = "Layer_" + std::to_string(layer);
    if (taken.count(name)) name += "_" + std::to_string(layer);
    return name;
}

std::array<double, 3> LayerColour(int layer) {
    platform::Rgb6 c = ScreenPaletteEntry(layer);
    // Palette channels run from 0 to 63, so full intensity becomes exactly 1.0.
    return {c.r / 63.0, c.g / 63.0, c.b / 63.0};
}

using Wide = __int128;

// Six times the signed volume of the tetrahedron (origin, a, b, c).
Wide Volume6(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
    auto n = Cross(b, c);
    // Widened before multiplying, so that sums over a whole part stay exact and their sign can be
    // relied on, even for a very thin shape.
    return Wide(a[0]) * n[0] + Wide(a[1]) * n[1] + Wide(a[2]) * n[2];
}

// Uses the same fan of triangles as the export. Reversing a polygon while keeping its first corner
// keeps the fan's diagonal and negates this sum exactly, which is why callers can multiply it by
// turn.
Wide PolygonVolume6(const MeshPolygon& p, const std::vector<MeshPoint>& v) {
    Wide sum = 0;
    for (int t = 0; t < TriangleCount(p); ++t) {
        auto tri = Triangle(p, t);
        sum += Volume6(v[tri[0]], v[tri[1]], v[tri[2]]);
    }
    return sum;
}

// The solid angle of a triangle seen from q, over 4 pi: summed over a
// closed surface it is 1 inside and 0 outside.
double WindingShare(const std::array<double, 3>& q, const MeshPoint& pa, const MeshPoint& pb, const MeshPoint& pc) {
    std::array<double, 3> a, b, c;
    for (int i = 0; i < 3; ++i) {
        a[i] = pa[i] - q[i];
        b[i] = pb[i] - q[i];
        c[i] = pc[i] - q[i];
    }
    auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& w) {
        return u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    };
    double la = std::sqrt(dot(a, a)), lb = std::sqrt(dot(b, b)), lc = std::sqrt(dot(c, c));
    double det = a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    double below = la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la;
    // atan2 rather than a plain quotient, because below turns negative when the triangle fills a
    // wide part of the view. Seen from the origin, the triangle of the three unit points has det 1
    // and below 1: 2 * (pi / 4) / (4 pi) = 1/8, one octant.
    return 2 * std::atan2(det, below) / (4 * std::numbers::pi);
}

// A quad whose corner points inward is split through that corner, so its
// two triangles cover the quad and run as it does: it is put first.
void StartAtInwardCorner(MeshPolygon& p, const std::vector<MeshPoint>& v) {
    if (p.count != 4) return;
    // The sum of these cross products is twice the polygon's area vector, wherever the origin
    // lies. It gives the overall facing even when one corner bends inward.
    std::array<int64_t, 3> normal{};
    for (int k = 0; k < 4; ++k) {
        auto c = Cross(v[p.corners[k]], v[p.corners[(k + 1) % 4]]);
        for (int i = 0; i < 3; ++i) normal[i] += c[i];
    }
    for (int k = 0; k < 4; ++k) {
        const MeshPoint &before = v[p.corners[(k + 3) % 4]], &at = v[p.corners[k]], &after = v[p.corners[(k + 1) % 4]];
        auto bend = Cross(Minus(at, before), Minus(after, at));
        // A corner that bends against the overall facing points inward. For (0,0), (4,0), (1,1),
        // (0,4) the normal is 8 and the bend at (1,1) is -8, so (1,1) is moved to the front. The
        // products can pass 64 bits.
        Wide sense = Wide(bend[0]) * normal[0] + Wide(bend[1]) * normal[1] + Wide(bend[2]) * normal[2];
        if (sense < 0) {
            std::rotate(p.corners.begin(), p.corners.begin() + k, p.corners.begin() + 4);
            return;
        }
    }
}

// The polygons' edges, sorted so the uses of one edge sit together.
struct EdgeUse {
    uint64_t key;      // the smaller vertex number in the high half, the larger in the low
    uint32_t polygon;
    uint32_t slot;     // polygon * 4 + corner
    int way;           // +1 when the polygon runs the edge from smaller to larger
};

// Works on the caller's vectors by reference, so both must outlive it. The edge tables are built
// once from the corner order as it came in; slots and ways match the polygons until Run rewrites
// them as its last step.
struct Orientation {
    const std::vector<MeshPoint>& vertices;
    std::vector<MeshPolygon>& polygons;
    std::vector<EdgeUse> uses;
    std::vector<uint32_t> useOf;     // polygon * 4 + corner -> its edge's place in uses
    std::vector<uint32_t> runEnd;    // place in uses -> one past the last use of that edge
    std::vector<uint32_t> runBegin;  // place in uses -> the first use of that edge
    std::vector<int> turn;           // +1 keep, -1 reverse, 0 not reached yet
    std::vector<uint32_t> cursor;    // per vertex: the next open edge leaving it to try

    struct Part {
        std::vector<uint32_t> polygons;
        bool closed = false;
        Wide volume6 = 0;  // capped, as turned
        std::array<int32_t, 3> low{}, high{};
        int depth = 0;  // closed parts around it
    };
    std::vector<Part> parts;

    Orientation(const std::vector<MeshPoint>& v, std::vector<MeshPolygon>& p) : vertices(v), polygons(p) {
        uses.reserve(polygons.size() * 4);
        for (uint32_t q = 0; q < polygons.size(); ++q) {
            const MeshPolygon& poly = polygons[q];
            for (int k = 0; k < poly.count; ++k) {
                uint32_t a = poly.corners[k], b = poly.corners[(k + 1) % poly.count];
                // A polygon running from vertex 7 to vertex 3 stores 3 in the high half, 7 in the
                // low half and a way of -1. A neighbour running from 3 to 7 gets the same key and
                // +1.
                uses.push_back({uint64_t(std::min(a, b)) << 32 | std::max(a, b), q, q * 4 + uint32_t(k), a < b ? 1 : -1});
            }
        }
        // Ordering equal keys by slot leaves no ties, so the same model is exported with the same
        // orientation each time.
        std::sort(uses.begin(), uses.end(), [](const EdgeUse& x, const EdgeUse& y) {
            return x.key != y.key ? x.key < y.key : x.slot < y.slot;
        });
        useOf.assign(polygons.size() * 4, 0);
        for (uint32_t i = 0; i < uses.size(); ++i) useOf[uses[i].slot] = i;
        runBegin.resize(uses.size());
        runEnd.resize(uses.size());
        // Keys A, A, B give runBegin 0, 0, 2 and runEnd 2, 2, 3, so the uses of an edge can be
        // found from any one of them.
        for (uint32_t i = 0; i < uses.size();) {
            uint32_t j = i;
            while (j < uses.size() && uses[j].key == uses[i].key) ++j;
            for (uint32_t k = i; k < j; ++k) {
                runBegin[k] = i;
                runEnd[k] = j;
            }
            i = j;
        }
        turn.assign(polygons.size(), 0);
        cursor.assign(vertices.size(), 0);
    }

    // The polygons reached from seed across shared edges, each turned to run
    // every shared edge against its neighbour. An edge's uses are all
    // reached the first time it is crossed, so it is crossed once.
    std::vector<uint32_t> Spread(uint32_t seed, std::vector<bool>& crossed) {
        // The vector is both the result and the queue. It is walked by index because push_back may
        // move its storage.
        std::vector<uint32_t> part{seed};
        turn[seed] = 1;
        for (size_t next = 0; next < part.size(); ++next) {
            uint32_t p = part[next];
            for (int k = 0; k < polygons[p].count; ++k) {
                uint32_t at = useOf[p * 4 + uint32_t(k)];
                if (crossed[runBegin[at]]) continue;
                crossed[runBegin[at]] = true;
                int way = uses[at].way * turn[p];
                for (uint32_t i = runBegin[at]; i < runEnd[at]; ++i) {
                    uint32_t q = uses[i].polygon;
                    // A polygon reached earlier keeps its turn even if this edge would ask for the
                    // other one, as can happen on a one-sided strip. Closed then finds the clash.
                    if (turn[q] != 0) continue;
                    // If p as turned runs the edge from smaller to larger, way is +1; a neighbour
                    // that also runs it so gets -1 and is reversed, while one running it the other
                    // way gets +1.
                    turn[q] = -way * uses[i].way;
                    part.push_back(q);
                }
            }
        }
        return part;
    }

    // Every edge used by exactly two polygons, once each way.
    bool Closed(const std::vector<uint32_t>& part) const {
        for (uint32_t p : part)
            for (int k = 0; k < polygons[p].count; ++k) {
                uint32_t at = useOf[p * 4 + uint32_t(k)], b = runBegin[at];
                if (runEnd[at] - b != 2) return false;
                // Opposite directions add up to 0. Flipping the whole part negates both terms, so
                // the answer holds whichever way Run turns the part later.
                if (uses[b].way * turn[uses[b].polygon] + uses[b + 1].way * turn[uses[b + 1].polygon] != 0) return false;
            }
        return true;
    }

    // Six times the part's signed volume as turned, with every loop of edges
    // used once closed by a fan from its first corner.
    Wide CappedVolume6(const std::vector<uint32_t>& part) {
        // The volume sum of an open surface depends on where the origin lies. Capping its holes
        // removes that, so the sign tells which way an open box faces.
        Wide v = 0;
        std::vector<std::pair<uint32_t, uint32_t>> open;  // (from, to) as turned
        for (uint32_t p : part) {
            const MeshPolygon& poly = polygons[p];
            v += turn[p] * PolygonVolume6(poly, vertices);
            for (int k = 0; k < poly.count; ++k) {
                uint32_t at = useOf[p * 4 + uint32_t(k)];
                if (runEnd[at] - runBegin[at] != 1) continue;
                uint32_t a = poly.corners[k], b = poly.corners[(k + 1) % poly.count];
                open.push_back(turn[p] > 0 ? std::pair{a, b} : std::pair{b, a});
            }
        }
        // Lists the open edges by the vertex they start from, so the edges leaving a vertex lie
        // side by side.
        std::vector<uint32_t> leaving(open.size());
        for (uint32_t i = 0; i < leaving.size(); ++i) leaving[i] = i;
        std::sort(leaving.begin(), leaving.end(), [&](uint32_t x, uint32_t y) {
            return open[x].first != open[y].first ? open[x].first < open[y].first : x < y;
        });
        // Runs backwards so that the first place for a vertex is written last and stays. Vertices
        // from which no open edge of this part starts keep an old value.
        for (uint32_t i = leaving.size(); i-- > 0;) cursor[open[leaving[i]].first] = i;
        std::vector<bool> used(open.size());
        for (size_t s = 0; s < open.size(); ++s) {
            if (used[s]) continue;
            // The fan starts here. Edges that touch this point span no volume with it, so the
            // first and last edge of a loop add nothing.
            const MeshPoint& apex = vertices[open[s].first];
            for (size_t e = s; !used[e];) {
                used[e] = true;
                // The cap runs the edge the other way.
                v -= Volume6(apex, vertices[open[e].first], vertices[open[e].second]);
                uint32_t from = open[e].second;
                // A reference, so the place moves on for good: used edges are not looked at again
                // when several loops pass through one vertex.
                uint32_t& c = cursor[from];
                while (c < leaving.size() && open[leaving[c]].first == from && used[leaving[c]]) ++c;
                // Comparing the start vertex also catches a cursor left from another part. With no
                // open edge to follow, the chain ends here without coming back to its start.
                if (c >= leaving.size() || open[leaving[c]].first != from) break;
                e = leaving[c];
            }
        }
        return v;
    }

    void Bounds(Part& part) const {
        // Needs at least one polygon in the part, which the seed in Spread provides.
        part.low = part.high = vertices[polygons[part.polygons[0]].corners[0]];
        for (uint32_t p : part.polygons)
            for (int k = 0; k < polygons[p].count; ++k)
                for (int i = 0; i < 3; ++i) {
                    part.low[i] = std::min(part.low[i], vertices[polygons[p].corners[k]][i]);
                    part.high[i] = std::max(part.high[i], vertices[polygons[p].corners[k]][i]);
                }
    }

    // Whether closed part outer, as turned, holds inner's first triangle's centre.
    bool Encloses(const Part& outer, const Part& inner) const {
        // A cheap test first: a part whose box sticks out cannot be inside, and the costly sum
        // over all of outer's triangles is saved.
        for (int i = 0; i < 3; ++i)
            if (inner.low[i] < outer.low[i] || inner.high[i] > outer.high[i]) return false;
        auto tri = Triangle(polygons[inner.polygons[0]], 0);
        std::array<double, 3> q{};
        for (uint32_t c : tri)
            for (int i = 0; i < 3; ++i) q[i] += vertices[c][i] / 3.0;
        double winding = 0;
        for (uint32_t p : outer.polygons)
            for (int t = 0; t < TriangleCount(polygons[p]); ++t) {
                auto o = Triangle(polygons[p], t);
                winding += turn[p] * WindingShare(q, vertices[o[0]], vertices[o[1]], vertices[o[2]]);
            }
        // The sum is close to 1 or -1 inside and to 0 outside, so 0.5 leaves room for rounding.
        // The sign is dropped because outer may still face inward at this point.
        return std::fabs(winding) > 0.5;
    }

    // Works in three passes. All parts must exist before nesting is counted, and nesting must be
    // finished before corners are rewritten, since Encloses combines turn with the old corner
    // order and would count a reversed polygon the wrong way.
    void Run() {
        std::vector<bool> crossed(uses.size());
        for (uint32_t seed = 0; seed < polygons.size(); ++seed) {
            if (turn[seed] != 0) continue;
            Part part;
            part.polygons = Spread(seed, crossed);
            part.closed = Closed(part.polygons);
            part.volume6 = CappedVolume6(part.polygons);
            Bounds(part);
            parts.push_back(std::move(part));
        }
        for (Part& inner : parts) {
            // Open parts have no inside: they neither enclose others nor get a depth, and are
            // later treated as outermost.
            if (!inner.closed) continue;
            for (const Part& outer : parts)
                if (&outer != &inner && outer.closed && Encloses(outer, inner)) ++inner.depth;
        }
        for (const Part& part : parts) {
            bool flip;
            if (part.volume6 != 0) {
                // At depth 0 a negative volume is flipped, so the part faces outward. At depth 1
                // the part is the wall of a cavity and must face into it, so a positive volume is
                // flipped instead; at depth 2 it is a solid again.
                flip = (part.volume6 < 0) != (part.depth % 2 == 1);
            } else {
                // Flat, or as much in as out: most faces keep the way the
                // user drew them.
                size_t reversed = size_t(std::count_if(part.polygons.begin(), part.polygons.end(),
                                                       [&](uint32_t p) { return turn[p] < 0; }));
                // With 3 of 5 reversed, 6 > 5 flips the part; with 2 of 4 the turns stay as the
                // seed polygon set them.
                flip = 2 * reversed > part.polygons.size();
            }
            for (uint32_t p : part.polygons) {
                if (flip) turn[p] = -turn[p];
                MeshPolygon& poly = polygons[p];
                // The first corner stays in place: 0, 1, 2, 3 becomes 0, 3, 2, 1. That keeps the
                // diagonal on which the volume was measured.
                if (turn[p] < 0) std::reverse(poly.corners.begin() + 1, poly.corners.begin() + poly.count);
                StartAtInwardCorner(poly, vertices);
            }
        }
    }
};

// The casts to uint32_t keep the sign of a negative coordinate out of the high half. Multiplying
// between steps makes the order of the coordinates count, and the final shift brings high bits
// down to where a table may look.
struct PointHash {
    size_t operator()(const MeshPoint& p) const {
        uint64_t h = uint64_t(uint32_t(p[0])) * 0x9E3779B97F4A7C15ull;
        h = (h ^ uint32_t(p[1])) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ uint32_t(p[2])) * 0x165667B19E3779F9ull;
        return size_t(h ^ (h >> 29));
    }
};

// A face's vertex numbers in increasing order: equal for faces with the
// same corners in any order.
using CornerKey = std::array<uint32_t, 4>;

struct KeyHash {
    size_t operator()(const CornerKey& k) const {
        uint64_t h = 0;
        for (uint32_t c : k) h = (h ^ c) * 0x9E3779B97F4A7C15ull;
        return size_t(h ^ (h >> 31));
    }
};

}  // namespace

// Negating two axes is a half turn about the X axis, not a mirror image, so windings keep their
// sense. The values are widened first because the negative of -32768 does not fit 16 bits.
MeshPoint MeshAxes(const CornerRec& c) { return {c.x, -int32_t(c.y), -int32_t(c.z)}; }

int TriangleCount(const MeshPolygon& p) { return p.count - 2; }

// A quad 0, 1, 2, 3 gives 0, 1, 2 and 0, 2, 3. t must be below TriangleCount.
std::array<uint32_t, 3> Triangle(const MeshPolygon& p, int t) {
    return {p.corners[0], p.corners[t + 1], p.corners[t + 2]};
}

ExportMesh BuildExportMesh(const Model& model, bool enabledLayersOnly) {
    ExportMesh mesh;
    std::unordered_map<MeshPoint, uint32_t, PointHash> vertexOf;
    std::unordered_set<CornerKey, KeyHash> written;
    // Up to four new vertices a face. The max keeps a negative count from becoming a huge size.
    vertexOf.reserve(size_t(std::max(0, int(model.FaceCount))) * 4);
    written.reserve(size_t(std::max(0, int(model.FaceCount))));
    std::vector<MeshPolygon> polygons;
    std::vector<int> layerOf;
    polygons.reserve(size_t(std::max(0, int(model.FaceCount))));
    layerOf.reserve(polygons.capacity());
    for (int f = 1; f <= model.FaceCount; ++f) {
        // Faces passed over here enter none of the counts in the summary.
        if (enabledLayersOnly && !FaceShown(model, f)) continue;
        Corners corners = DistinctCorners(model.FaceCorners[f]);
        if (corners.count < 3) {
            ++mesh.collapsed;
            continue;
        }
        MeshPolygon poly;
        poly.count = int(corners.count);
        CornerKey key;
        // A triangle leaves the fourth place at this value, which sorts last: 5, 2, 9 becomes 2,
        // 5, 9 and the filler, and so cannot match a quad.
        key.fill(UINT32_MAX);
        for (size_t k = 0; k < corners.count; ++k) {
            // A new point takes the current size as its number, which is the index it gets when it
            // is added on the next line. A point met before keeps its number, and this sharing
            // lets Orientation find common edges.
            auto [it, added] = vertexOf.try_emplace(corners.at[k], uint32_t(mesh.vertices.size()));
            if (added) mesh.vertices.push_back(corners.at[k]);
            poly.corners[k] = key[k] = it->second;
        }
        std::sort(key.begin(), key.end());
        // The first face stays, whichever way the two are wound or whatever their layers. A
        // repeated face has brought no new vertices, so none are left over.
        if (!written.insert(key).second) {
            ++mesh.duplicates;
            continue;
        }
        polygons.push_back(poly);
        layerOf.push_back(model.FaceLayer[f]);
    }
    // Runs over the faces of all layers together, so a solid drawn on several layers is turned as
    // one. It does not reorder the polygons, and layerOf still matches them.
    Orientation(mesh.vertices, polygons).Run();
    std::array<int, kLayers> groupOf;
    groupOf.fill(-1);
    // -1 means unused and 0 marks a layer with faces; the next loop replaces the mark by the
    // group's number. Faces on layers 2 and 5 give groups 0 and 1.
    for (int layer : layerOf) groupOf[layer] = 0;
    std::set<std::string> names;
    for (int layer = 0; layer < kLayers; ++layer) {
        if (groupOf[layer] < 0) continue;
        groupOf[layer] = int(mesh.groups.size());
        MeshGroup group;
        group.layer = layer;
        group.name = GroupName(model, layer, names);
        names.insert(group.name);
        group.colour = LayerColour(layer);
        mesh.groups.push_back(std::move(group));
    }
    for (size_t p = 0; p < polygons.size(); ++p) mesh.groups[size_t(groupOf[layerOf[p]])].polygons.push_back(polygons[p]);
    mesh.written = int(polygons.size());
    return mesh;
}

ExportMesh BuildExportMesh(const Editor& ed, bool enabledLayersOnly) { return BuildExportMesh(ed.model, enabledLayersOnly); }

// Parts are joined by a comma and a blank, as in "12 faces written, 1 duplicate face left out".
// BoxLines breaks a long summary at exactly that pair, so the separator has to match there.
std::string ExportSummary(const ExportMesh& mesh) {
    std::string text = std::to_string(mesh.written) + (mesh.written == 1 ? " face" : " faces") + " written";
    if (mesh.collapsed > 0)
        text += ", " + std::to_string(mesh.collapsed) + (mesh.collapsed == 1 ? " collapsed face" : " collapsed faces") +
                " left out";
    if (mesh.duplicates > 0)
        text += ", " + std::to_string(mesh.duplicates) +
                (mesh.duplicates == 1 ? " duplicate face" : " duplicate faces") + " left out";
    return text;
}

}  // namespace editor
