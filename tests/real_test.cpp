// The renderer's reals against the arithmetic they stand for: extended
// precision in the x87's long double, with the results stored by
// Veltkamp's split. Every expression the renderer forms is compared bit
// for bit over millions of random operands, and whole frames over many
// random scenes, with the long double renderer kept here as the reference.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "renderer/depth_sort.h"
#include "renderer/display.h"
#include "renderer/raster.h"
#include "renderer/real.h"
#include "renderer/scene.h"
#include "renderer/transform.h"

namespace {

using namespace renderer;

#if defined(__SANITIZE_ADDRESS__)
// Both counts are totals that the loops divide further: a shard runs kOperands / 4 expression
// rounds, so 50000 here and 750000 in the other branch. kScenes / 4 truncates, which makes 150
// scenes into 37 for each shard.
constexpr int kOperands = 200000;
constexpr int kScenes = 150;
#else
constexpr int kOperands = 3000000;
constexpr int kScenes = 3000;
#endif

// 64 mantissa bits identify the x87 format. A long double of another width would round the
// intermediate results elsewhere, so the bit-for-bit comparisons would mean nothing; SetUp skips
// the tests in that case.
constexpr bool kExtendedLongDouble = std::numeric_limits<long double>::digits == 64;

// The reference: reals computed in long double.
namespace reference {

using Ext = long double;

// The product with 2^24 + 1 pushes the low 24 of 64 bits out of reach, so the two subtractions
// leave value rounded to 40 bits, which a double holds exactly. 1 + 2^-39 comes back unchanged,
// while 1 + 2^-40 comes back as 1. On paper the formula is just value: it works only while each
// step is rounded to extended precision, so the compiler must not be allowed to simplify it.
double StoreReal(Ext value) {
    constexpr Ext kSplitter = Ext((1ull << 24) + 1);
    Ext t = kSplitter * value;
    return double(t - (t - value));
}
// The angle is itself cut to 40 bits, and the sine table is built from that shortened angle.
double rad(double theta) { return StoreReal(Ext(theta) * std::numbers::pi_v<Ext> / 180); }
// Both products stay in extended precision and only their difference is cut to 40 bits. Storing
// the products first would round them too early and change the last bits of the result.
double Difference(double a, double x, double b, double y) { return StoreReal(Ext(a) * x - Ext(b) * y); }
double Sum(double a, double b) { return StoreReal(Ext(a) + b); }
// Unlike the other results this one is not cut to 40 bits. It is rounded twice, first to 64 bits
// by the addition and then to the 53 of a double, and that double rounding has to be reproduced.
double Depth(double z, int16_t offset) { return double(Ext(z) + offset); }
// d must not be zero; DrawPoints passes only depths below zero. The clamp comes before the
// rounding so that the conversion to int32_t cannot overflow when d is tiny. With x = 100, d =
// -256 and offset = 160 the result is 60. Halves go to the even neighbour, as rint does in the
// default rounding mode.
int32_t Projection(double x, double d, int16_t offset, int32_t limit) {
    return int32_t(std::rint(std::clamp<Ext>(Ext(x) * 256 / d + offset, -limit, limit)));
}
// The additions run strictly from left to right, because each partial sum is rounded to 64 bits
// and another grouping could give another last bit. The division by 4 is exact, so only the sums
// and the scaling lose anything.
int64_t ScaledMean(double scale, double z1, double z2, double z3, double z4, int64_t limit) {
    Ext m = ((Ext(z1) + z2) + z3 + z4) / 4;
    return (long long)std::rint(std::clamp<Ext>(Ext(scale) * m, Ext(-limit), Ext(limit)));
}

// The angles are whole degrees and index the lookup table directly, column 1 holding the sine and
// column 2 the cosine. The turns are applied in a fixed order, y with z, then x with y, then x
// with z, and each one starts from coordinates already cut to 40 bits, so the turns cannot be
// merged into one matrix without changing bits.
void RotatePoints(const Renderer& r, int16_t X, int16_t Y, int16_t Z, std::vector<TranslatedFace>& out) {
    const Ext sx = r.lookup[X][1], cx = r.lookup[X][2];
    const Ext sy = r.lookup[Y][1], cy = r.lookup[Y][2];
    const Ext sz = r.lookup[Z][1], cz = r.lookup[Z][2];
    const int n = r.NumOfPolys[r.SelectedSet];
    // Faces and corners count from 1, so one more element is needed and element 0 stays unused.
    // SortPolys and DrawPoints rely on this when they take size() - 1 as the number of faces.
    out.assign(size_t(n) + 1, TranslatedFace{});
    for (int f = 1; f <= n; ++f) {
        for (int c = 1; c <= 4; ++c) {
            const RoundPoint& p = r.PolygonSet[r.SelectedSet][f][c];
            Point& t = out[f][c];
            const Ext py = p.y, pz = p.z;
            // The first turn leaves x as it is and runs even for an angle of zero, whereas the
            // other two are skipped then.
            t = Point{double(p.x), StoreReal(cx * py - sx * pz), StoreReal(sx * py + cx * pz)};
            if (Y > 0) {
                // Both new coordinates need both old ones, so these are taken before t is
                // overwritten.
                const Ext x1 = t.x, y1 = t.y;
                t = Point{StoreReal(cy * x1 - sy * y1), StoreReal(sy * x1 + cy * y1), t.z};
            }
            if (Z > 0) {
                const Ext x2 = t.x, z2 = t.z;
                t = Point{StoreReal(cz * x2 + sz * z2), t.y, StoreReal(-sz * x2 + cz * z2)};
            }
        }
    }
}

// The plain selection sort on the depth sums.
std::vector<int16_t> SortPolys(const std::vector<TranslatedFace>& t) {
    const int n = int(t.size()) - 1;
    std::vector<double> midd(size_t(n) + 1);
    for (int f = 1; f <= n; ++f) {
        // The running sum is cut to 40 bits after each corner, not once at the end. The order of
        // the corners can therefore influence the sum, and through it the order of nearly equal
        // faces.
        double sum = 0;
        for (int c = 1; c <= 4; ++c) sum = StoreReal(Ext(sum) + t[f][c].z);
        midd[f] = sum;
    }
    std::vector<uint8_t> used(size_t(n) + 1, 0);
    std::vector<int16_t> sequence(size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        int cand = 0;
        double value = 0;
        // The search starts from the last unused face and its own sum. Starting from zero would
        // find nothing when the remaining sums are all negative.
        for (int f = 1; f <= n; ++f)
            if (!used[f]) cand = f, value = midd[f];
        // Only a strictly greater sum replaces the candidate, which settles how equal faces are
        // ordered. Sums 5, 5, 3 give the sequence 1, 2, 3, but 5, 3, 5 give 3, 1, 2, because the
        // last face is the starting candidate and face 1 does not exceed it. A faster sort has to
        // reproduce this.
        for (int f = 1; f <= n; ++f)
            if (midd[f] > value && !used[f]) cand = f, value = midd[f];
        used[cand] = 1;
        sequence[k] = int16_t(cand);
    }
    return sequence;
}

// The rasteriser as first written: one division per edge and row.
void DrawPoly(const int32_t x[5], const int32_t y[5], uint8_t color, uint8_t* where) {
    // The rows are cut to the screen here, but the corners keep their true positions, so a partly
    // visible face keeps its slopes.
    int32_t mny = std::max(std::min({y[1], y[2], y[3], y[4]}), 0);
    int32_t mxy = std::min(std::max({y[1], y[2], y[3], y[4]}), kScreenHeight - 1);
    if (mny > kScreenHeight - 1 || mxy < 0) return;
    // Corner 4 is repeated in front, so that edge e simply runs from entry e to entry e + 1 and
    // the outline closes without a special case. The direction of each edge matters for the
    // division below.
    const int32_t xc[5] = {x[4], x[1], x[2], x[3], x[4]}, yc[5] = {y[4], y[1], y[2], y[3], y[4]};
    for (int32_t row = mny; row <= mxy; ++row) {
        // This is an empty span: a row that no edge reaches keeps its left end beyond its right
        // end and draws nothing.
        int64_t mnx = kScreenWidth, mxx = -1;
        for (int e = 0; e < 4; ++e) {
            // Skipping level edges avoids a division by zero, and their ends are still covered by
            // the sloping edges that meet them. A face with all four corners on one row has no
            // sloping edge, so it leaves no pixel at all.
            if (yc[e] == yc[e + 1] || row < std::min(yc[e], yc[e + 1]) || row > std::max(yc[e], yc[e + 1])) continue;
            // The product needs 64 bits: differences of 65536 in both directions already give
            // 2^32. The quotient is cut towards zero from the edge's first corner, so direction
            // counts. From (0, 0) to (-5, 2), row 1 gives -5 / 2 = -2 and column -2; the same edge
            // walked backwards gives 2 - 5 = -3.
            int64_t v = (row - int64_t(yc[e])) * (int64_t(xc[e + 1]) - xc[e]) / (int64_t(yc[e + 1]) - yc[e]) + xc[e];
            mnx = std::min(mnx, v);
            mxx = std::max(mxx, v);
        }
        // The columns are clipped only after all edges have widened the span, so a corner far to
        // the side still pulls the span to the screen's border.
        mnx = std::max<int64_t>(mnx, 0);
        mxx = std::min<int64_t>(mxx, kScreenWidth - 1);
        for (int64_t c = mnx; c <= mxx; ++c) where[row * kScreenWidth + c] = color;
    }
}

void DrawPoints(const Renderer& r, const std::vector<TranslatedFace>& t, const std::vector<int16_t>& sequence,
                uint8_t* where) {
    // The sequence starts with the largest depth sum, so it is walked backwards: the faces with
    // the smallest z, the farthest ones, are drawn first and nearer ones paint over them.
    for (int k = int(t.size()) - 1; k >= 1; --k) {
        const TranslatedFace& face = t[sequence[k]];
        double d[5];
        bool visible = true;
        for (int c = 1; c <= 4 && visible; ++c) {
            d[c] = Depth(face[c].z, r.Zoff);
            // One corner at depth zero or above drops the whole face; nothing is clipped against
            // the viewer. The loop stops at that corner and leaves the rest of d unset, which is
            // harmless because the face is skipped before d is read again. It also keeps zero out
            // of the divisions.
            visible = d[c] < 0;
        }
        if (!visible) continue;
        int32_t x[5], y[5];
        for (int c = 1; c <= 4; ++c) {
            x[c] = Projection(face[c].x, d[c], r.Xoff, kScreenLimit);
            y[c] = Projection(face[c].y, d[c], r.Yoff, kScreenLimit);
        }
        // The shade comes from the turned z values without Zoff, so moving the model nearer or
        // farther does not change its colours. With Sensitivity 1 and Brightness 20, a mean of 40
        // gives 188, and a mean of 200 gives 348, which is held at 255.
        int64_t colour = ScaledMean(r.Sensitivity, face[1].z, face[2].z, face[3].z, face[4].z, 1 << 20) +
                         r.Brightness + 128;
        DrawPoly(x, y, uint8_t(std::clamp<int64_t>(colour, 0, 255)), where);
    }
}

}  // namespace reference

// Comparing bit patterns tells 0.0 from -0.0, which == would call equal.
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Operands as the renderer meets them, and the awkward ones: table
// values, whole numbers, reals of every length of mantissa (short ones
// make exact ties), powers of two, zeros of both signs, binade edges.
struct Operands {
    // The generator is seeded explicitly, so a failing run repeats with the same operands. Adding
    // or removing a draw shifts all the operands after it.
    std::mt19937_64 random;
    std::vector<double> table;

    Operands(const Renderer& r, uint64_t seed) : random(seed) {
        for (int d = 0; d <= 360; ++d) table.insert(table.end(), {r.lookup[d][1], r.lookup[d][2]});
    }
    uint64_t Below(uint64_t n) { return random() % n; }
    // The top bit of m is forced on, so the value really has the requested length: with bits = 40
    // and exponent = 0 it lies between 0.5 and 1. Lengths above 53 would no longer convert to
    // double exactly.
    double RealOfBits(int bits, int exponent) {
        uint64_t m = (random() & ((1ull << (bits - 1)) - 1)) | (1ull << (bits - 1));
        if (Below(8) == 0) m = (1ull << bits) - 1 - Below(3);  // just below the next binade
        double v = std::ldexp(double(m), exponent - bits);
        return Below(2) ? -v : v;
    }
    // Four draws in ten take the default, a full 40-bit mantissa like that of a stored real; the
    // other six share the special cases evenly.
    double Real() {
        switch (Below(10)) {
            case 0: return table[Below(table.size())];
            case 1: return double(int16_t(random()));
            case 2: return double(int(Below(201)) - 100);
            case 3: return RealOfBits(1 + int(Below(40)), int(Below(40)) - 20);
            case 4: return Below(2) ? 0.0 : -0.0;
            case 5: return std::ldexp(Below(2) ? 1.0 : -1.0, int(Below(60)) - 45);
            default: return RealOfBits(40, int(Below(62)) - 45);
        }
    }
    // Half of the offsets stay within 200 of zero and half span the full 16-bit range.
    int16_t Offset() { return Below(2) ? int16_t(int(Below(401)) - 200) : int16_t(random()); }
    // A depth below zero as the frame divides by it.
    double NegativeDepth() {
        // A depth that is not negative is replaced by one that surely is: a power of two between
        // 2^-29 and 1, negated, less a whole number below 5000. The projection can therefore
        // divide by the result without a check.
        double d = reference::Depth(Real(), Offset());
        return d < 0 ? d : -std::ldexp(1.0, -int(Below(30))) - double(Below(5000));
    }
};

struct RealTest : ::testing::Test {
    // Members are constructed in the order written, so machine has to stand before r, whose
    // constructor takes it.
    platform::HeadlessMachine machine;
    std::unique_ptr<Renderer> r = std::make_unique<Renderer>(machine);
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test of this fixture
        // compares anything without the 80-bit reference.
        if (!kExtendedLongDouble) GTEST_SKIP() << "the reference needs the 80-bit long double";
        SetUpPoints(*r);
    }
};

// The random loops run as shards, each of its own seed, so that a test run
// spreads them over its processes.
constexpr int kShards = 4;
struct RealShardTest : RealTest, ::testing::WithParamInterface<int> {
    // The shards use neighbouring seeds: a first seed of 4711 gives 4711 to 4714.
    uint64_t Seed(uint64_t first) const { return first + uint64_t(GetParam()); }
};
// Range leaves out its end, so the parameters are 0 to 3.
INSTANTIATE_TEST_SUITE_P(Seeds, RealShardTest, ::testing::Range(0, kShards));

// The angle is shortened to 40 bits before the sine is taken, and the result is shortened again.
// Both ends of the table are checked, since degree 360 has an entry of its own.
TEST_F(RealTest, SineTableIsTheExtendedOne) {
    for (int d = 0; d <= 360; ++d) {
        double a = reference::rad(d);
        EXPECT_EQ(Bits(r->lookup[d][1]), Bits(reference::StoreReal(std::sin(reference::Ext(a))))) << d;
        EXPECT_EQ(Bits(r->lookup[d][2]), Bits(reference::StoreReal(std::cos(reference::Ext(a))))) << d;
    }
}

// Each expression, its double form and its exact form, bit for bit.
TEST_P(RealShardTest, ExpressionsMatchExtendedPrecision) {
    Operands o(*r, Seed(20261224));
    int mismatches = 0;
    // Every mismatch is counted but only the first ten are printed, so one wrong expression does
    // not flood the log. a and b serve the message only; the comparison uses got and want.
    auto check = [&](const char* what, uint64_t got, uint64_t want, double a, double b) {
        if (got != want && ++mismatches <= 10) ADD_FAILURE() << what << " of " << a << ", " << b;
    };
    for (int i = 0; i < kOperands / kShards; ++i) {
        double a = o.Real(), x = o.Real(), b = o.Real(), y = o.Real();
        uint64_t want = Bits(reference::Difference(a, x, b, y));
        check("difference", Bits(StoreDifference(a, x, b, y)), want, a, x);
        check("exact difference", Bits(StoreDifferenceExactly(a, x, b, y)), want, a, x);
        // Lane 1 gets the factors of each product swapped, so both lanes must reach the same value
        // although they load different operands.
        const RealPair pair = StoreDifferences(RealPair{a, x}, RealPair{x, a}, RealPair{b, y}, RealPair{y, b});
        check("pair of differences", Bits(pair[0]), want, a, x);
        check("pair of differences", Bits(pair[1]), Bits(reference::Difference(x, a, y, b)), x, a);

        // Half of the whole numbers stay between -8192 and 8191, where the product with a 40-bit
        // real needs at most 53 bits and is exact in double. The larger ones can need 55 bits, so
        // a double loses part of the product.
        int16_t whole1 = o.Below(2) ? int16_t(int(o.Below(16384)) - 8192) : int16_t(o.random());
        int16_t whole2 = o.Below(2) ? int16_t(int(o.Below(16384)) - 8192) : int16_t(o.random());
        want = Bits(reference::Difference(a, whole1, b, whole2));
        check("difference with whole numbers", Bits(StoreDifference(a, whole1, b, whole2)), want, a, whole1);
        // The whole numbers are shared by both lanes while the reals differ, so mixed-up lanes
        // would show here.
        const RealPair wholePair = StoreDifferences(RealPair{a, b}, whole1, RealPair{b, a}, whole2);
        check("pair with whole numbers", Bits(wholePair[0]), want, a, whole1);
        check("pair with whole numbers", Bits(wholePair[1]), Bits(reference::Difference(b, whole1, a, whole2)), b,
              whole1);

        want = Bits(reference::Sum(a, b));
        check("sum", Bits(StoreSum(a, b)), want, a, b);
        check("exact sum", Bits(StoreSumExactly(a, b)), want, a, b);
        const RealPair sums = StoreSums(RealPair{a, x}, RealPair{b, y});
        check("pair of sums", Bits(sums[0]), want, a, b);
        check("pair of sums", Bits(sums[1]), Bits(reference::Sum(x, y)), x, y);

        int16_t offset = o.Offset();
        want = Bits(reference::Depth(a, offset));
        check("depth", Bits(Depth(a, offset)), want, a, offset);
        check("exact depth", Bits(DepthExactly(a, offset)), want, a, offset);

        double d = o.NegativeDepth();
        // A quarter of the limits lie between 0 and 399, so that the clamp takes effect often; a
        // limit of 0 forces the result to 0.
        int32_t limit = o.Below(4) ? kScreenLimit : int32_t(o.Below(400));
        int32_t p = reference::Projection(x, d, offset, limit);
        check("projection", uint64_t(RoundProjection(x, d, offset, limit)), uint64_t(p), x, d);
        check("exact projection", uint64_t(RoundProjectionExactly(x, d, offset, limit)), uint64_t(p), x, d);
        int32_t px = 0, py = 0;
        // The second lane gets an offset of its own, so an implementation that used one offset for
        // both would be caught.
        const int16_t offset2 = int16_t(offset / 2);
        RoundProjections(RealPair{x, a}, d, offset, offset2, limit, px, py);
        check("pair of projections", uint64_t(px), uint64_t(p), x, d);
        check("pair of projections", uint64_t(py), uint64_t(reference::Projection(a, d, offset2, limit)), a, d);

        double scale = o.Below(2) ? 1.0 : o.Real();
        int64_t m = reference::ScaledMean(scale, a, x, b, y, 1 << 20);
        check("mean", uint64_t(RoundScaledMean(scale, a, x, b, y, 1 << 20)), uint64_t(m), a, scale);
        check("exact mean", uint64_t(RoundScaledMeanExactly(scale, a, x, b, y, 1 << 20)), uint64_t(m), a, scale);
        int64_t m1 = 0, m2 = 0;
        // Lane 1 receives the values of lane 0 in reverse. The order of the additions matters, so
        // its expected mean is computed separately and not taken from m.
        RoundScaledMeans(scale, RealPair{a, y}, RealPair{x, b}, RealPair{b, x}, RealPair{y, a}, 1 << 20, m1, m2);
        check("pair of means", uint64_t(m1), uint64_t(m), a, scale);
        check("pair of means", uint64_t(m2), uint64_t(reference::ScaledMean(scale, y, b, x, a, 1 << 20)), y, scale);
    }
    EXPECT_EQ(mismatches, 0);
}

// The software extended float itself: sums, differences and quotients of
// 64-bit products, far apart in size too, compared in full (as the double
// nearest to each and the double nearest to the rest).
TEST_P(RealShardTest, ExtendedArithmeticIsTheX87s) {
    Operands o(*r, Seed(20261224));
    // One double cannot hold 64 mantissa bits, so a value is compared as two: the nearest double
    // and what remains, which is short enough to be exact.
    auto split = [](Extended v) { return std::pair{Bits(v.ToDouble()), Bits((v - v.ToDouble()).ToDouble())}; };
    auto splitLong = [](reference::Ext v) { return std::pair{Bits(double(v)), Bits(double(v - double(v)))}; };
    // 2^63 + 1 = 119537721 * 77158673929: a sum whose tie is broken by the
    // lowest bit of a mantissa shifted far out.
    const double far = std::ldexp(77158673929.0, -127);
    // The product is 2^-64 + 2^-127. Its first part is exactly half of the last bit of 1, a tie
    // that would fall back to 1; the tiny second part must push the sum up to 1 + 2^-63.
    ASSERT_EQ(split(Extended(1.0) + Extended(119537721.0) * far),
              splitLong(1.0L + reference::Ext(119537721.0) * far));
    ASSERT_EQ(split(Extended(1.0) - Extended(119537721.0) * far),
              splitLong(1.0L - reference::Ext(119537721.0) * far));
    for (int i = 0; i < kOperands / 4 / kShards; ++i) {
        double x = o.RealOfBits(53, 0), y = o.RealOfBits(53, 0), u = o.RealOfBits(53, 0), v = o.RealOfBits(53, 0);
        // Shrinking v by up to 139 binary places moves q from p's own size to far below p's last
        // bit, where it can act only through rounding. 53-bit factors never give zero here, so p /
        // q is always defined.
        v = std::ldexp(v, -int(o.Below(140)));
        Extended p = Extended(x) * y, q = Extended(u) * v;
        reference::Ext lp = reference::Ext(x) * y, lq = reference::Ext(u) * v;
        ASSERT_EQ(split(p + q), splitLong(lp + lq)) << x << " " << y << " " << u << " " << v;
        ASSERT_EQ(split(p - q), splitLong(lp - lq)) << x << " " << y << " " << u << " " << v;
        ASSERT_EQ(split(q - p), splitLong(lq - lp)) << x << " " << y << " " << u << " " << v;
        ASSERT_EQ(split(p / q), splitLong(lp / lq)) << x << " " << y << " " << u << " " << v;
        ASSERT_EQ(Bits(p.ToDouble()), Bits(double(lp)));
    }
}

// Exact ties at the 40th bit and values one unit of the 64th bit off them,
// where the two roundings of the extended arithmetic decide.
TEST_P(RealShardTest, TiesAndNearTiesMatchExtendedPrecision) {
    Operands o(*r, Seed(20261224));
    for (int i = 0; i < kOperands / 10 / kShards; ++i) {
        // The 41st bit is always set, so the value lies exactly halfway between two 40-bit reals.
        uint64_t m = (o.random() & ((1ull << 40) - 1)) | (1ull << 40) | 1;  // 41 bits, odd
        // Every seventh round takes an odd number just below 2^41. For 2^41 - 1 the upper
        // neighbour is 2^41 itself, so rounding up carries into the next power of two.
        if (i % 7 == 0) m = (1ull << 41) - 1 - 2 * o.Below(4);
        int exponent = int(o.Below(40)) - 20;
        double tie = std::ldexp(double(m), exponent - 40);
        // In extended precision the last bit of tie is worth 2^(exponent - 63), so up is half of
        // it, all of it or twice it. The last value of the loop below, 2^(exponent - 53), is half
        // of the last bit of a double.
        double up = std::ldexp(1.0, exponent - 64 + int(o.Below(3)));  // near the 64th bit
        for (double b : {0.0, up, -up, up / 2, -up / 2, 3 * up, std::ldexp(1.0, exponent - 53)}) {
            ASSERT_EQ(Bits(StoreSum(tie, b)), Bits(reference::Sum(tie, b))) << tie << " + " << b;
            const RealPair sums = StoreSums(RealPair{tie, 1.0}, RealPair{b, b});
            ASSERT_EQ(Bits(sums[0]), Bits(reference::Sum(tie, b))) << tie << " + " << b;
            ASSERT_EQ(Bits(sums[1]), Bits(reference::Sum(1.0, b))) << "1 + " << b;
            // With factors of 1 and -1 the difference is again tie + b, so the same near ties also
            // pass through the product path, here and with swapped factors in the next check.
            ASSERT_EQ(Bits(StoreDifference(tie, 1.0, b, -1.0)), Bits(reference::Difference(tie, 1, b, -1)));
            ASSERT_EQ(Bits(StoreDifference(1.0, tie, -1.0, b)), Bits(reference::Difference(1, tie, -1, b)));
            const RealPair pair = StoreDifferences(RealPair{tie, 1.0}, RealPair{1.0, tie}, RealPair{b, -1.0},
                                                   RealPair{-1.0, b});
            ASSERT_EQ(Bits(pair[0]), Bits(reference::Difference(tie, 1, b, -1))) << tie << " " << b;
            ASSERT_EQ(Bits(pair[1]), Bits(reference::Difference(1, tie, -1, b))) << tie << " " << b;
        }
        // A whole-number difference just off the tie, the offending bit
        // lost in double, in extended, or in neither.
        const double halfStep = std::ldexp(1.0, exponent - 40);
        const double below = std::ldexp(1.0, exponent - 40 - 14 - int(o.Below(25)));
        for (double tail : {below, -below}) {
            // a and b both fit in 40 bits, yet with x equal to y the exact result is x times (tie
            // + tail): the half step taken from a comes back through b. The multiplier 2 moves the
            // same case up by one binary place.
            const double a = tie - halfStep, b = -(halfStep + tail);
            const int16_t x = int16_t(1 + o.Below(2)), y = x;
            ASSERT_EQ(Bits(StoreDifference(a, x, b, y)), Bits(reference::Difference(a, x, b, y))) << tie << " " << tail;
            // In a pair, beside a lane that is no tie.
            const RealPair pair = StoreDifferences(RealPair{a, -b}, x, RealPair{b, a}, y);
            ASSERT_EQ(Bits(pair[0]), Bits(reference::Difference(a, x, b, y))) << tie << " " << tail;
            ASSERT_EQ(Bits(pair[1]), Bits(reference::Difference(-b, x, a, y))) << tie << " " << tail;
        }
        // Depth: the extended sum rounded again to double.
        double z = std::ldexp(double(o.random() >> 24), -int(o.Below(40)) - 10);
        int16_t offset = o.Offset();
        ASSERT_EQ(Bits(Depth(z, offset)), Bits(reference::Depth(z, offset))) << z << " + " << offset;
        // Projection and mean: halves, and values a hair off them.
        double half = double(int(o.Below(600)) - 300) + 0.5;
        for (double x : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) {
            ASSERT_EQ(RoundProjection(x, -256, 0, kScreenLimit), reference::Projection(x, -256, 0, kScreenLimit)) << x;
            int32_t px = 0, py = 0;
            RoundProjections(RealPair{x, -half}, -256, 0, 1, kScreenLimit, px, py);
            ASSERT_EQ(px, reference::Projection(x, -256, 0, kScreenLimit)) << x;
            ASSERT_EQ(py, reference::Projection(-half, -256, 1, kScreenLimit)) << half;
            ASSERT_EQ(RoundScaledMean(1, x, x, x, x, 1 << 20), reference::ScaledMean(1, x, x, x, x, 1 << 20)) << x;
            int64_t m1 = 0, m2 = 0;
            RoundScaledMeans(1, RealPair{x, half}, RealPair{x, half}, RealPair{x, half}, RealPair{x, half}, 1 << 20, m1,
                             m2);
            ASSERT_EQ(m1, reference::ScaledMean(1, x, x, x, x, 1 << 20)) << x;
            ASSERT_EQ(m2, reference::ScaledMean(1, half, half, half, half, 1 << 20)) << half;
        }
    }
}

// Whole frames: rotation, depth sums and their order, and every pixel.
TEST_P(RealShardTest, RandomScenesGiveTheSameFrames) {
    std::mt19937 random(uint32_t(Seed(4711)));
    r->Brightness = 20;
    r->Sensitivity = 1.0;
    SelectSet(*r, 1);
    Virtual frame{}, expected{};
    // DrawPoints(*r) is given no buffer, so this is how its pixels end up in frame, to be compared
    // with expected.
    r->Vaddr = frame.data();
    std::vector<TranslatedFace> translated;
    for (int scene = 0; scene < kScenes / kShards; ++scene) {
        const int n = 1 + int(random() % 200);
        const int spread = std::array{20, 60, 400, 3000, 32767}[random() % 5];
        for (int f = 1; f <= n; ++f)
            for (int c = 1; c <= 4; ++c) {
                // The largest spread gives -32767 to 32767, which just fits in int16_t.
                auto coordinate = [&] { return int16_t(int(random() % (2 * spread + 1)) - spread); };
                r->PolygonSet[1][f][c] = RoundPoint{coordinate(), coordinate(), coordinate()};
            }
        r->NumOfPolys[1] = int16_t(n);
        r->Xoff = int16_t(160 + 5 * (int(random() % 41) - 20));
        r->Yoff = int16_t(100 + 5 * (int(random() % 41) - 20));
        // Spreads above 400 are pushed back by 4000 to 5995. The others get an offset from -145 to
        // 55, so many faces reach or pass the viewer and the rule that drops them is exercised.
        r->Zoff = int16_t(spread > 400 ? -4000 - 5 * int(random() % 400) : -45 - 5 * (int(random() % 41) - 20));
        for (int turn = 0; turn < 4; ++turn) {
            // One angle serves all three turns. Angle 0 is among the draws and takes the path that
            // skips the second and third turn.
            const int16_t angle = int16_t(random() % 360);
            RotatePoints(*r, angle, angle, angle);
            reference::RotatePoints(*r, angle, angle, angle, translated);
            for (int f = 1; f <= n; ++f)
                for (int c = 1; c <= 4; ++c) {
                    // Each stage is checked before the next one runs, so a failure names the first
                    // stage that differs: coordinates, then order, then pixels.
                    const Point &got = r->Translated[f][c], &want = translated[f][c];
                    ASSERT_TRUE(Bits(got.x) == Bits(want.x) && Bits(got.y) == Bits(want.y) &&
                                Bits(got.z) == Bits(want.z))
                        << "scene " << scene << " angle " << angle << " face " << f << " corner " << c;
                }
            SortPolys(*r);
            const std::vector<int16_t> sequence = reference::SortPolys(translated);
            for (int k = 1; k <= n; ++k) ASSERT_EQ(r->Sequence[k], sequence[k]) << "scene " << scene;
            // Both buffers are cleared for each turn, since pixels left from the last one could
            // hide a face that was not drawn.
            frame.fill(0);
            expected.fill(0);
            DrawPoints(*r);
            reference::DrawPoints(*r, translated, sequence, expected.data());
            ASSERT_TRUE(frame == expected) << "scene " << scene << " angle " << angle;
        }
    }
}

// The rasteriser steps its edges from row to row; the first one divided
// on every row. Any quadrilateral, on screen, partly off or far off (up to
// the projection's limit), fills the same pixels. Corners up to 2^16
// apart step in fixed point, further ones by quotient and remainder.
TEST(RasteriserTest, EdgeSteppingFillsWhatDivisionFilled) {
    // These tests use integers only and stand outside the fixture, so they also run where long
    // double is not the 80-bit type.
    std::mt19937 random(99);
    Virtual frame{}, expected{};
    for (int i = 0; i < kScenes * 20; ++i) {
        const int32_t spread = std::array{200, 400, 5000, 1 << 15, kScreenLimit}[random() % 5];
        int32_t x[5], y[5];
        for (int c = 1; c <= 4; ++c) {
            // The draw is unsigned and is made a signed 64-bit number before spread is subtracted;
            // otherwise values below zero would wrap around. The result is centred on column 160
            // and row 100.
            x[c] = int32_t(int64_t(random() % (2 * uint64_t(spread) + 1)) - spread + 160);
            y[c] = int32_t(int64_t(random() % (2 * uint64_t(spread) + 1)) - spread + 100);
            if (c > 1 && random() % 8 == 0) y[c] = y[c - 1];  // flat edges and shared corners
            if (c > 1 && random() % 8 == 0) x[c] = x[c - 1];
        }
        frame.fill(0);
        expected.fill(0);
        // The colour is never 0, which is the cleared background and would make a filled pixel
        // invisible to the comparison.
        const uint8_t colour = uint8_t(1 + random() % 255);
        DrawPoly(x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], colour, frame.data());
        reference::DrawPoly(x, y, colour, expected.data());
        ASSERT_TRUE(frame == expected) << x[1] << "," << y[1] << " " << x[2] << "," << y[2] << " " << x[3] << ","
                                       << y[3] << " " << x[4] << "," << y[4];
    }
}

// Faces a few rows high, the most of a dense model, are filled straight
// from their corners: flat, one to five rows high, at the buffer's edges
// and just beyond them.
TEST(RasteriserTest, SmallFacesFillWhatDivisionFilled) {
    std::mt19937 random(5);
    Virtual frame{}, expected{};
    for (int i = 0; i < kScenes * 20; ++i) {
        // A height of 0 puts all four corners on one row, the case in which the reference draws
        // nothing; the renderer's short path has to leave the frame empty as well.
        const int32_t height = int32_t(random() % 6), width = 1 + int32_t(random() % 12);
        // left runs from -8 to 327 and top from -8 to 207, so the small faces cross all four
        // borders of the 320 by 200 buffer.
        const int32_t left = int32_t(random() % 336) - 8, top = int32_t(random() % 216) - 8;
        int32_t x[5], y[5];
        for (int c = 1; c <= 4; ++c) {
            x[c] = left + int32_t(random() % uint32_t(width));
            y[c] = top + int32_t(random() % uint32_t(height + 1));
            // Copying both coordinates makes an edge of no length, which the reference passes over
            // as level; the face becomes a triangle or less.
            if (c > 1 && random() % 6 == 0) x[c] = x[c - 1], y[c] = y[c - 1];  // a corner twice
        }
        frame.fill(0);
        expected.fill(0);
        DrawPoly(x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], 9, frame.data());
        reference::DrawPoly(x, y, 9, expected.data());
        ASSERT_TRUE(frame == expected) << x[1] << "," << y[1] << " " << x[2] << "," << y[2] << " " << x[3] << ","
                                       << y[3] << " " << x[4] << "," << y[4];
    }
}

}  // namespace
