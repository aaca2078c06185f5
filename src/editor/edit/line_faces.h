// Draw Line Faces on the model alone. A line face holds two distinct
// points as its corners P, Q, Q, P: the profile Spin To Solid sweeps into a
// surface and Extrude Selection raises into a wall.
#pragma once

#include <cstdint>

#include "editor/views/view_axes.h"
#include "model/model.h"

namespace editor {

enum class LineFaceResult {
    Done,
    SamePoint,  // the point is the line's end already: no face
    NoRoom,     // one more face would pass FaceLimit
};

// Where a line started at grid point (h, v) of the view begins: at the
// depth of the first corner of a pickable face seen at that point, so a
// line can go on from the model, else at depth 0.
CornerRec LineStart(const Model& model, ViewAxes axes, int16_t h, int16_t v);

// Appends the line face from `end` to grid point (h, v) of the view, at
// end's depth, on the layer; it joins the selection, and (h, v) becomes
// the line's end. A refusal changes nothing.
LineFaceResult AddLineFace(Model& model, ViewAxes axes, int layer, CornerRec& end, int16_t h, int16_t v);

}  // namespace editor
