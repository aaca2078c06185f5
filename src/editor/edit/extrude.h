// Extrude Selection: the selected faces pushed along the editing view's
// depth axis, with a side wall for every edge at the selection's rim.
#pragma once

#include "editor/views/view_axes.h"
#include "model/model.h"

namespace editor {

enum class ExtrudeResult {
    Done,
    NeedsSelection,
    ZeroDepth,   // nothing to sweep: refused rather than adding flat walls
    DoesNotFit,  // a moved corner would leave the 16-bit range
    NoRoom,      // the new faces would pass FaceLimit
};

// Moves the selected faces by depth along axes.depth; with keepOriginal
// it moves copies and leaves the faces, turning round whichever of a face
// and its copy would face into the solid, so a profile becomes a closed,
// outward solid. Each edge used by exactly one selected face gets a wall
// a, b, b+d, a+d running as its face does (turned with the copies); a line
// face gets one wall, facing out of an outline drawn counter-clockwise
// seen from the depth axis's positive end, for either sign of depth. Walls
// of edges along the depth axis would be flat and are left out. New faces
// take their face's layer; the moved faces or their copies become the
// selection, ready for a second extrude. A refusal changes nothing.
ExtrudeResult ExtrudeSelection(Model& model, ViewAxes axes, int depth, bool keepOriginal);

}  // namespace editor
