#include "renderer/depth_sort.h"

#include <algorithm>
#include <cstddef>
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

// The faces in Order, each its face number below the top 32 bits of its
// key, are sorted by those bits with a radix sort of three 11-bit digits
// (two where the sums share the top digit): it is stable, so equal tops
// stay in face order, and it does not branch on the data. Faces whose
// tops are equal but whose whole keys differ (sums within a millionth of
// each other) are then put in order by their whole keys and faces.
void SortByKey(Renderer& r) {
    const size_t count = r.Order.size();
    const auto face = [](uint64_t item) { return int(item & 0xffff); };
    const auto whole = [&](uint64_t a, uint64_t b) {
        const uint64_t ka = r.Midd[face(a)], kb = r.Midd[face(b)];
        return ka != kb ? ka < kb : face(a) < face(b);
    };
    // A few faces sort faster than the radix sort clears its counts.
    constexpr size_t kFew = 256;
    if (count < kFew) {
        std::sort(r.Order.begin(), r.Order.end(), whole);
        return;
    }
    r.OrderSpare.resize(count);
    constexpr int kDigits = 3, kBits = 11, kFirst = 16;
    constexpr uint64_t kMask = (1u << kBits) - 1;
    uint32_t start[kDigits][1 << kBits] = {};
    for (uint64_t item : r.Order)
        for (int d = 0; d < kDigits; ++d) ++start[d][(item >> (kFirst + kBits * d)) & kMask];
    for (int d = 0; d < kDigits; ++d) {
        const int shift = kFirst + kBits * d;
        if (start[d][(r.Order[0] >> shift) & kMask] == count) continue;  // one digit for all
        uint32_t at = 0;
        for (uint32_t& s : start[d]) at += std::exchange(s, at);
        for (size_t i = 0; i < count; ++i) {
            const uint64_t item = r.Order[i];
            r.OrderSpare[start[d][(item >> shift) & kMask]++] = item;
        }
        r.Order.swap(r.OrderSpare);
    }
    for (size_t i = 0; i + 1 < count;) {
        size_t j = i + 1;
        while (j < count && (r.Order[j] >> 16) == (r.Order[i] >> 16)) ++j;
        if (j - i > 1) std::sort(r.Order.begin() + std::ptrdiff_t(i), r.Order.begin() + std::ptrdiff_t(j), whole);
        i = j;
    }
}

// Beyond this the colour is 0 or 255 anyway.
constexpr int64_t kShadeLimit = 1 << 20;

// The colour of a face of the given scaled mean depth.
uint8_t ShadeOfMean(const Renderer& r, int64_t mean) {
    return uint8_t(std::clamp<int64_t>(mean + r.Brightness + 128, 0, 255));
}

uint8_t ShadeOf(const Renderer& r, Real z1, Real z2, Real z3, Real z4) {
    return ShadeOfMean(r, RoundScaledMean(r.Sensitivity, z1, z2, z3, z4, kShadeLimit));
}

}  // namespace

void SortPolys(Renderer& r) {
    const int n = r.NumOfPolys[r.SelectedSet];
    r.Order.clear();
    const Point* rotated = r.Translated.Rotated.data();
    const auto keep = [&](int f, Real sum, int64_t mean) {
        const uint64_t key = DescendingKey(sum);
        r.Midd[f] = key;
        r.Used[f] = 0;
        r.Shade[f] = ShadeOfMean(r, mean);
        r.Order.push_back((key >> 32) << 16 | uint64_t(f));
    };
    // Summed from 0 the first step would give z1 itself (or +0 for a -0, a
    // sign the key does not see). Two faces at a time, side by side as a
    // pair of reals.
    int f = 1;
    for (; f < n; f += 2) {
        const platform::IntArray<int32_t, 5>&c = r.Translated.CornerPoint[f], &d = r.Translated.CornerPoint[f + 1];
        const RealPair z1 = {rotated[c[1]].z, rotated[d[1]].z}, z2 = {rotated[c[2]].z, rotated[d[2]].z},
                       z3 = {rotated[c[3]].z, rotated[d[3]].z}, z4 = {rotated[c[4]].z, rotated[d[4]].z};
        const RealPair sum = StoreSums(StoreSums(StoreSums(z1, z2), z3), z4);
        int64_t first = 0, second = 0;
        RoundScaledMeans(r.Sensitivity, z1, z2, z3, z4, kShadeLimit, first, second);
        keep(f, sum[0], first);
        keep(f + 1, sum[1], second);
    }
    if (f == n) {
        const platform::IntArray<int32_t, 5>& c = r.Translated.CornerPoint[f];
        const Real z1 = rotated[c[1]].z, z2 = rotated[c[2]].z, z3 = rotated[c[3]].z, z4 = rotated[c[4]].z;
        keep(f, StoreSum(StoreSum(StoreSum(z1, z2), z3), z4),
             RoundScaledMean(r.Sensitivity, z1, z2, z3, z4, kShadeLimit));
    }
    // The selection sort picks, among the unplaced faces of the largest
    // sum, the highest-numbered unplaced face if it is one of them and
    // else the lowest-numbered of them. Sorting by sum (equal sums by
    // face) and walking each group of equal sums from both ends gives
    // that order in O(n log n).
    SortByKey(r);
    const int count = int(r.Order.size());
    const auto face = [&](int i) { return int16_t(r.Order[size_t(i)] & 0xffff); };
    int highest = n;  // the highest-numbered unplaced face
    int k = 1;
    for (int i = 0; i < count;) {
        int j = i;
        // Unequal tops are unequal sums, without a look at the whole keys.
        const uint64_t top = r.Order[size_t(i)] >> 16;
        while (j < count && r.Order[size_t(j)] >> 16 == top && r.Midd[face(j)] == r.Midd[face(i)]) ++j;
        int lo = i, hi = j - 1;
        while (lo <= hi) {
            while (r.Used[highest]) --highest;
            int16_t pick = face(hi) == highest ? face(hi--) : face(lo++);
            r.Used[pick] = 1;
            r.Sequence[k++] = pick;
        }
        i = j;
    }
}

uint8_t FaceColour(const Renderer& r, const TranslatedFace& t) { return ShadeOf(r, t[1].z, t[2].z, t[3].z, t[4].z); }

void DrawPoints(Renderer& r) {
    // Each distinct point's depth and screen position, once; the faces are
    // those RotatePoints turned last.
    const size_t points = r.Distinct.size();
    r.OnScreen.resize(points);
    const Point* rotated = r.Translated.Rotated.data();
    for (size_t k = 0; k < points; ++k) {
        const double d = Depth(r, rotated[k]);
        r.OnScreen[k] = d < 0 ? Project(r, rotated[k], d) : ScreenPoint{kBehindEye, 0};
    }
    const int n = r.NumOfPolys[r.SelectedSet];
    const ScreenPoint* onScreen = r.OnScreen.data();
    // The faces come in depth order, scattered in memory: their corners
    // are gathered a batch at a time, loads that do not wait on one
    // another, and then filled.
    struct Visible {
        ScreenPoint s[4];
        uint8_t shade;
    };
    constexpr int kBatch = 128;
    Visible batch[kBatch];
    for (int k = n; k >= 1;) {
        int count = 0;
        for (int end = std::max(k - kBatch, 0); k > end; --k) {
            const int16_t face = r.Sequence[k];
            const platform::IntArray<int32_t, 5>& corner = r.Translated.CornerPoint[face];
            Visible& v = batch[count];
            v.s[0] = onScreen[corner[1]];
            v.s[1] = onScreen[corner[2]];
            v.s[2] = onScreen[corner[3]];
            v.s[3] = onScreen[corner[4]];
            v.shade = r.Shade[face];
            const bool behind = v.s[0].x == kBehindEye || v.s[1].x == kBehindEye || v.s[2].x == kBehindEye ||
                                v.s[3].x == kBehindEye;
            count += !behind;
        }
        for (int i = 0; i < count; ++i) {
            const Visible& v = batch[i];
            DrawPoly(v.s[0].x, v.s[0].y, v.s[1].x, v.s[1].y, v.s[2].x, v.s[2].y, v.s[3].x, v.s[3].y, v.shade, r.Vaddr);
        }
    }
}

}  // namespace renderer
