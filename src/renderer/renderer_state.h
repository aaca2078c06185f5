// The renderer's context: the scene store, the transformed corners, the
// sort order and the frame state, created once and passed by reference.
#pragma once

#include "platform/int_index.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "renderer/real.h"

namespace renderer {

// Every face the editor can hold fits: its counts are 16 bits.
constexpr int16_t maxpolys = 32767;
constexpr int16_t maxSets = 1;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;


struct RoundPoint {
    int16_t x = 0, y = 0, z = 0;
};

struct Point {
    Real x = 0, y = 0, z = 0;
};

// A rotated corner on the screen, held in 32 bits (see Project).
struct ScreenPoint {
    int32_t x = 0, y = 0;
};
// No projection gives this column (see Project).
constexpr int32_t kBehindEye = std::numeric_limits<int32_t>::min();

using FaceCorners = platform::IntArray<RoundPoint, 5>;  // corners 1..4
using TranslatedFace = platform::IntArray<Point, 5>;    // corners 1..4

// The rotated corners of the faces, read in place. The corners faces share
// (each inner corner of a turned solid is a corner of four faces) are one
// point, turned once: Rotated holds the points, CornerPoint the number of
// each face corner's point, so that Translated[f][c] is corner c of face f
// without a copy per face. Until the set's points are first found, every
// face corner is a point of its own.
class TranslatedSet {
public:
    TranslatedSet();
    template <class P>
    class Face {
    public:
        Face(const int32_t* corner, P* points) : corner_(corner), points_(points) {}
        P& operator[](int c) const { return points_[corner_[c]]; }

    private:
        const int32_t* corner_;
        P* points_;
    };
    Face<Point> operator[](int f) { return {CornerPoint[f].data(), Rotated.data()}; }
    Face<const Point> operator[](int f) const { return {CornerPoint[f].data(), Rotated.data()}; }

    std::vector<Point> Rotated;
    platform::IntVector<platform::IntArray<int32_t, 5>> CornerPoint;  // 1..maxpolys, corners 1..4
};

// One screen buffer, 320 x 200 bytes, row by row.
using Virtual = std::array<uint8_t, kScreenBytes>;

struct Renderer {
    explicit Renderer(platform::Machine& m);
    // Without a machine it draws only into its buffer: the thumbnails.
    Renderer();

    platform::Machine* machine;

    // Scene store: sets 1..maxSets, faces 1..maxpolys.
    platform::IntArray<platform::IntVector<FaceCorners>, maxSets + 1> PolygonSet;
    platform::IntArray<platform::IntVector<int16_t>, maxSets + 1> PolygonColor;
    // Faces per set, slots 1..200, room for as many sets; with maxSets = 1
    // only slot 1 is ever used.
    platform::IntArray<int16_t, 201> NumOfPolys{};
    int16_t SelectedSet = 0;

    // Transform.
    std::array<std::array<Real, 3>, 361> lookup{};  // [degree][1 sine, 2 cosine]
    TranslatedSet Translated;  // faces 1..maxpolys
    int16_t Xoff = 0, Yoff = 0, Zoff = 0;
    // The selected set's distinct points, and the set as it was when they
    // were found, to find them again when it changes. Once the frames run
    // the store is fixed (StoreFixed) and is not compared again.
    platform::IntVector<FaceCorners> IndexedSet;
    std::vector<RoundPoint> Distinct;
    bool StoreFixed = false;
    // The points found so far while finding them, by hash: a point's key
    // plus one (0 marks a free slot) and its number among Distinct. Kept
    // here so that finding them allocates nothing per corner.
    std::vector<uint64_t> SlotKey;
    std::vector<int32_t> SlotPoint;
    // Where each point falls on the screen; kBehindEye for a point not
    // before the eye.
    std::vector<ScreenPoint> OnScreen;

    // Depth sort and shading.
    platform::IntVector<int16_t> Sequence;  // 1..maxpolys
    int16_t Brightness = 0;
    Real Sensitivity = 0;
    // Work arrays of SortPolys, kept here so a frame allocates nothing:
    // Midd (middle) holds each face's depth sum as a sort key (equal sums,
    // equal keys); Order the faces being sorted, each with the top half of
    // its key, and its radix sort's second copy; Used the flags of the
    // faces already placed. SortPolys reads the depths, so it also finds
    // each face's Shade for DrawPoints.
    platform::IntVector<uint64_t> Midd;  // 1..maxpolys
    std::vector<uint64_t> Order, OrderSpare;
    platform::IntVector<uint8_t> Used;   // 1..maxpolys
    platform::IntVector<uint8_t> Shade;  // 1..maxpolys

    // Display.
    int16_t RotSpeed = 0;
    std::unique_ptr<Virtual> Virscr;  // virtual screen: the off-screen buffer a frame is drawn into
    uint8_t* Vaddr = nullptr;         // its address, by which the drawing routines name it
    uint8_t* VGA = nullptr;
};

// Saturates a wide integer into 16 bits.
inline int16_t Saturate16(long long value) {
    return int16_t(std::clamp<long long>(value, std::numeric_limits<int16_t>::min(),
                                         std::numeric_limits<int16_t>::max()));
}

}  // namespace renderer
