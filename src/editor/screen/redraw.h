// The redraws a change asked for (ed.view.Redraw), drawn where its
// command was dispatched.
#pragma once

#include "editor/editor.h"

namespace editor {

// Asks for the editing view in the given paint; a later ask for a fuller
// paint wins (Fresh over Over over FacesOnly).
void RequestEditView(Editor& ed, ViewPaint mode);

// Draws what was asked, with the pointer hidden: erased faces, the editing
// view, the layer list, the screen frame, the title bar, in that order.
// Nothing asked, nothing drawn. The request is empty afterwards.
void DrawRequested(Editor& ed);

}  // namespace editor
