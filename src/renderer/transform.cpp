/*
 * Fills a sine and cosine table for whole degrees and uses it to turn the four corners of each
 * face in the selected set, writing them to Translated. The table must be filled before the first
 * turn, and angles index it directly, so they must lie in 0..360.
 */
#include "renderer/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace renderer {

Real rad(Real theta) { return StoreReal(Extended(theta) * std::numbers::pi_v<Extended> / 180); }

void SetUpPoints(Renderer& r) {
    for (int d = 0; d <= 360; ++d) {
        Real a = rad(d);
        r.lookup[size_t(d)][1] = StoreReal(std::sin(Extended(a)));
        r.lookup[size_t(d)][2] = StoreReal(std::cos(Extended(a)));
    }
}

void RotatePoints(Renderer& r, int16_t X, int16_t Y, int16_t Z) {
    const int n = r.NumOfPolys[size_t(r.SelectedSet)];
    const std::vector<FaceCorners>& set = r.PolygonSet[size_t(r.SelectedSet)];
    const Extended sx = r.lookup[size_t(X)][1], cx = r.lookup[size_t(X)][2];
    const Extended sy = r.lookup[size_t(Y)][1], cy = r.lookup[size_t(Y)][2];
    const Extended sz = r.lookup[size_t(Z)][1], cz = r.lookup[size_t(Z)][2];
    for (int f = 1; f <= n; ++f) {
        for (int c = 1; c <= 4; ++c) {
            const RoundPoint& p = set[size_t(f)][size_t(c)];
            Point& t = r.Translated[size_t(f)][size_t(c)];
            // Each step stores its result, so each is rounded to a real.
            const Extended py = p.y, pz = p.z;
            t = Point{Real(p.x), StoreReal(cx * py - sx * pz), StoreReal(sx * py + cx * pz)};
            // This turn mixes x and y, the next one x and z, each working on the rounded result of
            // the step before, so their order matters. Angle 0 would change nothing and is
            // skipped.
            if (Y > 0) {
                const Extended x1 = t.x, y1 = t.y;
                t = Point{StoreReal(cy * x1 - sy * y1), StoreReal(sy * x1 + cy * y1), t.z};
            }
            if (Z > 0) {
                const Extended x2 = t.x, z2 = t.z;
                t = Point{StoreReal(cz * x2 + sz * z2), t.y, StoreReal(-sz * x2 + cz * z2)};
            }
        }
    }
}

}  // namespace renderer
