#include "editor/exchange/polygon_cut.h"

#include <geos_c.h>

#include <cmath>
#include <map>
#include <utility>

namespace editor {

namespace {

using Point = std::array<double, 3>;

// The polygon's normal from Newell's sums: right for concave outlines.
Point Normal(const std::vector<Point>& p) {
    Point n{0, 0, 0};
    for (size_t k = 0; k < p.size(); ++k) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return n;
}

// GEOS reports errors through a handler; a context of its own per cut.
struct Geos {
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* polygon = nullptr;
    GEOSGeometry* triangles = nullptr;
    ~Geos() {
        if (triangles) GEOSGeom_destroy_r(context, triangles);
        if (polygon) GEOSGeom_destroy_r(context, polygon);
        GEOS_finish_r(context);
    }
};

}  // namespace

std::vector<std::array<size_t, 3>> CutPolygon(const std::vector<Point>& corners) {
    std::vector<std::array<size_t, 3>> cut;
    const Point n = Normal(corners);
    // Seen along the normal's largest axis, the outline keeps its shape.
    size_t drop = 0;
    for (size_t i = 1; i < 3; ++i)
        if (std::abs(n[i]) > std::abs(n[drop])) drop = i;
    if (!(std::abs(n[drop]) > 0) || !std::isfinite(n[drop])) return cut;
    const size_t u = (drop + 1) % 3, v = (drop + 2) % 3;

    Geos g;
    if (!g.context) return cut;
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(g.context, unsigned(corners.size() + 1), 2);
    if (!ring) return cut;
    std::map<std::pair<double, double>, size_t> cornerAt;
    for (size_t k = 0; k <= corners.size(); ++k) {
        const Point& c = corners[k % corners.size()];
        GEOSCoordSeq_setXY_r(g.context, ring, unsigned(k), c[u], c[v]);
        cornerAt.try_emplace({c[u], c[v]}, k % corners.size());
    }
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(g.context, ring);
    if (!shell) return cut;
    g.polygon = GEOSGeom_createPolygon_r(g.context, shell, nullptr, 0);
    if (!g.polygon) return cut;
    // An outline that touches itself (a ring cut open by a slit whose two
    // sides coincide) is made a valid shape with a hole first.
    if (GEOSisValid_r(g.context, g.polygon) != 1) {
        GEOSGeometry* valid = GEOSMakeValid_r(g.context, g.polygon);
        if (!valid) return cut;
        GEOSGeom_destroy_r(g.context, g.polygon);
        g.polygon = valid;
    }
    g.triangles = GEOSConstrainedDelaunayTriangulation_r(g.context, g.polygon);
    if (!g.triangles) return cut;
    const int count = GEOSGetNumGeometries_r(g.context, g.triangles);
    for (int t = 0; t < count; ++t) {
        const GEOSGeometry* triangle = GEOSGetGeometryN_r(g.context, g.triangles, t);
        const GEOSGeometry* outline = triangle ? GEOSGetExteriorRing_r(g.context, triangle) : nullptr;
        const GEOSCoordSequence* points = outline ? GEOSGeom_getCoordSeq_r(g.context, outline) : nullptr;
        unsigned size = 0;
        if (!points || !GEOSCoordSeq_getSize_r(g.context, points, &size) || size != 4) return {};
        std::array<size_t, 3> tri{};
        for (unsigned k = 0; k < 3; ++k) {
            double x = 0, y = 0;
            GEOSCoordSeq_getXY_r(g.context, points, k, &x, &y);
            auto found = cornerAt.find({x, y});
            if (found == cornerAt.end()) return {};
            tri[k] = found->second;
        }
        // Each triangle runs the polygon's way round about its normal.
        const Point &a = corners[tri[0]], &b = corners[tri[1]], &c = corners[tri[2]];
        const double w = (b[u] - a[u]) * (c[v] - a[v]) - (b[v] - a[v]) * (c[u] - a[u]);
        if (w * n[drop] < 0) std::swap(tri[1], tri[2]);
        cut.push_back(tri);
    }
    return cut;
}

}  // namespace editor
