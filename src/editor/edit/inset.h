// Inset Face: each selected face becomes a frame of four faces around a
// smaller face of the same shape.
#pragma once

#include "model/model.h"

namespace editor {

enum class InsetResult {
    Done,
    NeedsSelection,
    NotARectangle,     // a selected face is a line, slanted, or not a rectangle in a grid plane
    MarginDoesNotFit,  // the margin is below 1, or half a selected face's shorter side or more
    NoRoom,            // four more faces per selected face would pass FaceLimit
};

// Each selected face, a rectangle in a plane of the grid, keeps its slot
// as the inner face, margin units in from each side, and four trapezoids
// on its layer fill the frame: all five run as the face did and meet
// along whole edges, so a closed solid stays closed. The inner faces are
// the selection. Refused unchanged when any selected face does not take
// the margin.
InsetResult InsetFaces(Model& model, int margin);

}  // namespace editor
