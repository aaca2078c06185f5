#include "editor/exchange/import_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace editor {

namespace {

// The model's axes from a mesh format's: the inverse of MeshAxes, the same
// half turn about x.
std::array<double, 3> ModelAxes(const std::array<double, 3>& p) { return {p[0], -p[1], -p[2]}; }

struct Placement {
    std::array<double, 3> centre{};
    double factor = 1;
};

Placement PlacementFor(const PlainFaces& plain, ImportScale scale) {
    Placement place;
    if (scale == ImportScale::Keep) return place;
    std::array<double, 3> low, high;
    low.fill(std::numeric_limits<double>::max());
    high.fill(std::numeric_limits<double>::lowest());
    for (const PlainPolygon& p : plain.polygons)
        for (const auto& c : p.corners) {
            auto m = ModelAxes(c);
            for (size_t i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], m[i]);
                high[i] = std::max(high[i], m[i]);
            }
        }
    if (plain.polygons.empty()) return place;
    double extent = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Halves of each end: the sum of two huge numbers could overflow.
        place.centre[i] = low[i] / 2 + high[i] / 2;
        extent = std::max(extent, high[i] - low[i]);
    }
    // Sizes stay as they are where there is no extent to measure, or none
    // small enough to divide by: a few of the tiniest doubles across would
    // give an infinite factor, and a corner at the centre no number at all.
    const double factor = kWorkingSize / extent;
    place.factor = extent > 0 && std::isfinite(extent) && std::isfinite(factor) ? factor : 1;
    return place;
}

CornerRec Corner(const std::array<double, 3>& p, const Placement& place) {
    auto m = ModelAxes(p);
    int16_t v[3];
    for (size_t i = 0; i < 3; ++i) {
        double x = std::nearbyint((m[i] - place.centre[i]) * place.factor);
        v[i] = int16_t(std::clamp(x, -32768.0, 32767.0));
    }
    return {v[0], v[1], v[2]};
}

bool SameCorner(const CornerRec& a, const CornerRec& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A face has room when it keeps three distinct corners not all on one line.
bool HasArea(const FaceCornerSet& f) {
    std::vector<CornerRec> distinct;
    for (int c = 1; c <= 4; ++c)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const CornerRec& d) { return SameCorner(d, f[c]); }))
            distinct.push_back(f[c]);
    if (distinct.size() < 3) return false;
    for (size_t k = 2; k < distinct.size(); ++k) {
        int64_t u[3] = {distinct[1].x - distinct[0].x, distinct[1].y - distinct[0].y, distinct[1].z - distinct[0].z};
        int64_t v[3] = {distinct[k].x - distinct[0].x, distinct[k].y - distinct[0].y, distinct[k].z - distinct[0].z};
        if (u[1] * v[2] - u[2] * v[1] != 0 || u[2] * v[0] - u[0] * v[2] != 0 || u[0] * v[1] - u[1] * v[0] != 0)
            return true;
    }
    return false;
}

// Pieces of a polygon of n corners: a triangle gets its third corner again
// as the fourth, a quad stays, larger ones are cut into quads fanning from
// corner 0 and a last triangle when one corner is left over.
std::vector<std::array<size_t, 4>> Pieces(size_t n) {
    if (n == 3) return {{0, 1, 2, 2}};
    std::vector<std::array<size_t, 4>> pieces;
    size_t k = 1;
    for (; k + 2 < n; k += 2) pieces.push_back({0, k, k + 1, k + 2});
    if (k + 1 < n) pieces.push_back({0, k, k + 1, k + 1});
    return pieces;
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

}  // namespace

bool FitsGrid(const PlainFaces& plain) {
    for (const PlainPolygon& p : plain.polygons)
        for (const auto& c : p.corners)
            for (double v : ModelAxes(c))
                if (std::nearbyint(v) < -32768.0 || std::nearbyint(v) > 32767.0) return false;
    return true;
}

ImportedFaces MapPlainFaces(const PlainFaces& plain, ImportScale scale) {
    ImportedFaces out;
    const Placement place = PlacementFor(plain, scale);
    std::vector<int> layerOf(plain.groups.size(), -1);
    for (const PlainPolygon& p : plain.polygons) {
        std::vector<ImportFace> faces;
        for (const auto& piece : Pieces(p.corners.size())) {
            ImportFace face;
            for (size_t c = 0; c < 4; ++c) face.corners[c + 1] = Corner(p.corners[piece[c]], place);
            if (HasArea(face.corners))
                faces.push_back(face);
            else
                ++out.collapsed;
        }
        if (faces.empty()) continue;
        int& layer = layerOf[p.group];
        if (layer < 0) {
            layer = std::min(out.layers, kLayers - 1);
            out.layersMerged = out.layersMerged || out.layers >= kLayers;
            if (out.layers < kLayers) out.names[layer] = LabelName(plain.groups[p.group]);
            ++out.layers;
        }
        for (ImportFace& f : faces) {
            f.layer = layer;
            out.faces.push_back(f);
        }
    }
    out.layers = std::min(out.layers, kLayers);
    return out;
}

}  // namespace editor
