// Scale, Mirror and Move Selection on the model alone: the dialogs' values
// come in as plain numbers, and a refusal changes nothing.
#pragma once

#include "editor/views/view_axes.h"
#include "model/model.h"

namespace editor {

enum class TransformResult {
    Done,
    NeedsSelection,
    BadRatio,    // a denominator below 1 or a numerator of 0
    DoesNotFit,  // a corner would leave the 16-bit range
    NoRoom,      // the new faces would pass FaceLimit
};

enum class TransformCentre { Selection, Origin };

// numerator / denominator, whole numbers.
struct Ratio {
    int numerator = 1, denominator = 1;
};

struct ScaleRatios {
    Ratio h, v, depth;  // across, down and along the view
};

// The selection's centre on each axis is the middle of the box around the
// selected faces' corners: exact, so it may lie half-way between grid
// points; the origin is 0.
//
// Each selected corner is moved to centre + (corner - centre) * ratio on
// each of the view's axes, rounded to the grid, halves to even. A negative
// numerator mirrors on its axis: when an odd number of the three are
// negative the faces' windings are reversed, so that they still face the
// way they did. A numerator of 0 would flatten the faces and is refused.
TransformResult ScaleSelection(Model& model, ViewAxes axes, const ScaleRatios& ratios, TransformCentre centre);

enum class MirrorAxis {
    Horizontal,  // across the view's horizontal axis: top to bottom, V negated
    Vertical,    // across its vertical axis: left to right, H negated
};

// Adds a copy of each selected face reflected across the axis through the
// selection's centre or the origin, on its source's layer, with its
// winding reversed so that it faces outward as its source does. The copies
// become the selection, in the order of their sources.
TransformResult MirrorSelection(Model& model, ViewAxes axes, MirrorAxis axis, TransformCentre centre);

// Moves the selected faces by (dx, dy, dz) in model coordinates. This is the
// typed offset; the drag of picking.h moves by the pointer.
TransformResult MoveSelection(Model& model, int dx, int dy, int dz);

}  // namespace editor
