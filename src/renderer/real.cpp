/*
 * Computes in software floating point with 64-bit mantissas and narrows the results to doubles or
 * limited integers. A nonzero Extended is mantissa * 2^exponent with the mantissa's top bit set,
 * which the magnitude comparison and the division rely on. The operators build a 128-bit
 * intermediate and pass it to Rounded, which rounds to nearest even and restores that form.
 */
#include "renderer/real.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace renderer {

namespace {

using Wide = unsigned __int128;

int LeadingZeros(Wide v) {
    uint64_t high = uint64_t(v >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(uint64_t(v));
}

}  // namespace

// The value (-1)^negative * m * 2^exponent, m > 0, rounded to 64 bits. Where
// bits were dropped before, bit 0 of m is set so no tie is seen falsely.
Extended Rounded(bool negative, Wide m, int exponent) {
    int shift = LeadingZeros(m);
    // The top bit moves to bit 127 and the upper half becomes the mantissa: m = 1 shifts by 127
    // and gives 2^63 * 2^(exponent - 63). A zero m would shift by 128, which is undefined.
    m <<= shift;
    exponent -= shift - 64;
    uint64_t high = uint64_t(m >> 64), low = uint64_t(m);
    constexpr uint64_t kHalf = 1ull << 63;
    if (low > kHalf || (low == kHalf && (high & 1))) {
        // All ones wrap to 0 when rounded up; 2^64 is then written as 2^63 with the exponent one
        // higher.
        if (++high == 0) {
            high = kHalf;
            ++exponent;
        }
    }
    return Extended(negative, high, exponent);
}

Extended::Extended(double value) : negative_(std::signbit(value)) {
    if (value == 0) return;
    int e = 0;
    double fraction = std::frexp(std::fabs(value), &e);
    mantissa_ = uint64_t(std::ldexp(fraction, 64));
    exponent_ = e - 64;
}

Extended operator*(Extended a, Extended b) {
    bool negative = a.negative_ != b.negative_;
    if (a.mantissa_ == 0 || b.mantissa_ == 0) return Extended(negative, 0, 0);
    return Rounded(negative, Wide(a.mantissa_) * b.mantissa_, a.exponent_ + b.exponent_);
}

Extended operator/(Extended a, Extended b) {
    bool negative = a.negative_ != b.negative_;
    if (a.mantissa_ == 0) return Extended(negative, 0, 0);
    // Long division to 64 bits beyond the mantissa: the high part has 64
    // or 65 bits, the next part gives the rounding bits.
    Wide numerator = Wide(a.mantissa_) << 64;
    Wide high = numerator / b.mantissa_, rest = numerator % b.mantissa_;
    Wide next = (rest << 64) / b.mantissa_;
    bool sticky = (next & 3) != 0 || (rest << 64) % b.mantissa_ != 0;
    // The 126 undoes the scaling by 64 and 62 bits; the two bits cut from next, and any remainder,
    // survive in sticky.
    return Rounded(negative, (high << 62) | (next >> 2) | Wide(sticky), a.exponent_ - b.exponent_ - 126);
}

Extended operator+(Extended a, Extended b) {
    if (a.mantissa_ == 0 && b.mantissa_ == 0) return Extended(a.negative_ && b.negative_, 0, 0);
    if (b.mantissa_ == 0) return a;
    if (a.mantissa_ == 0) return b;
    // With the larger magnitude in a, the difference below cannot go negative and the sign is a's.
    if (b.exponent_ > a.exponent_ || (b.exponent_ == a.exponent_ && b.mantissa_ > a.mantissa_)) std::swap(a, b);
    // 62 bits of room below both mantissas; what falls below them only
    // matters as a sticky bit.
    Wide big = Wide(a.mantissa_) << 62, small = Wide(b.mantissa_) << 62;
    int distance = a.exponent_ - b.exponent_;
    if (distance >= 126) {
        // small is below 2^126, so shifting would leave nothing; 1 keeps it as a sticky bit.
        small = 1;
    } else if (distance > 0) {
        bool rest = (small & ((Wide(1) << distance) - 1)) != 0;
        small = (small >> distance) | Wide(rest);
    }
    if (a.negative_ == b.negative_) return Rounded(a.negative_, big + small, a.exponent_ - 62);
    if (big == small) return Extended(false, 0, 0);
    return Rounded(a.negative_, big - small, a.exponent_ - 62);
}

double Extended::ToDouble() const {
    if (mantissa_ == 0) return negative_ ? -0.0 : 0.0;
    uint64_t high = mantissa_ >> 11, low = mantissa_ & 0x7ff;
    if (low > 0x400 || (low == 0x400 && (high & 1))) ++high;  // 2^53 is still exact
    double magnitude = std::ldexp(double(high), exponent_ + 11);
    return negative_ ? -magnitude : magnitude;
}

int64_t Extended::RoundToInteger(int64_t limit) const {
    int64_t magnitude = 0;
    if (mantissa_ != 0 && exponent_ >= 0) {
        // An exponent of 0 or more means at least 2^63, beyond what limit can hold.
        magnitude = limit;
    } else if (mantissa_ != 0 && exponent_ > -66) {
        int shift = -exponent_;
        Wide whole = Wide(mantissa_) >> shift;
        Wide rest = Wide(mantissa_) - (whole << shift), half = Wide(1) << (shift - 1);
        // Ties go to the even number: 2.5 stays 2, while 3.5 becomes 4.
        if (rest > half || (rest == half && (whole & 1))) ++whole;
        magnitude = whole > Wide(limit) ? limit : int64_t(whole);
    }
    return negative_ ? -magnitude : magnitude;
}

Real StoreReal(Extended value) {
    const Extended splitter = 0x1p24 + 1;
    Extended t = splitter * value;
    // Taking t - value from t cancels the low 24 of 64 bits and leaves about 40. This works only
    // through the rounding of each step, so the expression must not be simplified.
    return (t - (t - value)).ToDouble();
}

Real StoreDifferenceExactly(Real a, Real x, Real b, Real y) {
    return StoreReal(Extended(a) * x - Extended(b) * y);
}

// Computes just the lanes not marked done; the others keep what result held.
RealPair StoreDifferencesExactly(RealPair a, RealPair x, RealPair b, RealPair y, RealPair result,
                                 real_detail::PairMask done) {
    for (int i = 0; i < 2; ++i)
        if (!done[i]) result[i] = StoreDifferenceExactly(a[i], x[i], b[i], y[i]);
    return result;
}

Real StoreSumExactly(Real a, Real b) { return StoreReal(Extended(a) + b); }

double DepthExactly(Real z, int16_t offset) { return (Extended(z) + offset).ToDouble(); }

int32_t RoundProjectionExactly(Real x, double d, int16_t offset, int32_t limit) {
    // With x = 10, d = -100 and offset 160 this is -25.6 + 160 = 134.4, so 134.
    return int32_t((Extended(x) * 256 / d + offset).RoundToInteger(limit));
}

int64_t RoundScaledMeanExactly(Real scale, Real z1, Real z2, Real z3, Real z4, int64_t limit) {
    // Each addition rounds, so another order of the four could change the last bits.
    Extended mean = (((Extended(z1) + z2) + z3) + z4) / 4;
    return (Extended(scale) * mean).RoundToInteger(limit);
}

}  // namespace renderer
