#include "editor/exchange/import_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace editor {

namespace {

using Point = std::array<double, 3>;

// The model's axes (x across, y down, z away) from a mesh format's: for +Y
// up the inverse of MeshAxes, half a turn about x; for +Z up a quarter turn
// about x first, so that the file's up is the model's up.
Point ModelAxes(const Point& p, MeshUp up) {
    if (up == MeshUp::Z) return {p[0], -p[2], p[1]};
    return {p[0], -p[1], -p[2]};
}

CornerRec Corner(const Point& p, MeshUp up, const Placement& place) {
    Point m = ModelAxes(p, up);
    int16_t v[3];
    for (size_t i = 0; i < 3; ++i) {
        double x = std::nearbyint((m[i] - place.centre[i]) * place.factor);
        v[i] = int16_t(std::clamp(x, -32768.0, 32767.0));
    }
    return {v[0], v[1], v[2]};
}

bool SameCorner(const CornerRec& a, const CornerRec& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

using Vec = std::array<int64_t, 3>;
Vec Minus(const CornerRec& a, const CornerRec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& u, const Vec& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
__int128 Dot(const Vec& u, const Vec& v) {
    return __int128(u[0]) * v[0] + __int128(u[1]) * v[1] + __int128(u[2]) * v[2];
}
bool IsZero(const Vec& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// A face has room when it keeps three distinct corners not all on one line.
bool HasArea(const FaceCornerSet& f) {
    std::vector<CornerRec> distinct;
    for (int c = 1; c <= 4; ++c)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const CornerRec& d) { return SameCorner(d, f[c]); }))
            distinct.push_back(f[c]);
    for (size_t k = 2; k < distinct.size(); ++k)
        if (!IsZero(Cross(Minus(distinct[1], distinct[0]), Minus(distinct[k], distinct[0])))) return true;
    return false;
}

// Pieces of a polygon of n corners: a triangle, a quad, or for more
// corners (the import child hands back triangles) a fan of triangles.
std::vector<std::array<size_t, 4>> Pieces(size_t n) {
    if (n == 4) return {{0, 1, 2, 3}};
    std::vector<std::array<size_t, 4>> pieces;
    for (size_t k = 1; k + 1 < n; ++k) pieces.push_back({0, k, k + 1, k + 1});
    return pieces;
}

double Area(const std::vector<Point>& p) {
    double n[3] = {0, 0, 0};
    for (size_t k = 0; k < p.size(); ++k) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
}

double Area(const FaceCornerSet& f) {
    std::vector<Point> p;
    for (int c = 1; c <= 4; ++c) p.push_back({double(f[c].x), double(f[c].y), double(f[c].z)});
    return Area(p);
}

FaceCornerSet PieceCorners(const PlainPolygon& p, const std::array<size_t, 4>& piece, MeshUp up,
                           const Placement& place) {
    FaceCornerSet f{};
    for (size_t c = 0; c < 4; ++c) f[c + 1] = Corner(p.corners[piece[c]], up, place);
    return f;
}

// The round factor (1, 2 or 5 times a power of ten) at most x, and the next.
double RoundDown(double x) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / power;
    return (m >= 5 ? 5 : m >= 2 ? 2 : 1) * power;
}
double NextRound(double f) {
    const double power = std::pow(10.0, std::floor(std::log10(f) + 1e-9));
    const double m = std::nearbyint(f / power);
    return (m >= 5 ? 10 : m >= 2 ? 5 : 2) * power;
}

// Whether a loss is no worse than the least one can have: no more faces
// collapse, and the area stays within a tenth of the file's (rounding
// small faces to whole units can shrink or swell them).
bool NoWorse(const GridLoss& loss, const GridLoss& least) {
    const double off = std::abs(loss.areaKept - 1), leastOff = std::abs(least.areaKept - 1);
    return loss.collapsed <= least.collapsed && (off <= 0.1 || off <= leastOff);
}

// A piece of a polygon, a triangle or a quad, with its group.
struct Piece {
    FaceCornerSet corners{};
    bool triangle = false;
    uint32_t group = 0;
    bool gone = false;  // joined into the piece before it
};

// The quad of triangles (a, b, c) and (a, c, d) when they face the same
// way: convex, or concave with a (the reflex corner) where a quad's split
// begins.
std::optional<FaceCornerSet> JoinedQuad(const CornerRec& a, const CornerRec& b, const CornerRec& c,
                                        const CornerRec& d) {
    if (Dot(Cross(Minus(b, a), Minus(c, a)), Cross(Minus(c, a), Minus(d, a))) <= 0) return std::nullopt;
    return FaceCornerSet{CornerRec{}, a, b, c, d};
}

// Triangles i and i + 1 as a quad split along its first diagonal writes
// them, (a, b, c) then (a, c, d), joined; none when they are not that.
std::optional<FaceCornerSet> SplitQuad(const std::vector<Piece>& p, size_t i) {
    if (i + 1 >= p.size() || !p[i].triangle || !p[i + 1].triangle || p[i].group != p[i + 1].group) return std::nullopt;
    const FaceCornerSet &t = p[i].corners, &u = p[i + 1].corners;
    if (!SameCorner(t[1], u[1]) || !SameCorner(t[3], u[2])) return std::nullopt;
    return JoinedQuad(t[1], t[2], t[3], u[3]);
}

// Joins the triangles of quads back into quads: pairs that follow one
// another as a split quad's do (our own writers split a quad so, as most
// others do), though not in a longer run of them, which is a fan round one
// corner (the flat end of a turned solid) that pairs in more than one way.
// Pairs found across edges anywhere else would join such fans too, and a
// round trip would lose faces. The pair need not be flat: a quad turned on
// the grid rarely is. Splitting the quad again as the writers do (at its
// reflex corner) gives the same two triangles.
int JoinTriangles(std::vector<Piece>& p) {
    int joined = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (p[i].gone || SplitQuad(p, i + 1) || (i > 0 && SplitQuad(p, i - 1))) continue;
        if (auto q = SplitQuad(p, i)) {
            p[i].corners = *q;
            p[i].triangle = false;
            p[i + 1].gone = true;
            ++joined;
        }
    }
    return joined;
}

std::string LabelName(const std::string& name) {
    std::string text;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Codes from 200 up would draw as colour swatches.
        text += c == '_' ? ' ' : u < ' ' || u > '~' ? '?' : c;
    }
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : text.substr(a, std::min<size_t>(b - a + 1, 22));
}

// N for a group named Layer_N, as the export names a layer without a label.
int NamedLayer(const std::string& name) {
    for (int layer = 0; layer < kLayers; ++layer)
        if (name == "Layer_" + std::to_string(layer)) return layer;
    return -1;
}

// The centre of the faces' box in the model's axes, and its largest side.
void Bounds(const PlainFaces& plain, MeshUp up, Point& centre, double& extent) {
    Point low, high;
    low.fill(std::numeric_limits<double>::max());
    high.fill(std::numeric_limits<double>::lowest());
    for (const PlainPolygon& p : plain.polygons)
        for (const auto& c : p.corners) {
            auto m = ModelAxes(c, up);
            for (size_t i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], m[i]);
                high[i] = std::max(high[i], m[i]);
            }
        }
    extent = 0;
    centre = {};
    if (plain.polygons.empty()) return;
    for (size_t i = 0; i < 3; ++i) {
        // Halves of each end: the sum of two huge numbers could overflow.
        centre[i] = low[i] / 2 + high[i] / 2;
        extent = std::max(extent, high[i] - low[i]);
    }
}

}  // namespace

bool FitsGrid(const PlainFaces& plain, MeshUp up) {
    for (const PlainPolygon& p : plain.polygons)
        for (const auto& c : p.corners)
            for (double v : ModelAxes(c, up))
                if (std::nearbyint(v) < -32768.0 || std::nearbyint(v) > 32767.0) return false;
    return true;
}

GridLoss LossAt(const PlainFaces& plain, MeshUp up, const Placement& place) {
    GridLoss loss;
    double source = 0, kept = 0;
    for (const PlainPolygon& p : plain.polygons) {
        source += Area(p.corners);
        for (const auto& piece : Pieces(p.corners.size())) {
            FaceCornerSet f = PieceCorners(p, piece, up, place);
            if (HasArea(f))
                kept += Area(f);
            else
                ++loss.collapsed;
        }
    }
    source *= place.factor * place.factor;
    if (source > 0 && std::isfinite(source)) loss.areaKept = kept / source;
    return loss;
}

Placement FitPlacement(const PlainFaces& plain, MeshUp up) {
    Placement place;
    double extent = 0;
    Bounds(plain, up, place.centre, extent);
    if (plain.polygons.empty()) return place;
    // Sizes stay as they are where there is no extent to measure, or none
    // that gives a factor: a few of the tiniest doubles across would give
    // an infinite one, and a corner at the centre no number at all.
    const double least = kViewSize / extent, most = kLargestSize / extent;
    if (!(extent > 0) || !std::isfinite(most) || !(least > 1e-300)) return place;
    double factor = RoundDown(least);
    if (!(factor > 0) || !std::isfinite(factor)) return place;
    std::vector<double> factors{factor};
    while (NextRound(factors.back()) <= most) factors.push_back(NextRound(factors.back()));
    auto at = [&](double f) {
        Placement p = place;
        p.factor = f;
        return LossAt(plain, up, p);
    };
    const GridLoss best = at(factors.back());
    for (double f : factors)
        if (f == factors.back() || NoWorse(at(f), best)) {
            place.factor = f;
            break;
        }
    return place;
}

bool KeepingLoses(const PlainFaces& plain, MeshUp up, const Placement& fit) {
    // A model a few units across (a file in metres) would be a speck in the
    // view with every detail rounded away, though its faces may survive.
    Point centre;
    double extent = 0;
    Bounds(plain, up, centre, extent);
    if (extent < kSmallestKept && fit.factor > 1) return true;
    return !FitsGrid(plain, up) || !NoWorse(LossAt(plain, up, Placement{}), LossAt(plain, up, fit));
}

ImportedFaces MapPlainFaces(const PlainFaces& plain, MeshUp up, const Placement& place,
                            const std::vector<int>& freeLayers, const std::vector<int>& namedOnly) {
    ImportedFaces out;
    std::vector<Piece> pieces;
    for (const PlainPolygon& p : plain.polygons)
        for (const auto& piece : Pieces(p.corners.size())) {
            Piece q;
            q.corners = PieceCorners(p, piece, up, place);
            q.triangle = piece[2] == piece[3];
            q.group = p.group;
            if (HasArea(q.corners))
                pieces.push_back(q);
            else
                ++out.collapsed;
        }
    out.merged = JoinTriangles(pieces);

    // Groups with faces, in the order they first appear.
    std::vector<int> layerOf(plain.groups.size(), -1);
    std::vector<uint32_t> order;
    for (const Piece& q : pieces)
        if (!q.gone && layerOf[q.group] == -1) {
            layerOf[q.group] = -2;
            order.push_back(q.group);
        }
    std::array<bool, kLayers> taken{};
    auto isFree = [&](int layer) {
        return std::find(freeLayers.begin(), freeLayers.end(), layer) != freeLayers.end() ||
               std::find(namedOnly.begin(), namedOnly.end(), layer) != namedOnly.end();
    };
    for (uint32_t g : order) {
        const int n = NamedLayer(plain.groups[g]);
        if (n >= 0 && isFree(n) && !taken[n]) {
            layerOf[g] = n;
            taken[n] = true;
        }
    }
    size_t next = 0;
    for (uint32_t g : order) {
        if (layerOf[g] >= 0) continue;
        while (next < freeLayers.size() && taken[freeLayers[next]]) ++next;
        if (next < freeLayers.size()) {
            layerOf[g] = freeLayers[next];
            taken[freeLayers[next]] = true;
            out.names[layerOf[g]] = LabelName(plain.groups[g]);
        } else {
            out.shared = freeLayers.empty() ? kLayers - 1 : freeLayers.back();
            out.sharedHoldsFaces = freeLayers.empty();
            layerOf[g] = out.shared;
        }
    }
    for (const Piece& q : pieces) {
        if (q.gone) continue;
        ImportFace f;
        f.corners = q.corners;
        f.layer = layerOf[q.group];
        out.filled[f.layer] = true;
        out.faces.push_back(f);
    }
    out.layers = int(std::count(out.filled.begin(), out.filled.end(), true));
    return out;
}

}  // namespace editor
