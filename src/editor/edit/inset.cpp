/*
 * Shrinks every selected rectangle and closes the gap around it with new faces. InsetFaces checks
 * all selected faces for shape, margin and room before its first write, which is what lets it
 * refuse without undoing anything. GridRectangle finds the two in-plane axes of a face, and the
 * later steps reach the coordinates through them, so one piece of code serves all three planes.
 */
#include "editor/edit/inset.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor/edit/select.h"

namespace editor {

namespace {

int16_t CornerRec::*const kAxes[3] = {&CornerRec::x, &CornerRec::y, &CornerRec::z};

// The face's two in-plane axes when it is a rectangle with sides along
// them in a plane x, y or z = constant; false otherwise.
bool GridRectangle(const FaceCornerSet& face, int16_t CornerRec::*& p, int16_t CornerRec::*& q) {
    // The first axis on which all four corners agree decides. For y the in-plane axes are z and x.
    // A face level on two axes has no area and fails the side test below.
    for (int flat = 0; flat < 3; ++flat) {
        auto axis = kAxes[flat];
        bool level = true;
        for (int k = 2; k <= 4; ++k) level = level && face[k].*axis == face[1].*axis;
        if (!level) continue;
        p = kAxes[(flat + 1) % 3];
        q = kAxes[(flat + 2) % 3];
        // Each side changes exactly one in-plane coordinate, the two in
        // turn: a rectangle with sides along p and q, and with area.
        for (int k = 1; k <= 4; ++k) {
            const CornerRec &a = face[k], &b = face[k % 4 + 1], &after = face[(k + 1) % 4 + 1];
            bool alongP = a.*p != b.*p && a.*q == b.*q, alongQ = a.*q != b.*q && a.*p == b.*p;
            bool nextAlongP = b.*p != after.*p && b.*q == after.*q;
            if (!(alongP || alongQ) || alongP == nextAlongP) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

InsetResult InsetFaces(Model& model, int margin) {
    const std::vector<int> faces = SelectedFaceList(model);
    if (faces.empty()) return InsetResult::NeedsSelection;
    struct Plane {
        int16_t CornerRec::*p;
        int16_t CornerRec::*q;
    };
    std::vector<Plane> planes;
    for (int f : faces) {
        Plane plane{};
        if (!GridRectangle(model.FaceCorners[f], plane.p, plane.q)) return InsetResult::NotARectangle;
        planes.push_back(plane);
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        const FaceCornerSet& face = model.FaceCorners[faces[i]];
        int sideP = std::abs(face[1].*planes[i].p - face[3].*planes[i].p);
        int sideQ = std::abs(face[1].*planes[i].q - face[3].*planes[i].q);
        // A shorter side of 10 takes a margin of 4, which leaves 2, but not 5. The doubling is
        // done in 64 bits because margin may be any int.
        if (margin < 1 || 2 * int64_t(margin) >= std::min(sideP, sideQ)) return InsetResult::MarginDoesNotFit;
    }
    if (int64_t(model.FaceLimit) - model.FaceCount < 4 * int64_t(faces.size())) return InsetResult::NoRoom;

    // `faces` is a separate list, so the selection can be emptied and refilled while the loop
    // runs.
    model.SelectionCount = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        const int f = faces[i];
        // A copy, since face f is overwritten before the frame faces take its outer corners.
        const FaceCornerSet outer = model.FaceCorners[f];
        const auto [p, q] = planes[i];
        FaceCornerSet inner = outer;
        for (int k = 1; k <= 4; ++k) {
            // Corner 3 is opposite 1, and 4 opposite 2. Each corner moves toward its opposite: 0
            // and 10 with margin 2 become 2 and 8.
            const CornerRec& opposite = outer[(k + 1) % 4 + 1];
            inner[k].*p = int16_t(inner[k].*p + (opposite.*p > outer[k].*p ? margin : -margin));
            inner[k].*q = int16_t(inner[k].*q + (opposite.*q > outer[k].*q ? margin : -margin));
        }
        model.FaceCorners[f] = inner;
        model.SelectedFaces[++model.SelectionCount] = int16_t(f);
        for (int k = 1; k <= 4; ++k) {
            const int next = k % 4 + 1;
            const int t = ++model.FaceCount;
            model.FaceLayer[t] = model.FaceLayer[f];
            FaceCornerSet& frame = model.FaceCorners[t];
            frame[1] = outer[k];
            frame[2] = outer[next];
            frame[3] = inner[next];
            frame[4] = inner[k];
        }
    }
    model.ModelModified = 1;
    return InsetResult::Done;
}

}  // namespace editor
