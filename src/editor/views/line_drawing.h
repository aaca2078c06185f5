// Draw Line Faces in the editing view: each click adds a line face from
// the line's last point to the grid point clicked.
#pragma once

#include "editor/editor.h"

namespace editor {

// The mode, until Escape (or Enter), a right click, a click outside the
// view, or a click back on the line's first point, which closes it. The
// first click places the first point; the faces drawn are the selection,
// on the current layer in the plane of the view. The title bar says how
// to end while it lasts.
void DrawLineFaces(Editor& ed);

}  // namespace editor
