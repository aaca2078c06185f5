#include "renderer/depth_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "renderer/raster.h"
#include "renderer/transform.h"

namespace renderer {

namespace {

// Orders as the sums do, largest first; +0 and -0 alike.
uint64_t DescendingKey(Real sum) {
    const uint64_t bits = real_detail::BitsOf(sum == 0 ? 0.0 : sum);
    return bits >> 63 ? bits : ~(bits | (1ull << 63));
}

// A radix sort of the keys and their faces, a byte at a time from the
// lowest: it is stable, so equal sums stay in face order, and it does not
// branch on the data. Keys and faces are moved as two plain arrays.
void SortByKey(Renderer& r) {
    const size_t count = r.Midd.size();
    if (count == 0) return;
    r.MiddSpare.resize(count);
    r.MiddFaceSpare.resize(count);
    // The counts of all eight bytes in one pass over the keys.
    uint32_t start[8][256] = {};
    for (uint64_t key : r.Midd)
        for (int b = 0; b < 8; ++b) ++start[b][(key >> (8 * b)) & 255];
    for (int b = 0; b < 8; ++b) {
        const int shift = 8 * b;
        if (start[b][(r.Midd[0] >> shift) & 255] == count) continue;  // one byte for all
        uint32_t at = 0;
        for (uint32_t& s : start[b]) at += std::exchange(s, at);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t to = start[b][(r.Midd[i] >> shift) & 255]++;
            r.MiddSpare[to] = r.Midd[i];
            r.MiddFaceSpare[to] = r.MiddFace[i];
        }
        r.Midd.swap(r.MiddSpare);
        r.MiddFace.swap(r.MiddFaceSpare);
    }
}

}  // namespace

void SortPolys(Renderer& r) {
    const int n = r.NumOfPolys[r.SelectedSet];
    r.Midd.clear();
    r.MiddFace.clear();
    for (int f = 1; f <= n; ++f) {
        const TranslatedFace& t = r.Translated[f];
        Real sum = 0;
        for (int c = 1; c <= 4; ++c) sum = StoreSum(sum, t[c].z);
        r.Used[f] = 0;
        r.Midd.push_back(DescendingKey(sum));
        r.MiddFace.push_back(int16_t(f));
    }
    // The selection sort picks, among the unplaced faces of the largest
    // sum, the highest-numbered unplaced face if it is one of them and
    // else the lowest-numbered of them. Sorting by sum (equal sums by
    // face) and walking each group of equal sums from both ends gives
    // that order in O(n log n).
    SortByKey(r);
    const int count = int(r.Midd.size());
    int highest = n;  // the highest-numbered unplaced face
    int k = 1;
    for (int i = 0; i < count;) {
        int j = i;
        while (j < count && r.Midd[j] == r.Midd[i]) ++j;
        int lo = i, hi = j - 1;
        while (lo <= hi) {
            while (r.Used[highest]) --highest;
            int16_t pick = r.MiddFace[hi] == highest ? r.MiddFace[hi--] : r.MiddFace[lo++];
            r.Used[pick] = 1;
            r.Sequence[k++] = pick;
        }
        i = j;
    }
}

uint8_t FaceColour(const Renderer& r, const TranslatedFace& t) {
    // Beyond this the colour is 0 or 255 anyway.
    constexpr int64_t kLimit = 1 << 20;
    int64_t colour = RoundScaledMean(r.Sensitivity, t[1].z, t[2].z, t[3].z, t[4].z, kLimit) + r.Brightness + 128;
    return uint8_t(std::clamp<int64_t>(colour, 0, 255));
}

void DrawPoints(Renderer& r) {
    // Each distinct point's depth and screen position, once; the faces are
    // those RotatePoints turned last.
    const size_t points = r.Rotated.size();
    r.InFront.resize(points);
    r.OnScreen.resize(points);
    for (size_t k = 0; k < points; ++k) {
        const double d = Depth(r, r.Rotated[k]);
        r.InFront[k] = d < 0;
        if (d < 0) r.OnScreen[k] = Project(r, r.Rotated[k], d);
    }
    const int n = r.NumOfPolys[r.SelectedSet];
    constexpr int kAhead = 24;  // faces come in depth order, scattered in memory
    for (int k = n; k >= 1; --k) {
        if (k > kAhead) {
            const int16_t ahead = r.Sequence[k - kAhead];
            __builtin_prefetch(&r.CornerPoint[ahead]);
            __builtin_prefetch(&r.Translated[ahead][1].z);
            __builtin_prefetch(&r.Translated[ahead][4].z);
        }
        const int16_t face = r.Sequence[k];
        const platform::IntArray<int32_t, 5>& corner = r.CornerPoint[face];
        const auto point = [&](int c) { return size_t(corner[c]); };
        if (!(r.InFront[point(1)] & r.InFront[point(2)] & r.InFront[point(3)] & r.InFront[point(4)])) continue;
        const ScreenPoint &s1 = r.OnScreen[point(1)], &s2 = r.OnScreen[point(2)], &s3 = r.OnScreen[point(3)],
                          &s4 = r.OnScreen[point(4)];
        DrawPoly(s1.x, s1.y, s2.x, s2.y, s3.x, s3.y, s4.x, s4.y, FaceColour(r, r.Translated[face]), r.Vaddr);
    }
}

}  // namespace renderer
