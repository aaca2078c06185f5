#include "renderer/depth_sort.h"

#include <algorithm>
#include <cstring>

#include "renderer/transform.h"

namespace renderer {

void SortPolys(Renderer& r) {
    const int n = r.NumOfPolys[size_t(r.SelectedSet)];
    r.Midd.clear();
    for (int f = 1; f <= n; ++f) {
        const TranslatedFace& t = r.Translated[size_t(f)];
        Real sum = 0;
        for (int c = 1; c <= 4; ++c) sum = StoreSum(sum, t[size_t(c)].z);
        r.Used[size_t(f)] = 0;
        r.Midd.push_back({sum, int16_t(f)});
    }
    // The selection sort picks, among the unplaced faces of the largest
    // sum, the highest-numbered unplaced face if it is one of them and
    // else the lowest-numbered of them. Sorting by sum and walking each
    // group of equal sums from both ends gives that order in O(n log n).
    std::sort(r.Midd.begin(), r.Midd.end(), [](const auto& a, const auto& b) {
        return a.sum > b.sum || (a.sum == b.sum && a.face < b.face);
    });
    const int count = int(r.Midd.size());
    int highest = n;  // the highest-numbered unplaced face
    int k = 1;
    for (int i = 0; i < count;) {
        int j = i;
        while (j < count && r.Midd[size_t(j)].sum == r.Midd[size_t(i)].sum) ++j;
        int lo = i, hi = j - 1;
        while (lo <= hi) {
            while (r.Used[size_t(highest)]) --highest;
            int16_t pick = r.Midd[size_t(hi)].face == highest ? r.Midd[size_t(hi--)].face : r.Midd[size_t(lo++)].face;
            r.Used[size_t(pick)] = 1;
            r.Sequence[size_t(k++)] = pick;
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
    const int n = r.NumOfPolys[size_t(r.SelectedSet)];
    constexpr int kAhead = 24;  // faces come in depth order, scattered in memory
    for (int k = n; k >= 1; --k) {
        if (k > kAhead) {
            const TranslatedFace& ahead = r.Translated[size_t(r.Sequence[size_t(k - kAhead)])];
            __builtin_prefetch(&ahead[1]);
            __builtin_prefetch(&ahead[4].z);
        }
        const TranslatedFace& t = r.Translated[size_t(r.Sequence[size_t(k)])];
        double d[5];
        bool visible = true;
        for (int c = 1; c <= 4 && visible; ++c) {
            d[c] = Depth(r, t[size_t(c)]);
            visible = d[c] < 0;
        }
        if (!visible) continue;
        ScreenPoint s[5];
        for (int c = 1; c <= 4; ++c) s[c] = Project(r, t[size_t(c)], d[c]);
        DrawPoly(s[1].x, s[1].y, s[2].x, s[2].y, s[3].x, s[3].y, s[4].x, s[4].y, FaceColour(r, t), r.Vaddr);
    }
}

void DrawPoly(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, uint8_t color, uint8_t* where) {
    int32_t mny = std::max(std::min({y1, y2, y3, y4}), 0);
    int32_t mxy = std::min(std::max({y1, y2, y3, y4}), kScreenHeight - 1);
    if (mny > kScreenHeight - 1 || mxy < 0) return;

    struct Edge {
        int64_t xs, ys, dx, dy, lo, hi;
    };
    // Edges 4-1, 1-2, 2-3, 3-4; horizontal ones never cross a row.
    const int32_t xc[5] = {x4, x1, x2, x3, x4}, yc[5] = {y4, y1, y2, y3, y4};
    Edge edges[4];
    int count = 0;
    for (int e = 0; e < 4; ++e) {
        if (yc[e] == yc[e + 1]) continue;
        edges[count++] = Edge{xc[e], yc[e], int64_t(xc[e + 1]) - xc[e], int64_t(yc[e + 1]) - yc[e],
                              std::min(yc[e], yc[e + 1]), std::max(yc[e], yc[e + 1])};
    }
    for (int32_t row = mny; row <= mxy; ++row) {
        int64_t mnx = kScreenWidth, mxx = -1;
        for (int e = 0; e < count; ++e) {
            const Edge& g = edges[e];
            if (row < g.lo || row > g.hi) continue;
            int64_t x = (row - g.ys) * g.dx / g.dy + g.xs;
            mnx = std::min(mnx, x);
            mxx = std::max(mxx, x);
        }
        mnx = std::max<int64_t>(mnx, 0);
        mxx = std::min<int64_t>(mxx, kScreenWidth - 1);
        if (mnx <= mxx) Hline(uint16_t(mnx), uint16_t(mxx + 1), uint16_t(row), color, where);
    }
}

void Hline(uint16_t x1, uint16_t x2, uint16_t y, uint8_t col, uint8_t* where) {
    std::memset(where + size_t(y) * kScreenWidth + x1, col, size_t(x2 - x1));
}

}  // namespace renderer
