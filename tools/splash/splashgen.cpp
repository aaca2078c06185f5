// Writes splash.scr: 64000 bytes of a 320x200 picture, one byte that is
// never read, then 256 palette entries of four bytes (red, green, blue, 0;
// 6-bit components).
//
// The picture is drawn the way the editor builds models: a profile spun
// round an axis into four-cornered faces, flat shaded, depth sorted.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/graphics.h"

namespace {

constexpr int kW = 320, kH = 200;
// Each ramp owns a separate range of palette indices, and DrawShadow tells sky and floor pixels
// apart by range alone, so the ranges must not overlap. Index 0 belongs to no ramp and stays
// black.
constexpr int kSky = 1, kSkySteps = 48;    // 1..48 background
constexpr int kBody = 64, kBodySteps = 64;  // 64..127 the vase
constexpr int kGrid = 128, kGridSteps = 32; // 128..159 floor lines
constexpr int kTitle = 192, kTitleSteps = 32;  // 192..223 title
constexpr int kText = 224, kTextSteps = 32;    // 224..255 small text

struct Rgb {
    double r, g, b;
};

struct Vec {
    double x, y, z;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Unit(Vec a) {
    double n = std::sqrt(Dot(a, a));
    // A zero vector comes back unchanged instead of being divided by zero. DrawVase uses that to
    // recognise faces without area.
    return n > 0 ? Vec{a.x / n, a.y / n, a.z / n} : a;
}

struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kW * kH, 0);
    std::array<Rgb, 256> palette{};

    void Set(int x, int y, int c) {
        // Clips silently, so the drawing routines may run past the edges. Get has no such check,
        // and its callers must stay inside the picture.
        if (x >= 0 && x < kW && y >= 0 && y < kH) pixels[size_t(y * kW + x)] = uint8_t(c);
    }
    int Get(int x, int y) const { return pixels[size_t(y * kW + x)]; }
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void BuildPalette(Picture& p) {
    for (int i = 0; i < kSkySteps; ++i) {
        // Dividing by the step count less one makes the last entry reach the end colour exactly.
        double t = i / double(kSkySteps - 1);
        // Two blends that meet in the same colour at t = 0.6, so the ramp has no jump there.
        // Components stay fractional here and are rounded when the file is written.
        p.palette[size_t(kSky + i)] = t < 0.6 ? Mix({1, 2, 9}, {9, 5, 20}, t / 0.6) : Mix({9, 5, 20}, {2, 1, 5}, (t - 0.6) / 0.4);
    }
    for (int i = 0; i < kBodySteps; ++i) {
        double t = i / double(kBodySteps - 1);
        // The top fifth of the ramp runs to near white, so only strongly lit faces reach the
        // highlight colours.
        p.palette[size_t(kBody + i)] = t < 0.8 ? Mix({6, 2, 1}, {58, 36, 12}, t / 0.8) : Mix({58, 36, 12}, {63, 61, 52}, (t - 0.8) / 0.2);
    }
    for (int i = 0; i < kGridSteps; ++i)
        p.palette[size_t(kGrid + i)] = Mix({3, 4, 10}, {10, 44, 52}, i / double(kGridSteps - 1));
    for (int i = 0; i < kTitleSteps; ++i)
        p.palette[size_t(kTitle + i)] = Mix({63, 60, 40}, {60, 26, 6}, i / double(kTitleSteps - 1));
    for (int i = 0; i < kTextSteps; ++i)
        p.palette[size_t(kText + i)] = Mix({20, 22, 30}, {60, 62, 63}, i / double(kTextSteps - 1));
}

// The camera: tilted down onto the floor, perspective toward +z.
struct Camera {
    double tilt = 0.30, distance = 4.2, focal = 400, cx = 88, cy = 134;
    Vec View(Vec p) const {
        // The camera looks at a point 0.45 above the floor. That point ends up at (0, 0, 4.2) in
        // view space and projects to the centre, (88, 134).
        double y = p.y - 0.45;
        double c = std::cos(tilt), s = std::sin(tilt);
        return {p.x, y * c - p.z * s, y * s + p.z * c + distance};
    }
    bool Project(Vec p, double& sx, double& sy) const {
        Vec v = View(p);
        // Points behind the camera or almost level with it are refused, as dividing by such a
        // depth would mirror them or throw them far off. The outputs are then left untouched, so
        // callers must check the result.
        if (v.z < 0.2) return false;
        sx = cx + focal * v.x / v.z;
        sy = cy - focal * v.y / v.z;
        // Screen rows count downwards while y points up, hence the minus sign in sy.
        return true;
    }
};

void DrawSky(Picture& p) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // An ordered dither smooths the steps of the ramp.
            static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            // The dither adds between -0.5 and +0.4375 of a step. Where the ramp stands at 10.3, 4
            // pixels in 16 round to 11 and the other 12 to 10.
            double t = y / double(kH - 1) * (kSkySteps - 1) + (bayer[y & 3][x & 3] / 16.0 - 0.5);
            // The clamp is needed at the ends: in the top row an offset of -0.5 rounds to -1,
            // which would fall below the sky's range.
            p.Set(x, y, kSky + std::clamp(int(std::lround(t)), 0, kSkySteps - 1));
        }
}

void DrawLine(Picture& p, double x1, double y1, double x2, double y2, int c) {
    // One step more than the longer side, so neighbouring points are less than a pixel apart and
    // the line has no gaps. It is also at least 1, which keeps a line of zero length from dividing
    // by zero.
    int n = int(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))) + 1;
    for (int i = 0; i <= n; ++i) {
        double t = i / double(n);
        p.Set(int(std::lround(x1 + (x2 - x1) * t)), int(std::lround(y1 + (y2 - y1) * t)), c);
    }
}

// Floor lines, brighter near the viewer; each short piece takes the shade
// of its own depth.
void DrawFloor(Picture& p, const Camera& cam) {
    auto piece = [&](Vec a, Vec b) {
        constexpr int kPieces = 24;
        for (int i = 0; i < kPieces; ++i) {
            Vec u = {a.x + (b.x - a.x) * i / kPieces, 0, a.z + (b.z - a.z) * i / kPieces};
            Vec w = {a.x + (b.x - a.x) * (i + 1) / kPieces, 0, a.z + (b.z - a.z) * (i + 1) / kPieces};
            double x1, y1, x2, y2;
            // A piece with either end too close to the camera is left out whole; cutting the line
            // into pieces keeps that loss small.
            if (!cam.Project(u, x1, y1) || !cam.Project(w, x2, y2)) continue;
            double depth = cam.View(u).z;
            // Full brightness up to depth 2.5, fading to the darkest shade at 9. Depth 5.75 gives
            // 0.5, which is step 15 and colour 143.
            double fade = std::clamp((9.0 - depth) / 6.5, 0.0, 1.0);
            DrawLine(p, x1, y1, x2, y2, kGrid + int(fade * (kGridSteps - 1)));
        }
    };
    // The limits lie slightly above 4 and 6 because adding 0.4 repeatedly is not exact, and the
    // last line could otherwise be missed.
    for (double x = -4; x <= 4.001; x += 0.4) piece({x, 0, -1.6}, {x, 0, 6});
    for (double z = -1.6; z <= 6.001; z += 0.4) piece({-4, 0, z}, {4, 0, z});
}

// The vase's outline, radius and height, smoothed into rings.
std::vector<std::array<double, 2>> Profile() {
    // The first and last points have radius 0, which closes the shape at the bottom and the top.
    const std::vector<std::array<double, 2>> points = {
        {0.00, 0.00}, {0.30, 0.00}, {0.31, 0.04}, {0.20, 0.08}, {0.13, 0.15}, {0.20, 0.28}, {0.34, 0.43},
        {0.39, 0.55}, {0.35, 0.67}, {0.23, 0.77}, {0.13, 0.85}, {0.12, 0.91}, {0.19, 0.96}, {0.20, 1.00},
        {0.00, 1.00}};
    std::vector<std::array<double, 2>> rings;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The curve needs a neighbour on either side of the segment; at the two ends the end point
        // itself is repeated.
        const auto& p0 = points[i == 0 ? 0 : i - 1];
        const auto& p1 = points[i];
        const auto& p2 = points[i + 1];
        const auto& p3 = points[std::min(i + 2, points.size() - 1)];
        constexpr int kSteps = 3;
        for (int s = 0; s < kSteps; ++s) {
            // A Catmull-Rom spline: t = 0 gives p1 itself, so the curve passes through the listed
            // points. The value at t = 1 is left to the next segment, which starts there, and the
            // very last point is added after the loop.
            double t = s / double(kSteps);
            std::array<double, 2> q;
            for (int k = 0; k < 2; ++k)
                q[size_t(k)] = 0.5 * (2 * p1[size_t(k)] + (-p0[size_t(k)] + p2[size_t(k)]) * t +
                                      (2 * p0[size_t(k)] - 5 * p1[size_t(k)] + 4 * p2[size_t(k)] - p3[size_t(k)]) * t * t +
                                      (-p0[size_t(k)] + 3 * p1[size_t(k)] - 3 * p2[size_t(k)] + p3[size_t(k)]) * t * t * t);
            // Such a curve can overshoot its points, and a negative radius would put ring points
            // on the opposite side of the axis.
            q[0] = std::max(0.0, q[0]);
            rings.push_back(q);
        }
    }
    rings.push_back(points.back());
    return rings;
}

// Corners are kept in world space and projected only when drawn. The depth is the view distance of
// the centre, and the shade counts from 0 within the body ramp.
struct Quad {
    std::array<Vec, 4> corner;
    double depth = 0;
    int shade = 0;
};

// Takes the corners as x, y pairs in order around the face. Each row is filled between its
// outermost edge crossings, which is right for convex faces; a dent in the side would be filled
// over.
void FillQuad(Picture& p, const std::array<double, 8>& xy, int c) {
    double top = kH, bottom = -1;
    for (int k = 0; k < 4; ++k) {
        top = std::min(top, xy[size_t(2 * k + 1)]);
        bottom = std::max(bottom, xy[size_t(2 * k + 1)]);
    }
    for (int y = std::max(0, int(std::ceil(top))); y <= std::min(kH - 1, int(std::floor(bottom))); ++y) {
        // Starts as an inverted span, so a row that no edge crosses draws nothing.
        double left = kW, right = -1;
        for (int k = 0; k < 4; ++k) {
            double x1 = xy[size_t(2 * k)], y1 = xy[size_t(2 * k + 1)];
            double x2 = xy[size_t((2 * k + 2) % 8)], y2 = xy[size_t((2 * k + 3) % 8)];
            // Skips an edge whose ends both lie on the same side of the row, unless it starts
            // exactly on it. That exception lets in level edges, which then count with both ends,
            // since interpolating along them would divide by zero. An edge from (10, 4) to (20, 9)
            // crosses row 6 at x = 14.
            if ((y < y1) == (y < y2) && y != y1) continue;
            double x = y1 == y2 ? x1 : x1 + (x2 - x1) * (y - y1) / (y2 - y1);
            left = std::min({left, x, y1 == y2 ? x2 : x});
            right = std::max({right, x, y1 == y2 ? x2 : x});
        }
        for (int x = std::max(0, int(std::ceil(left))); x <= std::min(kW - 1, int(std::floor(right))); ++x) p.Set(x, y, c);
    }
}

void DrawVase(Picture& p, const Camera& cam) {
    constexpr int kSegments = 24;
    constexpr double kHeight = 1.55;
    const auto rings = Profile();
    const Vec light = Unit({-0.55, 0.65, -0.55});
    const Vec eye = {0, 0, -1};
    std::vector<Quad> quads;
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            double a1 = 2 * M_PI * s / kSegments + 0.13, a2 = 2 * M_PI * (s + 1) / kSegments + 0.13;
            auto at = [&](size_t ring, double a) {
                return Vec{rings[ring][0] * std::cos(a), rings[ring][1] * kHeight, rings[ring][0] * std::sin(a)};
            };
            Quad q;
            q.corner = {at(r, a1), at(r, a2), at(r + 1, a2), at(r + 1, a1)};
            std::array<Vec, 4> v;
            // Shading is worked out in view space, where the camera sits at the origin.
            for (size_t k = 0; k < 4; ++k) v[k] = cam.View(q.corner[k]);
            // The cross product of the diagonals still gives a normal when two corners coincide,
            // as they do where a ring has radius 0. Only a face without area gives zero, and it is
            // skipped.
            Vec n = Unit(Cross(v[2] - v[0], v[3] - v[1]));
            if (Dot(n, n) == 0) continue;
            Vec centre = {(v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2, (v[0].z + v[2].z) / 2};
            // A positive product means the normal points away from the camera. Turning it round
            // makes the shading independent of the order of the corners.
            if (Dot(n, centre) > 0) n = {-n.x, -n.y, -n.z};
            if (Dot(n, Unit(centre)) > 0.05) continue;  // faces away
            q.depth = centre.z;
            // The light is a direction, but View also moves points. Adding 0.45 and subtracting
            // the transformed reference point cancels the shift and the distance, leaving only the
            // tilt.
            Vec lightView = Unit(cam.View({light.x, light.y + 0.45, light.z}) - cam.View({0, 0.45, 0}));
            double diffuse = std::max(0.0, Dot(n, lightView));
            Vec half = Unit({lightView.x + eye.x, lightView.y + eye.y, lightView.z + eye.z});
            double specular = std::pow(std::max(0.0, Dot(n, half)), 24);
            // The three terms can add up to 1.37, hence the clamp. Diffuse 0.5 without highlight
            // gives 0.46, which is shade 29 and colour 93.
            double brightness = std::clamp(0.10 + 0.72 * diffuse + 0.55 * specular, 0.0, 1.0);
            q.shade = int(std::lround(brightness * (kBodySteps - 1)));
            quads.push_back(q);
        }
    // Farthest first: there is no depth buffer, so nearer faces hide the far side only by being
    // painted later.
    std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    for (const Quad& q : quads) {
        std::array<double, 8> xy{};
        bool ok = true;
        for (size_t k = 0; k < 4; ++k) ok = ok && cam.Project(q.corner[k], xy[2 * k], xy[2 * k + 1]);
        if (!ok) continue;
        FillQuad(p, xy, kBody + q.shade);
        // The edges of the faces, a little darker, as in the editor.
        int edge = kBody + q.shade * 3 / 4;
        for (size_t k = 0; k < 4; ++k)
            DrawLine(p, xy[2 * k], xy[2 * k + 1], xy[(2 * k + 2) % 8], xy[(2 * k + 3) % 8], edge);
    }
}

// A soft shadow under the vase: floor points near the foot darken what
// the sky and the grid left there.
void DrawShadow(Picture& p, const Camera& cam) {
    constexpr double kRadius = 0.75;
    // Many floor samples land on the same pixel. Keeping the strongest one here and darkening once
    // afterwards stops the shade from depending on how many there were.
    std::vector<double> dark(size_t(kW * kH), 0.0);
    // A step of 0.004 is less than half a pixel on screen at this distance, so the shadow has no
    // holes.
    for (double wx = -kRadius; wx <= kRadius; wx += 0.004)
        for (double wz = -kRadius; wz <= kRadius; wz += 0.004) {
            double d = std::clamp(1.0 - std::sqrt(wx * wx + wz * wz) / kRadius, 0.0, 1.0);
            double sx, sy;
            if (d <= 0 || !cam.Project({wx, 0, wz}, sx, sy)) continue;
            int x = int(std::lround(sx)), y = int(std::lround(sy));
            if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
            dark[size_t(y * kW + x)] = std::max(dark[size_t(y * kW + x)], d);
        }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double d = dark[size_t(y * kW + x)];
            int c = p.Get(x, y);
            for (int base : {kSky, kGrid}) {
                // Darkening moves a pixel towards the start of its own ramp, by at most 85
                // percent, so it cannot slip into another range. Grid colour 148 at d = 0.5
                // becomes 139. Other colours are left alone.
                int steps = base == kSky ? kSkySteps : kGridSteps;
                if (c >= base && c < base + steps) p.Set(x, y, base + int((c - base) * (1 - 0.85 * d)));
            }
        }
}

// Text in the 8x8 font, scaled; colour by row within the text, with a
// shadow one pixel down and right.
void DrawBigText(Picture& p, const std::string& text, int left, int top, int scale, int base, int steps) {
    // The shadows of the whole text are laid down first, so that no letter's shadow covers the
    // face of its neighbour.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < text.size(); ++i) {
            // The font has 128 glyphs; the mask keeps any byte within the table.
            unsigned char ch = static_cast<unsigned char>(text[i]) & 0x7F;
            for (int row = 0; row < 8 * scale; ++row)
                for (int col = 0; col < 8 * scale; ++col) {
                    if (!(toolkit::kFont8x8[ch][row / scale] & (0x80 >> (col / scale)))) continue;
                    int x = left + int(i) * 8 * scale + col, y = top + row;
                    if (pass == 0) {
                        // The offset is half the scale but at least one pixel, so text at scale 4
                        // has its shadow two pixels away.
                        p.Set(x + std::max(1, scale / 2), y + std::max(1, scale / 2), 0);
                    } else {
                        // With a single step the ramp term is 0 and the text takes the flat colour
                        // given as base.
                        p.Set(x, y, base + (steps - 1) * row / (8 * scale));
                    }
                }
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zept_splashgen OUTPUT VERSION\n");
        return 2;
    }
    Picture p;
    BuildPalette(p);
    Camera cam;
    // The order matters: the floor lines go over the sky, the shadow needs both already in place,
    // and the vase then covers whatever lies behind it.
    DrawSky(p);
    DrawFloor(p, cam);
    DrawShadow(p, cam);
    DrawVase(p, cam);
    DrawBigText(p, "ZEPT", 178, 34, 4, kTitle, kTitleSteps);
    DrawBigText(p, "Designer", 178, 72, 2, kTitle, kTitleSteps);
    DrawBigText(p, "3D modeller", 182, 98, 1, kText + kTextSteps - 1, 1);
    DrawBigText(p, "of flat faces", 182, 108, 1, kText + kTextSteps / 2, 1);
    const std::string version = argv[2];
    // Right-aligned with a margin of 6 pixels: three characters start at x = 290. A version too
    // long for the width loses its beginning at the left edge.
    DrawBigText(p, version, kW - 6 - 8 * int(version.size()), kH - 14, 1, kText + kTextSteps - 1, 1);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fwrite(p.pixels.data(), 1, p.pixels.size(), out);
    std::fputc(0, out);
    for (const Rgb& c : p.palette) {
        // The bounds are long because std::lround returns long, and std::clamp needs all three
        // arguments to be of one type.
        uint8_t entry[4] = {uint8_t(std::clamp(std::lround(c.r), 0L, 63L)), uint8_t(std::clamp(std::lround(c.g), 0L, 63L)),
                            uint8_t(std::clamp(std::lround(c.b), 0L, 63L)), 0};
        std::fwrite(entry, 1, 4, out);
    }
    // A short write must fail the build, not leave a truncated picture.
    bool written = !std::ferror(out);
    // The stream's error flag has to be read before closing. The close comes first in the
    // condition so that it runs even after a failed write, and it can fail itself when it flushes
    // the last buffered bytes.
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
