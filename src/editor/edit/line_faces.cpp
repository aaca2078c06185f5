/*
 * Adds two-point faces to the model one at a time: LineStart gives the first end, and each
 * AddLineFace moves that end on to the point just reached.
 */
#include "editor/edit/line_faces.h"

#include "editor/model/model_data.h"

namespace editor {

CornerRec LineStart(const Model& model, ViewAxes axes, int16_t h, int16_t v) {
    CornerRec start{};
    start.*axes.h = h;
    start.*axes.v = v;
    for (int f = 1; f <= model.FaceCount; ++f) {
        if (!FaceShown(model, f)) continue;
        for (int k = 1; k <= 4; ++k) {
            const CornerRec& c = model.FaceCorners[f][k];
            if (c.*axes.h != h || c.*axes.v != v) continue;
            // Where several shown faces meet at the point, the lowest-numbered one gives the
            // depth.
            start.*axes.depth = c.*axes.depth;
            return start;
        }
    }
    return start;
}

LineFaceResult AddLineFace(Model& model, ViewAxes axes, int layer, CornerRec& end, int16_t h, int16_t v) {
    // Comparing h and v is enough, since the new point takes its depth from `end`.
    if (end.*axes.h == h && end.*axes.v == v) return LineFaceResult::SamePoint;
    if (model.FaceCount >= model.FaceLimit) return LineFaceResult::NoRoom;
    CornerRec to{};
    to.*axes.h = h;
    to.*axes.v = v;
    to.*axes.depth = end.*axes.depth;
    // Taken before `end` is overwritten below.
    const CornerRec from{end.x, end.y, end.z, 0};
    int f = ++model.FaceCount;
    model.FaceLayer[f] = int16_t(layer);
    model.FaceCorners[f][1] = from;
    model.FaceCorners[f][2] = to;
    model.FaceCorners[f][3] = to;
    model.FaceCorners[f][4] = from;
    if (model.SelectionCount < model.FaceLimit) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
    model.SetModified(true);
    end = to;
    return LineFaceResult::Done;
}

}  // namespace editor
