#include "renderer/raster.h"

#include <algorithm>
#include <array>

namespace renderer {

namespace {

// An edge's crossings x = (row - ys) * dx div dy + xs, row by row downward.
// With t = |row - ys| the crossing is xs + sign(dx) * floor(t |dx| / |dy|),
// as row - ys has the sign of dy; going down, t grows by one a row on an
// edge that runs down and shrinks by one on an edge that runs up.

// ceil(2^32 / s) for the heights s of edges within the buffer.
constexpr auto kReciprocal = [] {
    std::array<uint64_t, kScreenHeight> r{};
    for (uint64_t s = 1; s < r.size(); ++s) r[s] = ((uint64_t(1) << 32) + s - 1) / s;
    return r;
}();

// For an edge whose |dx| and |dy| are below 2^16 the quotient is t * m /
// 2^32 with m = ceil(|dx| 2^32 / |dy|): t m / 2^32 exceeds t |dx| / |dy| by
// less than t / 2^32 < 1 / |dy|, too little to reach the next whole number.
// The crossing is then the top half of a fixed-point number that steps by
// a constant; where dx < 0 the quotient is subtracted, rounding down from
// below, which a fraction of all ones keeps exact. Within the buffer m may
// be |dx| ceil(2^32 / |dy|), from the table instead of a division: it
// exceeds |dx| 2^32 / |dy| by less than |dx|, and t |dx| / 2^32 stays below
// 200 * 320 / 2^32, far below 1 / |dy|.
template <bool kInBuffer>
struct ShortEdgeWalk {
    static constexpr int64_t kLimit = 1 << 16;
    int64_t fixed = 0, step = 0;

    int64_t X() const { return fixed >> 32; }
    void Start(int32_t xs, int32_t ys, int32_t xe, int32_t ye, int32_t row) {
        const int64_t dx = int64_t(xe) - xs, dy = int64_t(ye) - ys;
        const uint64_t width = uint64_t(dx < 0 ? -dx : dx), span = uint64_t(dy < 0 ? -dy : dy);
        const uint64_t m = kInBuffer ? width * kReciprocal[span] : ((width << 32) + span - 1) / span;
        const uint64_t t = uint64_t(row > ys ? int64_t(row) - ys : int64_t(ys) - row);
        const int64_t quotient = int64_t(t * m);  // below 2^64 / 2: t < 2^16, m < 2^48
        fixed = dx < 0 ? (int64_t(xs) << 32) - quotient + 0xffffffffll : (int64_t(xs) << 32) + quotient;
        step = (dx < 0) == (dy > 0) ? -int64_t(m) : int64_t(m);
    }
    void Step() { fixed += step; }
};

// Longer edges (a corner far off the buffer) keep the quotient and its
// remainder and step both by a whole part and a carry (for a shrinking t
// the remainder is kept complemented, which makes its borrow a carry).
// Corners lie within +-kScreenLimit, so |dx| and |dy| fit 32 bits.
struct LongEdgeWalk {
    int64_t x = 0, whole = 0, extra = 0;
    uint32_t rest = 0, carry = 0, span = 1;

    int64_t X() const { return x; }
    void Start(int32_t xs, int32_t ys, int32_t xe, int32_t ye, int32_t row) {
        const int64_t dx = int64_t(xe) - xs, dy = int64_t(ye) - ys;
        const uint32_t width = uint32_t(dx < 0 ? -dx : dx);
        span = uint32_t(dy < 0 ? -dy : dy);
        const int64_t sign = dx < 0 ? -1 : 1;
        const uint64_t t = uint64_t(row > ys ? int64_t(row) - ys : int64_t(ys) - row);
        const uint64_t quotient = t * width / span, remainder = t * width % span;
        x = xs + sign * int64_t(quotient);
        carry = width % span;
        const int64_t direction = dy > 0 ? sign : -sign;
        whole = direction * int64_t(width / span);
        extra = direction;
        rest = uint32_t(dy > 0 ? remainder : span - 1 - remainder);
    }
    // Without a branch: carries come irregularly and a mispredicted jump
    // costs more than the arithmetic.
    void Step() {
        rest += carry;
        const uint32_t over = uint32_t(rest >= span);
        x += whole + extra * int64_t(over);
        rest -= span * over;
    }
};

// A face with every corner in the buffer has every crossing in it, and
// its spans need no clipping.
template <bool kClip>
inline void FillRowSpan(int32_t row, int64_t left, int64_t right, uint8_t color, uint8_t* where) {
    if (kClip) {
        left = std::max<int64_t>(left, 0);
        right = std::min<int64_t>(right, kScreenWidth - 1);
        if (left > right) return;
    }
    Hline(uint16_t(left), uint16_t(right + 1), uint16_t(row), color, where);
}

// Each row is filled from its leftmost to its rightmost edge crossing;
// horizontal edges never cross a row. The rows of the corners cut the face
// into bands, and within a band the same edges (two, or four where the
// outline doubles back) cross every row, so a band's spans come from those
// edges alone. A corner's row belongs to the bands on both sides of it:
// its span joins both.
template <class Walk, bool kClip>
void FillBands(const int32_t xc[5], const int32_t yc[5], int32_t mny, int32_t mxy, uint8_t color, uint8_t* where) {
    int32_t cuts[4] = {yc[1], yc[2], yc[3], yc[4]};
    // Sorted by a network of five compare-exchanges: no call, no loop.
    auto order = [&](int i, int j) {
        const int32_t low = std::min(cuts[i], cuts[j]), high = std::max(cuts[i], cuts[j]);
        cuts[i] = low;
        cuts[j] = high;
    };
    order(0, 1);
    order(2, 3);
    order(0, 2);
    order(1, 3);
    order(1, 2);
    int32_t top[4], bottom[4];
    for (int e = 0; e < 4; ++e) {
        top[e] = std::min(yc[e], yc[e + 1]);
        bottom[e] = std::max(yc[e], yc[e + 1]);
    }
    Walk walks[4];
    bool started[4] = {};
    int32_t pendingRow = -1;
    int64_t pendingLeft = 0, pendingRight = 0;
    for (int band = 0; band < 3; ++band) {
        const int32_t first = std::max(cuts[band], mny), last = std::min(cuts[band + 1], mxy);
        if (cuts[band] == cuts[band + 1] || first > last) continue;
        Walk* crossing[4];
        int count = 0;
        for (int e = 0; e < 4; ++e) {
            if (top[e] > cuts[band] || bottom[e] < cuts[band + 1]) continue;
            if (!started[e]) walks[e].Start(xc[e], yc[e], xc[e + 1], yc[e + 1], first);
            started[e] = true;
            crossing[count++] = &walks[e];
        }
        int64_t left = crossing[0]->X(), right = left;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, crossing[i]->X());
            right = std::max(right, crossing[i]->X());
        }
        if (pendingRow == first) {
            left = std::min(left, pendingLeft);
            right = std::max(right, pendingRight);
        } else if (pendingRow >= 0) {
            FillRowSpan<kClip>(pendingRow, pendingLeft, pendingRight, color, where);
        }
        int32_t row = first;
        if (count == 2) {
            // Copies held in registers for the band, then handed on.
            Walk a = *crossing[0], b = *crossing[1];
            for (; row < last; ++row) {
                FillRowSpan<kClip>(row, left, right, color, where);
                a.Step();
                b.Step();
                left = std::min(a.X(), b.X());
                right = std::max(a.X(), b.X());
            }
            *crossing[0] = a;
            *crossing[1] = b;
        } else {
            for (; row < last; ++row) {
                FillRowSpan<kClip>(row, left, right, color, where);
                for (int i = 0; i < count; ++i) crossing[i]->Step();
                left = right = crossing[0]->X();
                for (int i = 1; i < count; ++i) {
                    left = std::min(left, crossing[i]->X());
                    right = std::max(right, crossing[i]->X());
                }
            }
        }
        pendingRow = row;
        pendingLeft = left;
        pendingRight = right;
    }
    if (pendingRow >= 0) FillRowSpan<kClip>(pendingRow, pendingLeft, pendingRight, color, where);
}

// A face in the buffer a few rows high (most faces of a dense model are
// this small) is filled row by row straight from the crossings, with no
// walk to set up: an edge crosses the rows of its own ends at its ends,
// and a row between them at (row - ys) * dx div dy + xs.
constexpr int32_t kFewRows = 4;
void FillFewRows(const int32_t xc[5], const int32_t yc[5], int32_t top, int32_t rows, uint8_t color,
                 uint8_t* where) {
    int32_t left[kFewRows] = {kScreenWidth, kScreenWidth, kScreenWidth, kScreenWidth};
    int32_t right[kFewRows] = {-1, -1, -1, -1};
    for (int e = 0; e < 4; ++e) {
        const int32_t ys = yc[e], ye = yc[e + 1];
        if (ys == ye) continue;
        const int32_t xs = xc[e], xe = xc[e + 1], dx = xe - xs, dy = ye - ys;
        const int32_t first = std::min(ys, ye) - top, last = std::max(ys, ye) - top;
        for (int32_t row = first; row <= last; ++row) {
            const int32_t y = top + row;
            const int32_t x = y == ys ? xs : y == ye ? xe : (y - ys) * dx / dy + xs;
            left[row] = std::min(left[row], x);
            right[row] = std::max(right[row], x);
        }
    }
    for (int32_t row = 0; row < rows; ++row)
        Hline(uint16_t(left[row]), uint16_t(right[row] + 1), uint16_t(top + row), color, where);
}

}  // namespace

void DrawPoly(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, uint8_t color, uint8_t* where) {
    const int32_t lowY = std::min({y1, y2, y3, y4}), highY = std::max({y1, y2, y3, y4});
    const int32_t mny = std::max(lowY, 0), mxy = std::min(highY, kScreenHeight - 1);
    if (mny > kScreenHeight - 1 || mxy < 0) return;
    const int32_t xc[5] = {x4, x1, x2, x3, x4}, yc[5] = {y4, y1, y2, y3, y4};
    // A face within the buffer needs no clipping; elsewhere the edges are
    // short where the corners lie closer than the short walk's limit.
    const int32_t lowX = std::min({x1, x2, x3, x4}), highX = std::max({x1, x2, x3, x4});
    using InBuffer = ShortEdgeWalk<true>;
    using Short = ShortEdgeWalk<false>;
    const bool inBuffer = lowX >= 0 && highX < kScreenWidth && lowY >= 0 && highY < kScreenHeight;
    if (inBuffer && highY - lowY < kFewRows) {
        // Corners all on one row draw nothing: every edge is horizontal.
        if (highY > lowY) FillFewRows(xc, yc, lowY, highY - lowY + 1, color, where);
    } else if (inBuffer)
        FillBands<InBuffer, false>(xc, yc, mny, mxy, color, where);
    else if (int64_t(highX) - lowX < Short::kLimit && int64_t(highY) - lowY < Short::kLimit)
        FillBands<Short, true>(xc, yc, mny, mxy, color, where);
    else
        FillBands<LongEdgeWalk, true>(xc, yc, mny, mxy, color, where);
}

}  // namespace renderer
