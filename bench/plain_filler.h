// A plain software renderer of the preview's scene, the peer the
// benchmark runs beside the renderer's frame: every corner of every face
// turned and projected in double, the faces ordered by std::sort on their
// depth sums, each filled by scan lines between its edge crossings. It
// draws what the preview draws, without its exact real arithmetic and
// without its shared points.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace plain {

constexpr int kWidth = 320, kHeight = 200;

struct Corner {
    int16_t x, y, z;
};
using Face = std::array<Corner, 4>;

struct Filler {
    std::vector<Face> faces;
    int xoff = 160, yoff = 100, zoff = -45;
    int brightness = 20;
    double sensitivity = 1.0;

    // Work arrays, kept so that a frame allocates nothing.
    struct Turned {
        double z[4];
        int32_t x[4], y[4];
        bool visible;
    };
    std::vector<Turned> turned;
    std::vector<std::pair<double, int32_t>> order;
    std::array<uint8_t, kWidth * kHeight> buffer{}, screen{};

    // One frame at the angle in whole degrees: turn, sort, fill, show, clear.
    void Frame(int degrees);
};

}  // namespace plain
