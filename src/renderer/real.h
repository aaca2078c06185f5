// The renderer's reals. A real is stored with a 40-bit mantissa and every
// expression on reals is worked out as if in extended precision (64-bit
// mantissa, rounded to nearest, ties to even) before its result is stored.
// Reals are held in doubles and the expressions are computed in double:
// each one carries a bound on its rounding error and takes its result
// from double only when no value within that bound could round otherwise;
// the rare rest is worked out exactly by Extended, a software float of the
// extended format. So the results are the same on every machine, whatever
// its long double is. This needs IEEE doubles rounded to nearest (the
// default mode, never changed here) and no contraction into fused
// multiply-adds (-ffp-contract=off).
#pragma once

#include <cmath>
#include <cstdint>

namespace renderer {

using Real = double;

// A float of the extended format: sign, 64-bit mantissa, exponent.
class Extended {
public:
    Extended(double value);  // exact
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    Extended operator-() const {
        Extended n = *this;
        n.negative_ = !negative_;
        return n;
    }
    double ToDouble() const;  // rounded to nearest, ties to even
    // Rounded to the nearest integer, ties to even, then limited to
    // -limit..limit (limit below 2^62).
    int64_t RoundToInteger(int64_t limit) const;

private:
    Extended(bool negative, uint64_t mantissa, int exponent)
        : negative_(negative), mantissa_(mantissa), exponent_(exponent) {}
    friend Extended Rounded(bool negative, unsigned __int128 m, int exponent);
    bool negative_ = false;
    uint64_t mantissa_ = 0;  // bit 63 set, or 0 for zero
    int exponent_ = 0;       // value = mantissa * 2^exponent
};

// Rounds to the 40-bit mantissa of a real by Veltkamp's split, as stored.
Real StoreReal(Extended value);

// The exact forms of the expressions below.
Real StoreDifferenceExactly(Real a, Real x, Real b, Real y);
Real StoreSumExactly(Real a, Real b);
double DepthExactly(Real z, int16_t offset);
int32_t RoundProjectionExactly(Real x, double d, int16_t offset, int32_t limit);
int64_t RoundScaledMeanExactly(Real scale, Real z1, Real z2, Real z3, Real z4, int64_t limit);

namespace real_detail {

// The bits of a double and back (std::bit_cast, which not every standard
// library here has yet).
inline uint64_t BitsOf(double v) { return __builtin_bit_cast(uint64_t, v); }
inline double DoubleOf(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// Nearest value with a 40-bit mantissa (Veltkamp's split in double); ties
// may go either way.
inline double Round40(double v) {
    constexpr double kSplitter = 0x1p13 + 1;
    double t = kSplitter * v;
    return t - (t - v);
}

// Half the spacing of 40-bit values around r, on the side toward zero
// where r is a power of two (0 for r = 0): a value nearer to r than this
// has r as its only nearest real.
inline double Reach(double r) {
    uint64_t bits = BitsOf(r);
    double power = DoubleOf(bits & 0x7ff0000000000000ull);
    return power * ((bits & 0x000fffffffffffffull) ? 0x1p-40 : 0x1p-41);
}

// True when v lies exactly halfway between two 40-bit values.
inline bool Halfway40(double v) { return (BitsOf(v) & 0x1fff) == 0x1000; }

// True when s = a + b in double has no rounding error (Knuth's two-sum).
inline bool SumIsExact(double a, double b, double s) {
    double back = s - a;
    return (a - (s - back)) + (b - back) == 0;
}

// The integer nearest to v (ties to even), when every value within bound
// of v has it as its only nearest integer.
inline bool RoundCertainly(double v, double bound, double& n) {
    n = std::rint(v);
    return std::fabs(v - n) + bound < 0.5;
}

}  // namespace real_detail

// a * x - b * y, stored. The double and the extended results differ by
// at most 2^-52 (1 + 2^-11) of |a x| + |b y|; the bound taken is a little
// above that.
inline Real StoreDifference(Real a, Real x, Real b, Real y) {
    double p = a * x, q = b * y, v = p - q;
    double bound = (std::fabs(p) + std::fabs(q)) * 0x1.01p-52;
    if (bound == 0) return v;
    double r = real_detail::Round40(v);
    if (std::fabs(v - r) + bound < real_detail::Reach(r)) return r;
    return StoreDifferenceExactly(a, x, b, y);
}

// a * x - b * y, stored, for reals a, b and whole numbers x, y. Below
// 2^13 a whole number times a real is exact in double, so only the
// difference rounds, as a sum does (see StoreSum).
inline Real StoreDifference(Real a, int16_t x, Real b, int16_t y) {
    constexpr int kExact = 1 << 13;
    const bool exact = ((real_detail::BitsOf(a) | real_detail::BitsOf(b)) & 0x1fff) == 0 &&
                       x > -kExact && x < kExact && y > -kExact && y < kExact;
    if (!exact) return StoreDifference(a, double(x), b, double(y));
    double p = a * x, q = b * y, v = p - q;
    if (real_detail::Halfway40(v) && !real_detail::SumIsExact(p, -q, v)) return StoreDifferenceExactly(a, x, b, y);
    return real_detail::Round40(v);
}

// Two reals side by side, worked on lane by lane in one instruction where
// the machine has them (SSE2, WebAssembly's SIMD), as two scalars where
// not: the same double operations either way.
using RealPair = double __attribute__((vector_size(16)));

namespace real_detail {

using PairBits = uint64_t __attribute__((vector_size(16)));
using PairMask = int64_t __attribute__((vector_size(16)));

inline RealPair Abs(RealPair v) { return RealPair(PairBits(v) & ~(uint64_t(1) << 63)); }
inline RealPair Round40(RealPair v) {
    constexpr double kSplitter = 0x1p13 + 1;
    RealPair t = kSplitter * v;
    return t - (t - v);
}
inline RealPair Reach(RealPair r) {
    const PairBits bits = PairBits(r);
    const RealPair power = RealPair(bits & 0x7ff0000000000000ull);
    const PairMask fraction = (bits & 0x000fffffffffffffull) != 0;
    return power * (fraction ? RealPair{0x1p-40, 0x1p-40} : RealPair{0x1p-41, 0x1p-41});
}

}  // namespace real_detail

// The lanes not done of result, worked out exactly; the rest as they are.
RealPair StoreDifferencesExactly(RealPair a, RealPair x, RealPair b, RealPair y, RealPair result,
                                 real_detail::PairMask done);

// StoreDifference of each lane, with its tests made on both at once; a
// lane they leave in doubt is worked out exactly on its own.
inline RealPair StoreDifferences(RealPair a, RealPair x, RealPair b, RealPair y) {
    using namespace real_detail;
    const RealPair p = a * x, q = b * y, v = p - q;
    const RealPair bound = (Abs(p) + Abs(q)) * 0x1.01p-52;
    const RealPair r = Round40(v);
    const PairMask zero = bound == RealPair{}, sure = Abs(v - r) + bound < Reach(r);
    const RealPair result = zero ? v : r;
    const PairMask done = zero | sure;
    if (__builtin_expect((done[0] & done[1]) == 0, 0)) return StoreDifferencesExactly(a, x, b, y, result, done);
    return result;
}

// StoreDifference of each lane for whole numbers x and y, the same in both.
inline RealPair StoreDifferences(RealPair a, int16_t x, RealPair b, int16_t y) {
    using namespace real_detail;
    constexpr int kExact = 1 << 13;
    const PairBits low = (PairBits(a) | PairBits(b)) & 0x1fff;
    const bool exact = (low[0] | low[1]) == 0 && x > -kExact && x < kExact && y > -kExact && y < kExact;
    const RealPair wx = {double(x), double(x)}, wy = {double(y), double(y)};
    if (!exact) return StoreDifferences(a, wx, b, wy);
    const RealPair p = a * wx, q = b * wy, v = p - q;
    const RealPair result = Round40(v);
    const PairMask halfway = (PairBits(v) & 0x1fff) == 0x1000;
    if (__builtin_expect((halfway[0] | halfway[1]) != 0, 0)) {
        // The halfway lanes whose difference was not exact.
        const RealPair back = v - p, error = (p - (v - back)) + (-q - back);
        return StoreDifferencesExactly(a, wx, b, wy, result, ~halfway | (error == RealPair{}));
    }
    return result;
}

// a + b, stored. The extended sum lies within half a double's spacing of
// the double sum, so both round alike unless the double sum is halfway
// between two reals; then they agree when the double sum is exact (both
// splits take the even neighbour of a tie).
inline Real StoreSum(Real a, Real b) {
    double s = a + b;
    // Both tests are made, as one branch that is almost never taken.
    if (int(real_detail::Halfway40(s)) & int(!real_detail::SumIsExact(a, b, s))) return StoreSumExactly(a, b);
    return real_detail::Round40(s);
}

// z + offset in extended precision, then held as a double. Exact sums
// (the rule) need no second rounding.
inline double Depth(Real z, int16_t offset) {
    double s = z + offset;
    if (real_detail::SumIsExact(z, offset, s)) return s;
    return DepthExactly(z, offset);
}

// round(x * 256 / d + offset), limited to -limit..limit. In double the
// quotient is taken as x * (256 / d), one division for both coordinates
// of a corner; its two roundings are within the bound.
inline int32_t RoundProjection(Real x, double d, int16_t offset, int32_t limit) {
    double q = x * (256 / d), w = q + offset;
    double bound = (std::fabs(q) + std::fabs(w)) * 0x1p-50;
    if (std::fabs(w) - bound > limit + 1.0) return w < 0 ? -limit : limit;
    double n;
    if (std::fabs(w) <= limit && real_detail::RoundCertainly(w, bound, n)) return int32_t(n);
    return RoundProjectionExactly(x, d, offset, limit);
}

// RoundProjection of both lanes of xy by the one depth d, with offsets
// offsetX and offsetY: the pair's tests made at once, a lane they leave in
// doubt (far off, or near a half) taken on its own. Within the limit,
// below 2^31, adding and taking away 1.5 * 2^52 rounds to the nearest
// whole number as rint does.
inline void RoundProjections(RealPair xy, double d, int16_t offsetX, int16_t offsetY, int32_t limit, int32_t& x,
                             int32_t& y) {
    using namespace real_detail;
    const RealPair q = xy * (256 / d), w = q + RealPair{double(offsetX), double(offsetY)};
    const RealPair bound = (Abs(q) + Abs(w)) * 0x1p-50;
    constexpr double kRound = 0x1.8p52;
    const RealPair n = (w + kRound) - kRound;
    const RealPair most = {double(limit), double(limit)}, half = {0.5, 0.5};
    const PairMask sure = (Abs(w) <= most) & (Abs(w - n) + bound < half);
    if (__builtin_expect((sure[0] & sure[1]) != 0, 1)) {
        x = int32_t(n[0]);
        y = int32_t(n[1]);
        return;
    }
    x = RoundProjection(xy[0], d, offsetX, limit);
    y = RoundProjection(xy[1], d, offsetY, limit);
}

// StoreSum of each lane.
inline RealPair StoreSums(RealPair a, RealPair b) {
    using namespace real_detail;
    const RealPair s = a + b, back = s - a, error = (a - (s - back)) + (b - back);
    const PairMask doubt = ((PairBits(s) & 0x1fff) == 0x1000) & (error != RealPair{});
    if (__builtin_expect((doubt[0] | doubt[1]) != 0, 0)) return RealPair{StoreSum(a[0], b[0]), StoreSum(a[1], b[1])};
    return Round40(s);
}

// round(scale * (((z1 + z2) + z3) + z4) / 4), limited to -limit..limit.
inline int64_t RoundScaledMean(Real scale, Real z1, Real z2, Real z3, Real z4, int64_t limit) {
    double s1 = z1 + z2, s2 = s1 + z3, s3 = s2 + z4, p = scale * (s3 / 4);
    double bound = ((std::fabs(s1) + std::fabs(s2) + std::fabs(s3)) * std::fabs(scale) + std::fabs(p)) * 0x1p-49;
    if (std::fabs(p) - bound > double(limit) + 1) return p < 0 ? -limit : limit;
    double n;
    if (std::fabs(p) <= double(limit) && real_detail::RoundCertainly(p, bound, n)) return int64_t(n);
    return RoundScaledMeanExactly(scale, z1, z2, z3, z4, limit);
}

// RoundScaledMean of each lane, for a limit below 2^51 (see
// RoundProjections), a lane in doubt taken on its own.
inline void RoundScaledMeans(Real scale, RealPair z1, RealPair z2, RealPair z3, RealPair z4, int64_t limit,
                             int64_t& first, int64_t& second) {
    using namespace real_detail;
    const RealPair s1 = z1 + z2, s2 = s1 + z3, s3 = s2 + z4, p = scale * (s3 / 4);
    const RealPair bound = ((Abs(s1) + Abs(s2) + Abs(s3)) * std::fabs(scale) + Abs(p)) * 0x1p-49;
    constexpr double kRound = 0x1.8p52;
    const RealPair n = (p + kRound) - kRound;
    const RealPair most = {double(limit), double(limit)}, half = {0.5, 0.5};
    const PairMask sure = (Abs(p) <= most) & (Abs(p - n) + bound < half);
    if (__builtin_expect((sure[0] & sure[1]) != 0, 1)) {
        first = int64_t(n[0]);
        second = int64_t(n[1]);
        return;
    }
    first = RoundScaledMean(scale, z1[0], z2[0], z3[0], z4[0], limit);
    second = RoundScaledMean(scale, z1[1], z2[1], z3[1], z4[1], limit);
}

}  // namespace renderer
