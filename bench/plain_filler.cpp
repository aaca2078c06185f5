/*
 * Draws a frame in painter's order: Frame turns and projects the faces into turned, sorts their
 * indices by depth sum, and has FillFace paint the visible ones into buffer, nearer over farther.
 * The finished buffer is copied to screen and zeroed, so the next frame starts on an empty one.
 */
#include "plain_filler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plain {

namespace {

// Fills the quadrilateral row by row from its leftmost to its rightmost
// edge crossing, clipped to the buffer.
void FillFace(const int32_t x[4], const int32_t y[4], uint8_t colour, uint8_t* where) {
    const int32_t top = std::max(*std::min_element(y, y + 4), 0);
    const int32_t bottom = std::min(*std::max_element(y, y + 4), kHeight - 1);
    for (int32_t row = top; row <= bottom; ++row) {
        // Starts as an empty span: a face whose corners all lie on one row has only level edges,
        // which are skipped, and draws nothing.
        int64_t left = kWidth, right = -1;
        for (int e = 0; e < 4; ++e) {
            const int s = (e + 3) % 4, t = e;  // edges 4-1, 1-2, 2-3, 3-4
            if (y[s] == y[t] || row < std::min(y[s], y[t]) || row > std::max(y[s], y[t])) continue;
            // The edge from (10, 0) to (20, 4) crosses row 1 at 1 * 10 / 4 + 10 = 12.
            const int64_t cross = int64_t(row - y[s]) * (x[t] - x[s]) / (y[t] - y[s]) + x[s];
            left = std::min(left, cross);
            right = std::max(right, cross);
        }
        left = std::max<int64_t>(left, 0);
        right = std::min<int64_t>(right, kWidth - 1);
        if (left <= right) std::memset(where + row * kWidth + left, colour, size_t(right - left + 1));
    }
}

}  // namespace

void Filler::Frame(int degrees) {
    const double a = degrees * M_PI / 180, s = std::sin(a), c = std::cos(a);
    turned.resize(faces.size());
    order.clear();
    constexpr double kLimit = 1 << 30;
    for (size_t f = 0; f < faces.size(); ++f) {
        Turned& t = turned[f];
        t.visible = true;
        double sum = 0;
        for (int k = 0; k < 4; ++k) {
            const Corner& p = faces[f][size_t(k)];
            // About the x axis, then the z axis, then the y axis.
            double x = p.x, y = c * p.y - s * p.z, z = s * p.y + c * p.z;
            const double x2 = c * x - s * y;
            y = s * x + c * y;
            x = c * x2 + s * z;
            z = c * z - s * x2;
            t.z[k] = z;
            sum += z;
            const double d = z + zoff;
            // A corner level with or behind the eye hides the whole face and skips the division;
            // the loop goes on so that sum still covers all four corners.
            if (!(d < 0)) {
                t.visible = false;
                continue;
            }
            // d is negative here, which mirrors the picture: x = 10, z = 0, zoff = -45 and xoff =
            // 160 give 2560 / -45 + 160, rounded to 103.
            t.x[k] = int32_t(std::clamp(std::nearbyint(x * 256 / d + xoff), -kLimit, kLimit));
            t.y[k] = int32_t(std::clamp(std::nearbyint(y * 256 / d + yoff), -kLimit, kLimit));
        }
        order.emplace_back(sum, int32_t(f));
    }
    // Far faces first: the smaller a depth sum, the further the face.
    std::sort(order.begin(), order.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& [sum, f] : order) {
        const Turned& t = turned[size_t(f)];
        if (!t.visible) continue;
        const double mean = (t.z[0] + t.z[1] + t.z[2] + t.z[3]) / 4;
        // At sensitivity 1 and brightness 20, a mean of 0 gives 148 and a mean of 200 gives 348,
        // which is clamped to 255 to fit the byte.
        const double colour = std::nearbyint(sensitivity * mean) + brightness + 128;
        FillFace(t.x, t.y, uint8_t(std::clamp(colour, 0.0, 255.0)), buffer.data());
    }
    std::memcpy(screen.data(), buffer.data(), buffer.size());
    std::memset(buffer.data(), 0, buffer.size());
}

}  // namespace plain
