// The modelling operations and the selection commands as the user starts
// them: from their side-panel page, the Edit menu or a key. Each asks for
// what it needs, runs its routine on the model, tells the user why it was
// refused, and redraws the views.
#pragma once

#include "editor/editor.h"

namespace editor {

void ExtrudeSelection(Editor& ed);
void AddBox(Editor& ed);
void InsetFaces(Editor& ed);
void ScaleSelection(Editor& ed);
void MirrorSelection(Editor& ed);
// By a typed offset; the drag of picking.h moves by the pointer.
void MoveSelectionBy(Editor& ed);

void SelectAll(Editor& ed);
void SelectNone(Editor& ed);
void InvertSelection(Editor& ed);
// The faces of the current layer.
void SelectLayer(Editor& ed);

}  // namespace editor
