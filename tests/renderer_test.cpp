/*
 * Checks the renderer from single calculations up to whole program runs. Faces loaded into
 * PolygonSet are turned by RotatePoints into Translated, SortPolys writes their order to Sequence,
 * and DrawPoints projects, shades and fills them in the buffer at Vaddr. The tests keep to that
 * order because each step reads what the one before left in the Renderer. Sets, faces and corners
 * count from 1, so slot 0 is skipped throughout. Later fixtures add the file loader, the program's
 * exit codes and frames, and the key loop, all on a headless machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/headless/headless_machine.h"
#include "renderer/depth_sort.h"
#include "renderer/display.h"
#include "renderer/raster.h"
#include "renderer/scene.h"
#include "renderer/transform.h"
#include "renderer/zeptfx.h"
#include "golden.h"
#include "temp_folder.h"

namespace {

using namespace renderer;

// Gives each test a Renderer that draws into an ordinary array in place of the machine's screen.
// The array starts zeroed, so any nonzero byte was drawn by the test.
struct RendererTest : ::testing::Test {
    platform::HeadlessMachine machine;
    std::unique_ptr<Renderer> r = std::make_unique<Renderer>(machine);
    Virtual buffer{};

    void SetUp() override {
        SetUpPoints(*r);
        SelectSet(*r, 1);
        // Offsets 160 and 100 put the origin at the middle of the 320 by 200 picture. Zoff is
        // added to a point's z to give d, so at -45 the eye sits at z = 45 and larger z is nearer.
        r->Xoff = 160;
        r->Yoff = 100;
        r->Zoff = -45;
        r->Brightness = 20;
        r->Sensitivity = 1.0;
        r->Vaddr = buffer.data();
    }
    // Appends a face to set 1. The count goes up first because faces are numbered from 1;
    // corners[0] lands in slot 1. Nothing checks the count against maxpolys.
    void AddFace(std::array<RoundPoint, 4> corners) {
        int16_t f = ++r->NumOfPolys[1];
        for (int c = 1; c <= 4; ++c) r->PolygonSet[1][f][c] = corners[c - 1];
    }
    // Counts nonzero bytes, so a face drawn in colour 0 would not show up here.
    int Lit() const { return int(std::count_if(buffer.begin(), buffer.end(), [](uint8_t b) { return b != 0; })); }
    uint8_t Px(int x, int y) const { return buffer[y * kScreenWidth + x]; }
};

// A coordinate becomes value * 256 / d plus its offset. As d is negative in front of the eye,
// positive x goes left and positive y goes up: y = 10 gives 10 * 256 / -45 + 100 = 43.1, row 43.
TEST_F(RendererTest, ProjectionOfTheStartOffsets) {
    struct Case {
        Real x, y, z;
        int sx, sy;
    } cases[] = {
        {0, 0, 0, 160, 100},
        {10, 0, 0, 103, 100},   // 10 * 256 / -45 + 160 = 103.11
        {0, 10, 0, 160, 43},
        {-10, -10, 20, 262, 202},  // d = -25: 102.4 + 160, 102.4 + 100
        {45, 0, 0, -96, 100},   // exactly -96: 45 * 256 / -45 + 160
    };
    for (const Case& c : cases) {
        Point p{c.x, c.y, c.z};
        ScreenPoint s = Project(*r, p, Depth(*r, p));
        EXPECT_EQ(s.x, c.sx) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(s.y, c.sy) << c.x << "," << c.y << "," << c.z;
    }
}

TEST_F(RendererTest, ProjectionRoundsHalvesToEven) {
    // With d at -256 the scale is exactly -1, so the halves arrive without any rounding error that
    // could tip the result.
    r->Zoff = -256;
    // x * 256 / -256 = -x: 0.5 -> 160 - 0.5 = 159.5 -> 160; 1.5 -> 158.5 -> 158
    Point a{0.5, 0, 0}, b{1.5, 0, 0};
    EXPECT_EQ(Project(*r, a, Depth(*r, a)).x, 160);
    EXPECT_EQ(Project(*r, b, Depth(*r, b)).x, 158);
}

// Here d is about -0.0000001, so x comes to roughly -7.7e13, far outside 32 bits. Project must
// clamp before it converts to an integer; the signs of the two limits show that the direction
// survives.
TEST_F(RendererTest, ProjectionOfACornerNextToTheEyeStaysBounded) {
    Point p{30000, -30000, 44.9999999};
    ScreenPoint s = Project(*r, p, Depth(*r, p));
    EXPECT_EQ(s.x, -kScreenLimit);
    EXPECT_EQ(s.y, kScreenLimit);
}

TEST_F(RendererTest, RotationAxesAndOrder) {
    // Corners 2 and 3 lie on the x axis so that a quarter turn moves them onto another axis.
    // Corner 1 has three different values, which exposes swapped axes or a wrong order of turns.
    AddFace({RoundPoint{1, 2, 3}, {10, 0, 0}, {10, 0, 0}, {7, -8, 9}});
    auto expectAt = [&](int c, Real x, Real y, Real z) {
        const Point& p = r->Translated[1][c];
        EXPECT_NEAR(p.x, x, 1e-9) << "corner " << c;
        EXPECT_NEAR(p.y, y, 1e-9) << "corner " << c;
        EXPECT_NEAR(p.z, z, 1e-9) << "corner " << c;
    };
    // The arguments are degrees about x, z and y, in that order. Each call starts again from the
    // stored corners and not from the last result: corner 3 would otherwise have been moved to the
    // y axis by the turn before and would stay there.
    RotatePoints(*r, 0, 0, 0);
    expectAt(1, 1, 2, 3);
    expectAt(4, 7, -8, 9);
    EXPECT_EQ(r->Translated[1][4].y, -8.0);  // exactly: cos 0 = 1, sin 0 = 0
    RotatePoints(*r, 90, 0, 0);  // about x: y -> z
    expectAt(1, 1, -3, 2);
    RotatePoints(*r, 0, 90, 0);  // about z: x -> y
    expectAt(2, 0, 10, 0);
    RotatePoints(*r, 0, 0, 90);  // about y: x -> -z
    expectAt(3, 0, 0, -10);
    // Corner 1 goes from (1, 2, 3) to (1, -3, 2) about x, to (3, 1, 2) about z and to (2, 1, -3)
    // about y.
    RotatePoints(*r, 90, 90, 90);  // x axis, then z, then y
    expectAt(1, 2, 1, -3);
}

// For numbers from 1 up to 2 the last of 40 bits is worth 2^-39. An excess of 2^-45 is under half
// of that and is dropped, while 3 * 2^-41 is three quarters of it and rounds up to a full 2^-39.
TEST(StoreRealTest, KeepsFortyBitsOfMantissa) {
    const Extended one = 1;
    EXPECT_EQ(StoreReal(one + std::ldexp(1.0, -39)), 1 + std::ldexp(1.0, -39));
    EXPECT_EQ(StoreReal(one + std::ldexp(1.0, -45)), 1.0);
    EXPECT_EQ(StoreReal(one + 3 * std::ldexp(1.0, -41)), 1 + std::ldexp(1.0, -39));
    EXPECT_EQ(StoreReal(one + std::ldexp(1.0, -60)), 1.0);
    EXPECT_EQ(StoreReal(-12345.0), -12345.0);
    EXPECT_EQ(StoreReal(0.0), 0.0);
}

// The plain selection sort whose order, ties included, SortPolys must give.
std::vector<int16_t> SelectionSort(const std::vector<Real>& midd) {
    // Slot 0 of midd is a filler, so the number of faces is one less than its size.
    const int n = int(midd.size()) - 1;
    std::vector<uint8_t> used(size_t(n) + 1, 0);
    std::vector<int16_t> sequence(size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        int cand = 0;
        Real value = 0;
        // This pass ends on the highest-numbered unused face, which becomes the starting
        // candidate.
        for (int f = 1; f <= n; ++f)
            if (!used[f]) cand = f, value = midd[f];
        // Strictly greater matters for ties. If the starting candidate already has the largest sum
        // it stays; otherwise the lowest-numbered face with that sum wins. Sums 4, 4, 4 give the
        // order 3, 2, 1, but 5, 5, 1 give 1, 2, 3.
        for (int f = 1; f <= n; ++f)
            if (midd[f] > value && !used[f]) cand = f, value = midd[f];
        used[cand] = 1;
        sequence[k] = int16_t(cand);
    }
    return sequence;
}

TEST_F(RendererTest, SortMatchesTheSelectionSortWithManyTies) {
    // The fixed seed makes a failing trial come out the same on the next run.
    std::mt19937 random(1234);
    for (int trial = 0; trial < 300; ++trial) {
        // The first 250 trials have up to 40 faces and the last 50 up to 600, so small and large
        // counts are both sorted.
        const int n = 1 + int(random() % (trial < 250 ? 40 : 600));
        const int distinct = 1 + int(random() % 6);  // few distinct sums: many ties
        r->NumOfPolys[1] = int16_t(n);
        std::vector<Real> midd(size_t(n) + 1, 0);
        for (int f = 1; f <= n; ++f) {
            // Depths are quarters from -0.5 to 0.75. These and their sums are exact in binary, so
            // faces meant to tie really do. They go straight into Translated because stored
            // corners are whole numbers.
            Real z = Real(int(random() % unsigned(distinct)) - 2) * 0.25;
            for (int c = 1; c <= 4; ++c) r->Translated[f][c].z = z;
            midd[f] = 4 * z;
        }
        SortPolys(*r);
        std::vector<int16_t> expected = SelectionSort(midd);
        // Slot 0 is compared too, so SortPolys has to leave Sequence[0] at 0.
        std::vector<int16_t> got(r->Sequence.begin(), r->Sequence.begin() + n + 1);
        ASSERT_EQ(got, expected) << "trial " << trial << " n " << n;
    }
}

// Sums a hair apart (they share their first 32 bits as keys) keep their
// order and their ties, among few faces and among many.
TEST_F(RendererTest, SortTellsApartSumsAHairApart) {
    std::mt19937 random(77);
    // A hair of 2^-25 still fits the 40 bits of a stored real near 1000, whose last bit is worth
    // 2^-30, and the sums near 4000 keep it as well. The different depths therefore stay different
    // after storing.
    const Real hair = std::ldexp(1.0, -25);
    const Real depths[] = {1000, 1000 + hair, 1000 + 2 * hair, 1000 - hair, -1000, -1000 - hair, 0.5, 0.5 + hair / 1024};
    for (int n : {40, 700, 5000}) {
        r->NumOfPolys[1] = int16_t(n);
        std::vector<Real> midd(size_t(n) + 1, 0);
        for (int f = 1; f <= n; ++f) {
            const Real z = depths[random() % std::size(depths)];
            for (int c = 1; c <= 4; ++c) r->Translated[f][c].z = z;
            midd[f] = 4 * z;
        }
        SortPolys(*r);
        std::vector<int16_t> got(r->Sequence.begin(), r->Sequence.begin() + n + 1);
        ASSERT_EQ(got, SelectionSort(midd)) << n;
    }
}

// Pins the tie rule without the help of SelectionSort: with equal sums the search starts at the
// last face and finds nothing greater, so face 2 precedes face 1.
TEST_F(RendererTest, EqualSumsPutFaceTwoFirst) {
    AddFace({RoundPoint{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    AddFace({RoundPoint{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    RotatePoints(*r, 0, 0, 0);
    SortPolys(*r);
    EXPECT_EQ(r->Sequence[1], 2);
    EXPECT_EQ(r->Sequence[2], 1);
}

TEST_F(RendererTest, DrawPolyClipsAndSkips) {
    struct Case {
        const char* what;
        // The corners as x, y pairs, in the order in which DrawPoly takes them.
        std::array<int32_t, 8> c;
        int lit;
    } cases[] = {
        {"four corners on one row", {10, 50, 100, 50, 200, 50, 20, 50}, 0},
        {"left of column 0", {-50, 10, -1, 10, -1, 60, -50, 60}, 0},
        {"right of column 319", {320, 10, 400, 10, 400, 60, 320, 60}, 0},
        {"above row 0", {10, -60, 60, -60, 60, -1, 10, -1}, 0},
        {"below row 199", {10, 200, 60, 200, 60, 260, 10, 260}, 0},
        {"square 0..9", {0, 0, 9, 0, 9, 9, 0, 9}, 100},
        {"cut at the corner of the buffer", {-10, -10, 9, -10, 9, 9, -10, 9}, 100},
        {"cut at the far edges", {310, 190, 330, 190, 330, 210, 310, 210}, 100},
        {"covering far beyond", {-kScreenLimit, -kScreenLimit, kScreenLimit, -kScreenLimit, kScreenLimit,
                                 kScreenLimit, -kScreenLimit, kScreenLimit}, kScreenBytes},
    };
    // Both end rows and end columns belong to a face, so 0..9 fills 10 * 10 = 100 pixels, yet a
    // face without height fills none. The last case uses the largest coordinates Project returns,
    // which the edge arithmetic must bear without overflow.
    for (const Case& t : cases) {
        buffer.fill(0);
        DrawPoly(t.c[0], t.c[1], t.c[2], t.c[3], t.c[4], t.c[5], t.c[6], t.c[7], 7, buffer.data());
        EXPECT_EQ(Lit(), t.lit) << t.what;
    }
}

TEST_F(RendererTest, TriangleFillsLikeATriangle) {
    // Corners 3 and 4 coincide: rows 0..10, row y covers columns 0..10-y.
    DrawPoly(0, 0, 10, 0, 0, 10, 0, 10, 9, buffer.data());
    // Eleven rows that shrink by one pixel each: 11 + 10 + ... + 1 = 66.
    EXPECT_EQ(Lit(), 66);
    for (int y = 0; y <= 10; ++y) {
        EXPECT_EQ(Px(10 - y, y), 9) << "row " << y;
        EXPECT_EQ(Px(11 - y, y), 0) << "row " << y;
    }
}

TEST_F(RendererTest, HlineFillsHalfOpenSpan) {
    // The arguments are the first column, the column after the last, the row and the colour.
    // Columns 3 to 7 of the bottom row are filled, 8 - 3 = 5 pixels.
    Hline(3, 8, 199, 5, buffer.data());
    EXPECT_EQ(Lit(), 5);
    EXPECT_EQ(Px(3, 199), 5);
    EXPECT_EQ(Px(7, 199), 5);
    EXPECT_EQ(Px(8, 199), 0);
}

// With the fixture's Brightness and Sensitivity the colour is the mean z plus 148, rounded with
// halves to even and held within 0..255. So 2.5 gives 150.5 and then 150, -146.5 gives 1.5 and
// then 2, and 107.5 would round to 256 but stops at 255.
TEST_F(RendererTest, ColourFromMeanDepth) {
    struct Case {
        Real m;
        int colour;
    } cases[] = {{0, 148}, {-20, 128}, {-21, 127}, {1.5, 150}, {2.5, 150}, {106.5, 254},
                 {107.5, 255}, {500, 255}, {-148.5, 0}, {-148.4, 0}, {-147.6, 0},
                 {-147.5, 0}, {-146.5, 2}, {-1e6, 0}, {1e6, 255}};
    for (const Case& c : cases) {
        // The four corners share one z, which makes the mean exactly m.
        const TranslatedFace t{Point{}, {0, 0, c.m}, {0, 0, c.m}, {0, 0, c.m}, {0, 0, c.m}};
        EXPECT_EQ(FaceColour(*r, t), c.colour) << c.m;
    }
}

TEST_F(RendererTest, DepthKeysChangeVisibilityNotColour) {
    AddFace({RoundPoint{-5, -5, -10}, {5, -5, -10}, {5, 5, -10}, {-5, 5, -10}});
    RotatePoints(*r, 0, 0, 0);
    SortPolys(*r);
    DrawPoints(*r);
    EXPECT_EQ(Px(160, 100), 138);
    const int nearSize = Lit();
    buffer.fill(0);
    // Zoff enters when the face is drawn, so no new turn or sort is needed. The face shrinks as d
    // goes from -55 to -110, but its colour still comes from its own z: -10 + 148 = 138.
    r->Zoff = -100;
    DrawPoints(*r);
    EXPECT_EQ(Px(160, 100), 138);
    EXPECT_LT(Lit(), nearSize);
    buffer.fill(0);
    r->Zoff = 10;  // d = 0 for every corner: behind the eye
    DrawPoints(*r);
    EXPECT_EQ(Lit(), 0);
}

// Corner 3 has z = 45, which makes d = 0. The face is left out whole, not cut at the eye, although
// its other corners are well in front.
TEST_F(RendererTest, AnyCornerAtTheEyeHidesTheFace) {
    AddFace({RoundPoint{-5, -5, 0}, {5, -5, 0}, {5, 5, 45}, {-5, 5, 0}});
    RotatePoints(*r, 0, 0, 0);
    SortPolys(*r);
    DrawPoints(*r);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(RendererTest, FarFacesAreDrawnFirst) {
    // The near face is added first, so drawing in order of number would cover it with the far one.
    // Its half height is 5 * 256 / 40 = 32 rows, which ends at row 68; row 30 therefore shows the
    // far face.
    AddFace({RoundPoint{-5, -5, 5}, {5, -5, 5}, {5, 5, 5}, {-5, 5, 5}});        // near, small
    AddFace({RoundPoint{-50, -50, -20}, {50, -50, -20}, {50, 50, -20}, {-50, 50, -20}});  // far, large
    RotatePoints(*r, 0, 0, 0);
    SortPolys(*r);
    DrawPoints(*r);
    EXPECT_EQ(Px(160, 100), 153);  // the near face on top
    EXPECT_EQ(Px(160, 30), 128);
}

// Loader: files in a temporary current folder.
struct LoaderTest : RendererTest {
    zept_test::TempFolder folder;
    std::string report;
    // Writes the content under the given name but asks the loader for the lower-case one, so a
    // test can vary the case of the file on disk. The stream is a temporary and closes at the end
    // of its statement, before LoadFile reads. Returns 0 or the loader's error number.
    int Load(const std::string& content, const std::string& name = "zeptview.tmp") {
        std::ofstream(name, std::ios::binary) << content;
        return LoadFile(*r, "zeptview.tmp", 1, report);
    }
    RoundPoint Corner(int f, int c) const { return r->PolygonSet[1][f][c]; }
};

// One face as text: its layer, then twelve consecutive numbers, x, y and z for each corner.
// Face(1, 1) puts 1, 2, 3 in corner 1, and the loader stores that y as -2.
std::string Face(int layer, int base) {
    std::string s = std::to_string(layer) + "\r\n";
    for (int i = 0; i < 12; ++i) s += " " + std::to_string(base + i) + " \r\n";
    return s;
}

TEST_F(LoaderTest, CountsAndTheFirstLine) {
    struct Case {
        const char* what;
        std::string content;
        int count;
    } cases[] = {
        {"empty count", " 0 \r\n", 0},
        {"negative count", "-3\r\n" + Face(1, 1), -3},
        {"rest of the first line skipped", "3 faces 99 99\n" + Face(1, 1) + Face(2, 20) + Face(3, 40), 3},
        {"empty file", "", 0},
        {"Ctrl-Z after the last number", " 1 \r\n" + Face(1, 1) + "\x1A", 1},
    };
    for (const Case& c : cases) {
        r->NumOfPolys[1] = 0;
        ASSERT_EQ(Load(c.content), 0) << c.what << ": " << report;
        EXPECT_EQ(r->NumOfPolys[1], c.count) << c.what;
    }
    // The last case's face is still in the store.
    EXPECT_EQ(Corner(1, 1).x, 1);
    EXPECT_EQ(Corner(1, 4).z, 12);
}

// The loader keeps a negative count as it is, so turning, sorting and drawing must each take a
// count below 1 as no faces.
TEST_F(LoaderTest, ANegativeCountTurnsAndDrawsNoFace) {
    ASSERT_EQ(Load("-9\r\n" + Face(1, 1)), 0) << report;
    RotatePoints(*r, 30, 30, 30);
    SortPolys(*r);
    DrawPoints(*r);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(LoaderTest, CornersLayersAndNegatedY) {
    // Numbers may be parted by spaces, tabs or line ends, and the last may end with the file. In
    // the first face, 1 5 2 is corner 1, six zeros fill corners 2 and 3, and 0 -32768 0 is corner
    // 4.
    ASSERT_EQ(Load(" 2 \r\n 99 \r\n 1 \r\n 5 \r\n 2 \r\n 0 0 0 0 0 0 0 -32768 0\r\n-7\r\n"
                   "4\t-5\t6 7 32767 9 1 2 3 4 5 6"),
              0)
        << report;
    EXPECT_EQ(r->PolygonColor[1][1], 99);  // layers load unchecked
    EXPECT_EQ(Corner(1, 1).x, 1);
    EXPECT_EQ(Corner(1, 1).y, -5);
    EXPECT_EQ(Corner(1, 1).z, 2);
    EXPECT_EQ(Corner(1, 2).y, 0);
    EXPECT_EQ(Corner(1, 4).y, 32767);  // -32768 has no 16-bit negation
    EXPECT_EQ(r->PolygonColor[1][2], -7);
    EXPECT_EQ(Corner(2, 1).y, 5);
    EXPECT_EQ(Corner(2, 2).y, -32767);
}

TEST_F(LoaderTest, MissingNumbersReadAsZero) {
    // Old values are planted in two faces that the load must overwrite and in the last slot, which
    // it must not touch.
    for (int f : {1, 2, int(maxpolys)}) {
        r->PolygonSet[1][f][4] = RoundPoint{9, 9, 9};
        r->PolygonColor[1][f] = 9;
    }
    // The numbers stop after corner 2 of face 1. The remaining corners and the whole of face 2,
    // its layer included, must become 0 and not keep the planted 9s.
    ASSERT_EQ(Load("2\n1 1 2 3 4 5 6\x1A 7 8 9"), 0) << report;
    EXPECT_EQ(r->NumOfPolys[1], 2);
    EXPECT_EQ(Corner(1, 2).y, -5);
    EXPECT_EQ(Corner(1, 2).z, 6);
    EXPECT_EQ(Corner(1, 3).x, 0);  // Ctrl-Z ends the file
    EXPECT_EQ(Corner(2, 4).x, 0);
    EXPECT_EQ(Corner(2, 4).y, 0);
    EXPECT_EQ(r->PolygonColor[1][2], 0);
    EXPECT_EQ(r->PolygonColor[1][maxpolys], 9) << "a face beyond the count was touched";

    // A count far beyond the file's faces.
    ASSERT_EQ(Load("32767\r\n5 1 2 3"), 0) << report;
    // The count is cut to maxpolys, the last slot there is, and the faces without numbers are
    // zeroed up to and including that slot.
    EXPECT_EQ(r->NumOfPolys[1], maxpolys);
    EXPECT_EQ(r->PolygonColor[1][1], 5);
    EXPECT_EQ(Corner(1, 1).z, 3);
    EXPECT_EQ(Corner(maxpolys, 4).x, 0);
    EXPECT_EQ(r->PolygonColor[1][maxpolys], 0);
}

TEST_F(LoaderTest, ANumberAcrossTheReadBufferReadsWhole) {
    // The reader takes the file 16 KB at a time: "12345" starts 2 bytes
    // before that boundary.
    std::string content = "1\r\n3 ";
    // The text so far is 5 characters, so 16377 spaces bring the number to offset 16382. A reader
    // that lost its place at the boundary would see 12 and 345.
    content += std::string(16384 - 2 - content.size(), ' ') + "12345 2 3 4 5 6 7 8 9 10 11 12";
    ASSERT_EQ(Load(content), 0) << report;
    EXPECT_EQ(r->PolygonColor[1][1], 3);
    EXPECT_EQ(Corner(1, 1).x, 12345);
    EXPECT_EQ(Corner(1, 4).z, 12);
}

TEST_F(LoaderTest, BadNumbersEndWith106AndLeaveTheStore) {
    // A good face is loaded first. Each bad file below must leave its corner at 10 and not at the
    // 1 read before the error, so nothing may be stored until the whole file has been read.
    ASSERT_EQ(Load("1\n" + Face(3, 10)), 0);
    // The limits are those of 16 bits: 32768 and -32769 lie one step outside. Fractions, a sign
    // without digits and letters fail as well.
    const char* bad[] = {"1\n3 1 2 x3", "1\n3 1 2 32768", "1\n3 1 2 -32769", "1\n3 1 2 1.5", "1\n3 + 2",
                         "abc\n", "1\n3 1 2 \x01\xFF"};
    for (const char* content : bad) {
        EXPECT_EQ(Load(content), kBadNumber) << content;
        EXPECT_NE(report.find("106"), std::string::npos) << report;
        EXPECT_EQ(report.find('\xFF'), std::string::npos) << "raw bytes of the file echoed";
        EXPECT_EQ(r->NumOfPolys[1], 1);
        EXPECT_EQ(Corner(1, 1).x, 10);
    }
    Load("1\n3 1 2 x3");
    EXPECT_NE(report.find("\"x3\""), std::string::npos) << report;
}

TEST_F(LoaderTest, FileNameAndOpenFailures) {
    EXPECT_EQ(LoadFile(*r, "zeptview.tmp", 1, report), kFileNotFound);
    EXPECT_NE(report.find("error 2"), std::string::npos) << report;

    // A folder can be found under the name but not read as a file, and the system's own error
    // number is handed on.
    std::filesystem::create_directory("zeptview.tmp");
    EXPECT_EQ(LoadFile(*r, "zeptview.tmp", 1, report), EISDIR) << report;
    // Removed so that the upper-case file is the one name left to find.
    std::filesystem::remove("zeptview.tmp");

    EXPECT_EQ(Load("1\n" + Face(0, 1), "ZEPTVIEW.TMP"), 0) << report;  // as the editor names it
    EXPECT_EQ(r->NumOfPolys[1], 1);
}

// Whole program runs on the headless machine.
struct FrameRecorder : platform::HeadlessMachine {
    std::vector<std::vector<uint8_t>> frames;
    void Tick() override {
        // Copies the picture as it stands when the program waits for a tick, before the base class
        // acts on that tick. Text mode is left out, so an empty list means that no tick passed in
        // graphics mode.
        if (Mode() == platform::VideoMode::Mcga320x200x256) frames.emplace_back(Frame(), Frame() + kScreenBytes);
        HeadlessMachine::Tick();
    }
};

struct ProgramTest : ::testing::Test {
    zept_test::TempFolder folder;
    FrameRecorder machine;
    void WriteHandOff(const std::string& content) { std::ofstream("ZEPTVIEW.TMP", std::ios::binary) << content; }
};

TEST_F(ProgramTest, ExitCodesBeforeTheScreenChanges) {
    EXPECT_EQ(RunRenderer(machine), kFileNotFound);
    WriteHandOff("1\n0 1 2 zz");
    EXPECT_EQ(RunRenderer(machine), kBadNumber);
    // A valid model without faces gets the run as far as its frame buffer, for which 1000 bytes
    // are too few.
    WriteHandOff("0\n");
    machine.SetFreeMemory(1000);
    EXPECT_EQ(RunRenderer(machine), kNoFrameBuffer);
    // The machine is shared by the three runs, so its text gathers one line from each.
    ASSERT_EQ(machine.TextLines().size(), 3u);
    EXPECT_NE(machine.TextLines()[0].find("error 2"), std::string::npos);
    EXPECT_NE(machine.TextLines()[1].find("error 106"), std::string::npos);
    EXPECT_NE(machine.TextLines()[1].find("zz"), std::string::npos);
    EXPECT_NE(machine.TextLines()[2].find("error 203"), std::string::npos);
    EXPECT_TRUE(machine.frames.empty());
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);
}

TEST_F(ProgramTest, EscapeEndsAfterOneFrameDrawnAtAngleOne) {
    WriteHandOff("1\n0 -20 -20 -10 20 -20 -10 20 20 -10 -20 20 -10\n");
    // Escape is already waiting when the loop starts, yet one frame is drawn before it is obeyed.
    machine.Play(platform::InputScript().Key(27));
    EXPECT_EQ(RunRenderer(machine), 0);
    ASSERT_EQ(machine.frames.size(), 1u);
    EXPECT_EQ(machine.Mode(), platform::VideoMode::Text80x25);

    // The same face drawn by hand at angle 1.
    platform::HeadlessMachine other;
    auto r = std::make_unique<Renderer>(other);
    Virtual expected{};
    r->Vaddr = expected.data();
    // These have to match the values RunRenderer starts with, or the frames differ.
    r->Xoff = 160, r->Yoff = 100, r->Zoff = -45, r->Brightness = 20, r->Sensitivity = 1.0;
    std::string report;
    ASSERT_EQ(LoadFile(*r, "zeptview.tmp", 1, report), 0);
    SetUpPoints(*r);
    SelectSet(*r, 1);
    RotatePoints(*r, 1, 1, 1);
    SortPolys(*r);
    DrawPoints(*r);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), machine.frames[0].begin()));
    // The centre of the face is at z = -10 and hardly moves in a turn of 1 degree, so the colour
    // is again -10 + 148 = 138.
    EXPECT_EQ(machine.frames[0][100 * 320 + 160], 138);
}

TEST_F(ProgramTest, GreyPaletteRepeatsEverySixtyFourEntries) {
    WriteHandOff("0\n");
    struct PaletteRecorder : FrameRecorder {
        std::array<platform::Rgb6, 256> palette{};
        // The palette is read on each tick, before the frame is recorded, so it holds what the
        // program had set while its picture was showing.
        void Tick() override {
            for (int i = 0; i < 256; ++i) palette[i] = Palette(i);
            FrameRecorder::Tick();
        }
    } m;
    m.Play(platform::InputScript().Key(27));
    ASSERT_EQ(RunRenderer(m), 0);
    // Levels run from 0 to 63 and then start again: colour 127 is the brightest grey, 128 is
    // black, and 148 has level 20.
    for (int i : {0, 1, 63, 64, 127, 128, 148, 200, 255}) {
        EXPECT_EQ(m.palette[i].r, i % 64) << i;
        EXPECT_EQ(m.palette[i].g, i % 64) << i;
        EXPECT_EQ(m.palette[i].b, i % 64) << i;
    }
    EXPECT_TRUE(std::all_of(m.frames[0].begin(), m.frames[0].end(), [](uint8_t b) { return b == 0; }));
}

// The key loop on its own: the offsets are left as the keys set them.
struct KeyLoopTest : ::testing::Test {
    platform::HeadlessMachine machine;
    std::unique_ptr<Renderer> r = std::make_unique<Renderer>(machine);
    void SetUp() override {
        // The loop draws into this buffer, so the test stops here if it could not be had. The
        // offsets are not set because MoveAround starts from 160, 100, -45 on its own, which also
        // lets the cases below follow one another.
        ASSERT_TRUE(SetUpVirtual(*r));
        SetMCGA(*r);
        r->RotSpeed = 1;
        SetUpPoints(*r);
        SelectSet(*r, 1);
    }
};

// One press moves an offset by 5, so "aa.s" gives -45 + 10 = -35, 160 + 5 and 100 - 5. Keys
// without a meaning change nothing but still use up a frame. Del arrives as two bytes, and the
// second is taken for the letter S.
TEST_F(KeyLoopTest, KeyTable) {
    struct Case {
        std::string keys;
        int xoff, yoff, zoff;
    } cases[] = {
        {"a", 160, 100, -40},  {"A", 160, 100, -40}, {"z", 160, 100, -50}, {"Z", 160, 100, -50},
        {",", 155, 100, -45},  {".", 165, 100, -45}, {"s", 160, 95, -45},  {"x", 160, 105, -45},
        {"q1 ", 160, 100, -45}, {std::string("\0\x53", 2), 160, 95, -45},  // Del: 0, then the scan code of S
        {"aa.s", 165, 95, -35},
    };
    for (const Case& c : cases) {
        const int64_t start = machine.Ticks();
        machine.Play(platform::InputScript().Keys(c.keys).Key(27));
        MoveAround(*r);
        EXPECT_EQ(r->Xoff, c.xoff) << c.keys;
        EXPECT_EQ(r->Yoff, c.yoff) << c.keys;
        EXPECT_EQ(r->Zoff, c.zoff) << c.keys;
        // The extra tick is the frame that takes Escape.
        EXPECT_EQ(machine.Ticks() - start, int64_t(c.keys.size()) + 1) << "one key per frame";
    }
}

TEST_F(KeyLoopTest, OffsetsSaturate) {
    platform::InputScript script;
    // Each offset gets 7000 * 5 = 35000 added, more than 16 bits hold. It must stop at 32767, not
    // wrap round to a negative number.
    for (int i = 0; i < 7000; ++i) script.Key('A').Key('.').Key('X');
    // The 21000 presses and Escape need 21001 frames.
    machine.SetGraceTicks(30000);  // one key per frame
    machine.Play(script.Key(27));
    MoveAround(*r);
    EXPECT_EQ(r->Zoff, 32767);
    EXPECT_EQ(r->Xoff, 32767);
    EXPECT_EQ(r->Yoff, 32767);
}

TEST_F(KeyLoopTest, ClosingTheWindowCountsAsEscape) {
    machine.Play(platform::InputScript().Wait(3).CloseWindow());
    MoveAround(*r);
    // Three ticks of waiting and the one on which the closing is noticed.
    EXPECT_EQ(machine.Ticks(), 4);
}

TEST_F(KeyLoopTest, ATurnedSolidShadedBackToFront) {
    // A goblet's profile (radius, height) swept round the y axis in steps
    // of 15 degrees, as spin to solid makes it: faces hide one another.
    constexpr int kProfile[][2] = {{0, -14}, {7, -14}, {6, -13}, {2, -12}, {1, -7}, {1, 1}, {4, 3}, {7, 7}, {8, 14}};
    int16_t f = 0;
    // Eight bands of 24 faces make 192. The profile starts on the axis, so two corners of each
    // face in the first band coincide and it is a triangle.
    for (int k = 0; k + 1 < int(std::size(kProfile)); ++k) {
        for (int u = 0; u < 360; u += 15) {
            auto corner = [&](int i, int degrees) {
                const double a = degrees * std::numbers::pi / 180;
                // Neighbouring faces work out their shared corners by the same formula and
                // rounding, so they meet without gaps. At 360 degrees the rounding also gives the
                // same whole numbers as at 0.
                return RoundPoint{int16_t(std::lround(kProfile[i][0] * std::cos(a))), int16_t(kProfile[i][1]),
                                  int16_t(std::lround(kProfile[i][0] * std::sin(a)))};
            };
            r->PolygonSet[1][++f] = {RoundPoint{}, corner(k, u), corner(k + 1, u), corner(k + 1, u + 15),
                                             corner(k, u + 15)};
        }
    }
    r->NumOfPolys[1] = f;
    // The fixture sets up neither palette nor shading, so both are given here. Each colour gets
    // its own number as its grey level.
    for (int i = 0; i <= 255; ++i) Pal(*r, uint8_t(i), uint8_t(i), uint8_t(i), uint8_t(i));
    r->Brightness = 20;
    r->Sensitivity = 1.0;
    // The solid turns one degree a frame, so 29 frames of waiting and the one that takes Escape
    // end at 30.
    machine.Play(platform::InputScript().Wait(29).Key(27));
    MoveAround(*r);  // the last frame shown is turned by 30 degrees
    EXPECT_TRUE(ScreenMatchesGolden(machine, "renderer_goblet"));
}

}  // namespace
