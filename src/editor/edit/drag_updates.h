// What the mouse drags of the editing view change in the model: the
// dragged corner (or corners) and the moved selection. They mark the model
// changed; the drag that calls them asks for the redraws it needs.
#pragma once

#include "editor/editor.h"

namespace editor {

// Moves the first n pairs of DragCorners to grid point (h, v) by DragMode.
void MoveDraggedCorners(Editor& ed, int n, int h, int v);
// Moves every corner of the selected faces by dH across and dV down in
// the view's axes; the depth stays.
void MoveSelectedCorners(Editor& ed, int dH, int dV);

}  // namespace editor
