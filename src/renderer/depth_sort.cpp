#include "renderer/depth_sort.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "renderer/transform.h"

namespace renderer {

namespace {

// Orders as the sums do, largest first; +0 and -0 alike.
uint64_t DescendingKey(Real sum) {
    const uint64_t bits = real_detail::BitsOf(sum == 0 ? 0.0 : sum);
    return bits >> 63 ? bits : ~(bits | (1ull << 63));
}

// A radix sort of the keys, a byte at a time from the lowest: it is
// stable, so equal sums stay in face order, and it does not branch on
// the data.
void SortByKey(std::vector<Renderer::DepthSum>& items, std::vector<Renderer::DepthSum>& spare) {
    if (items.empty()) return;
    spare.resize(items.size());
    for (int shift = 0; shift < 64; shift += 8) {
        size_t start[256] = {};
        for (const auto& d : items) ++start[(d.key >> shift) & 255];
        if (start[(items[0].key >> shift) & 255] == items.size()) continue;  // one byte for all
        size_t at = 0;
        for (size_t& s : start) at += std::exchange(s, at);
        for (const auto& d : items) spare[start[(d.key >> shift) & 255]++] = d;
        items.swap(spare);
    }
}

}  // namespace

void SortPolys(Renderer& r) {
    const int n = r.NumOfPolys[r.SelectedSet];
    r.Midd.clear();
    for (int f = 1; f <= n; ++f) {
        const TranslatedFace& t = r.Translated[f];
        Real sum = 0;
        for (int c = 1; c <= 4; ++c) sum = StoreSum(sum, t[c].z);
        r.Used[f] = 0;
        r.Midd.push_back({DescendingKey(sum), sum, int16_t(f)});
    }
    // The selection sort picks, among the unplaced faces of the largest
    // sum, the highest-numbered unplaced face if it is one of them and
    // else the lowest-numbered of them. Sorting by sum (equal sums by
    // face) and walking each group of equal sums from both ends gives
    // that order in O(n log n).
    SortByKey(r.Midd, r.MiddSpare);
    const int count = int(r.Midd.size());
    int highest = n;  // the highest-numbered unplaced face
    int k = 1;
    for (int i = 0; i < count;) {
        int j = i;
        while (j < count && r.Midd[j].sum == r.Midd[i].sum) ++j;
        int lo = i, hi = j - 1;
        while (lo <= hi) {
            while (r.Used[highest]) --highest;
            int16_t pick = r.Midd[hi].face == highest ? r.Midd[hi--].face : r.Midd[lo++].face;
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
    const int n = r.NumOfPolys[r.SelectedSet];
    constexpr int kAhead = 24;  // faces come in depth order, scattered in memory
    for (int k = n; k >= 1; --k) {
        if (k > kAhead) {
            const TranslatedFace& ahead = r.Translated[r.Sequence[k - kAhead]];
            __builtin_prefetch(&ahead[1]);
            __builtin_prefetch(&ahead[4].z);
        }
        const TranslatedFace& t = r.Translated[r.Sequence[k]];
        double d[5];
        bool visible = true;
        for (int c = 1; c <= 4 && visible; ++c) {
            d[c] = Depth(r, t[c]);
            visible = d[c] < 0;
        }
        if (!visible) continue;
        ScreenPoint s[5];
        for (int c = 1; c <= 4; ++c) s[c] = Project(r, t[c], d[c]);
        DrawPoly(s[1].x, s[1].y, s[2].x, s[2].y, s[3].x, s[3].y, s[4].x, s[4].y, FaceColour(r, t), r.Vaddr);
    }
}

namespace {

// The crossings x = (row - ys) * dx div dy + xs of one edge on rows
// first..last (within the edge). With t = |row - ys| the crossing is
// xs + sign(dx) * floor(t |dx| / |dy|), as row - ys has the sign of dy;
// walking the rows away from ys makes t grow by one a row, so the
// quotient steps by a whole part and a remainder and no row divides.
// Corners lie within +-kScreenLimit, so |dx| and |dy| fit 32 bits.
void WalkEdge(int32_t xs, int32_t ys, int32_t xe, int32_t ye, int32_t first, int32_t last, int32_t* mnx,
              int32_t* mxx) {
    const int64_t dx = int64_t(xe) - xs, dy = int64_t(ye) - ys;
    const uint32_t width = uint32_t(dx < 0 ? -dx : dx), span = uint32_t(dy < 0 ? -dy : dy);
    const int64_t sign = dx < 0 ? -1 : 1, step = sign * int64_t(width / span);
    const uint32_t carry = width % span;
    const int32_t start = dy > 0 ? first : last, rowStep = dy > 0 ? 1 : -1;
    const int64_t t = dy > 0 ? start - int64_t(ys) : int64_t(ys) - start;
    int64_t x = xs;
    uint32_t rest = 0;
    if (t > 0) {  // the edge starts above or below the buffer
        const uint64_t product = uint64_t(t) * width;
        x += sign * int64_t(product / span);
        rest = uint32_t(product % span);
    }
    for (int32_t row = start, n = last - first; n >= 0; --n, row += rowStep) {
        mnx[row] = std::min(mnx[row], int32_t(x));
        mxx[row] = std::max(mxx[row], int32_t(x));
        x += step;
        rest += carry;
        const bool over = rest >= span;
        x += over ? sign : 0;
        rest -= over ? span : 0;
    }
}

}  // namespace

void DrawPoly(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, uint8_t color, uint8_t* where) {
    int32_t mny = std::max(std::min({y1, y2, y3, y4}), 0);
    int32_t mxy = std::min(std::max({y1, y2, y3, y4}), kScreenHeight - 1);
    if (mny > kScreenHeight - 1 || mxy < 0) return;

    // The leftmost and rightmost crossing of each row; the order of the
    // edges 4-1, 1-2, 2-3, 3-4 matters to neither.
    int32_t mnx[kScreenHeight], mxx[kScreenHeight];
    std::fill(mnx + mny, mnx + mxy + 1, kScreenWidth);
    std::fill(mxx + mny, mxx + mxy + 1, -1);
    const int32_t xc[5] = {x4, x1, x2, x3, x4}, yc[5] = {y4, y1, y2, y3, y4};
    for (int e = 0; e < 4; ++e) {
        if (yc[e] == yc[e + 1]) continue;  // horizontal edges never cross a row
        int32_t first = std::max(std::min(yc[e], yc[e + 1]), mny), last = std::min(std::max(yc[e], yc[e + 1]), mxy);
        if (first <= last) WalkEdge(xc[e], yc[e], xc[e + 1], yc[e + 1], first, last, mnx, mxx);
    }
    for (int32_t row = mny; row <= mxy; ++row) {
        int32_t left = std::max(mnx[row], 0), right = std::min(mxx[row], kScreenWidth - 1);
        if (left <= right) Hline(uint16_t(left), uint16_t(right + 1), uint16_t(row), color, where);
    }
}

void Hline(uint16_t x1, uint16_t x2, uint16_t y, uint8_t col, uint8_t* where) {
    // Eight pixels a store, the last store overlapping the one before: a
    // face's spans are short, where a string store would take longer to
    // start than to finish.
    uint8_t* p = where + size_t(y) * kScreenWidth + x1;
    const size_t count = size_t(x2 - x1);
    const uint64_t eight = 0x0101010101010101ull * col;
    if (count >= 8) {
        for (size_t i = 0; i + 8 < count; i += 8) std::memcpy(p + i, &eight, 8);
        std::memcpy(p + count - 8, &eight, 8);
    } else {
        for (size_t i = 0; i < count; ++i) p[i] = col;
    }
}

}  // namespace renderer
