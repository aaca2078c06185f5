// Add Box: a closed box of six faces between two opposite corners.
#pragma once

#include "editor/views/view_axes.h"
#include "model/model.h"

namespace editor {

// Two opposite corners, in either order.
struct BoxCorners {
    int x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
};

enum class AddBoxResult {
    Done,
    Flat,        // no extent along an axis: not a closed box
    DoesNotFit,  // a corner outside the 16-bit range
    NoRoom,      // six more faces would pass FaceLimit
};

// Six faces on the layer, each facing out of the box; the box becomes the
// selection. Refused unchanged otherwise.
AddBoxResult AddBox(Model& model, int layer, const BoxCorners& box);

// The box the dialog offers: a cube of one grid step (at least 1) around
// the view's centre grid point (h, v) and depth 0, kept in the 16-bit range.
BoxCorners DefaultBox(int gridSize, ViewAxes axes, int centreH, int centreV);

}  // namespace editor
