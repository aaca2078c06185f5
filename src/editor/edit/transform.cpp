/*
 * Scales, mirrors and moves the selected faces of a model through pointers to CornerRec members,
 * so one loop serves whichever axes the view names. The three operations share one order of work:
 * list the selection, work out or test the new corners, and write to the model once nothing can be
 * refused any more. ScaleSelection and MirrorSelection build their results in a separate vector;
 * MoveSelection tests the whole selection in a first pass and writes in a second. ModelModified is
 * set last, when something has changed or been added.
 */
#include "editor/edit/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "editor/edit/select.h"

namespace editor {

namespace {

constexpr int kCornerMin = -32768, kCornerMax = 32767;

// Takes 64 bits so that a sum is tested before it is narrowed: 32767 moved by 1 arrives as 32768
// and is refused, where an int16_t would already have wrapped to -32768.
bool InCornerRange(int64_t c) { return c >= kCornerMin && c <= kCornerMax; }

// Twice the selection's centre on one axis (the sum of the box's two
// ends), so that a centre half-way between grid points stays exact.
int64_t TwiceCentre(const Model& model, const std::vector<int>& faces, int16_t CornerRec::*axis) {
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    for (int f : faces)
        for (size_t k = 1; k <= 4; ++k) {
            lo = std::min<int>(lo, model.FaceCorners[f][k].*axis);
            hi = std::max<int>(hi, model.FaceCorners[f][k].*axis);
        }
    // Corners from -3 to 4 give 1, which stands for a centre of 0.5. With no faces, lo and hi
    // still hold their starting extremes, whose sum means nothing, hence the 0.
    return faces.empty() ? 0 : int64_t(lo) + hi;
}

// Corners 1, 4, 3, 2: the same face seen from its other side.
void ReverseWinding(FaceCornerSet& face) { std::swap(face[2], face[4]); }

}  // namespace

TransformResult ScaleSelection(Model& model, ViewAxes axes, const ScaleRatios& ratios, TransformCentre centre) {
    const std::vector<int> faces = SelectedFaceList(model);
    if (faces.empty()) return TransformResult::NeedsSelection;
    const std::pair<int16_t CornerRec::*, Ratio> scaled[3] = {
        {axes.h, ratios.h}, {axes.v, ratios.v}, {axes.depth, ratios.depth}};
    // A mirror on one axis turns a face over and a second one turns it back, so the parity of this
    // count decides about the winding.
    int negative = 0;
    for (const auto& [axis, r] : scaled) {
        if (r.denominator < 1 || r.numerator == 0) return TransformResult::BadRatio;
        negative += r.numerator < 0 ? 1 : 0;
    }
    std::vector<FaceCornerSet> after;
    after.reserve(faces.size());
    for (int f : faces) after.push_back(model.FaceCorners[f]);
    for (const auto& [axis, r] : scaled) {
        // The centre is taken from the model, which still holds the old corners; after may already
        // be scaled on the axes before this one.
        const int64_t twice = centre == TransformCentre::Selection ? TwiceCentre(model, faces, axis) : 0;
        for (FaceCornerSet& face : after)
            for (size_t k = 1; k <= 4; ++k) {
                // (twice / 2) + (c - twice / 2) * n / d over the one
                // denominator 2d; exact in 64 bits, and the quotient is
                // a correctly rounded double where it can fit 16 bits.
                int16_t& c = face[k].*axis;
                // With corners from 10 to 20 and a ratio of 3/2, twice is 30. Corner 20 gives 30 *
                // 2 + (40 - 30) * 3 = 90, and 90 / 4 = 22.5 rounds to 22; corner 10 gives 30 / 4 =
                // 7.5, which rounds to 8.
                int64_t over = twice * r.denominator + (2 * int64_t(c) - twice) * r.numerator;
                double q = std::nearbyint(double(over) / double(2 * int64_t(r.denominator)));
                // The test is made on the double, since converting a value outside the range to
                // int16_t is undefined. Returning here drops after and leaves the model as it was.
                if (q < kCornerMin || q > kCornerMax) return TransformResult::DoesNotFit;
                c = int16_t(q);
            }
    }
    if (negative % 2 == 1)
        for (FaceCornerSet& face : after) ReverseWinding(face);
    // A ratio of 1/1, or one whose results all round back to the old corners, leaves the model
    // unmarked.
    bool changed = false;
    for (size_t i = 0; i < faces.size(); ++i) {
        FaceCornerSet& face = model.FaceCorners[faces[i]];
        for (size_t k = 1; k <= 4; ++k)
            changed = changed || face[k].x != after[i][k].x || face[k].y != after[i][k].y || face[k].z != after[i][k].z;
        face = after[i];
    }
    if (changed) model.ModelModified = 1;
    return TransformResult::Done;
}

TransformResult MirrorSelection(Model& model, ViewAxes axes, MirrorAxis axis, TransformCentre centre) {
    const std::vector<int> faces = SelectedFaceList(model);
    if (faces.empty()) return TransformResult::NeedsSelection;
    if (int(model.FaceLimit) - int(model.FaceCount) < int(faces.size())) return TransformResult::NoRoom;
    int16_t CornerRec::*negated = axis == MirrorAxis::Horizontal ? axes.v : axes.h;
    // Through the centre the reflection stays inside the selection's box;
    // through the origin -32768 has no mirror image.
    const int64_t twice = centre == TransformCentre::Selection ? TwiceCentre(model, faces, negated) : 0;
    std::vector<FaceCornerSet> copies;
    copies.reserve(faces.size());
    for (int f : faces) {
        FaceCornerSet copy = model.FaceCorners[f];
        for (size_t k = 1; k <= 4; ++k) {
            // With corners from -3 to 4, twice is 1: -3 becomes 4 and 4 becomes -3.
            int64_t c = twice - copy[k].*negated;
            if (!InCornerRange(c)) return TransformResult::DoesNotFit;
            copy[k].*negated = int16_t(c);
        }
        ReverseWinding(copy);
        copies.push_back(copy);
    }
    // The sources were listed in faces beforehand, so the selection can be emptied and refilled
    // with the copies. These go after the last face, which keeps the sources' numbers valid while
    // their layers are read.
    model.SelectionCount = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        int f = ++model.FaceCount;
        model.FaceCorners[f] = copies[i];
        model.FaceLayer[f] = model.FaceLayer[faces[i]];
        model.SelectedFaces[++model.SelectionCount] = int16_t(f);
    }
    model.ModelModified = 1;
    return TransformResult::Done;
}

TransformResult MoveSelection(Model& model, int dx, int dy, int dz) {
    const std::vector<int> faces = SelectedFaceList(model);
    if (faces.empty()) return TransformResult::NeedsSelection;
    const std::pair<int16_t CornerRec::*, int> moves[3] = {
        {&CornerRec::x, dx}, {&CornerRec::y, dy}, {&CornerRec::z, dz}};
    for (int f : faces)
        for (size_t k = 1; k <= 4; ++k)
            for (const auto& [axis, d] : moves)
                if (!InCornerRange(int64_t(model.FaceCorners[f][k].*axis) + d)) return TransformResult::DoesNotFit;
    // An offset of nothing succeeds without marking the model, but still needs a selection,
    // because that was checked first.
    if (dx == 0 && dy == 0 && dz == 0) return TransformResult::Done;
    for (int f : faces)
        for (size_t k = 1; k <= 4; ++k)
            for (const auto& [axis, d] : moves) {
                int16_t& c = model.FaceCorners[f][k].*axis;
                c = int16_t(c + d);
            }
    model.ModelModified = 1;
    return TransformResult::Done;
}

}  // namespace editor
