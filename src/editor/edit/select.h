// The selection commands of the Edit menu, on the model alone. Only faces
// that can be picked are selected: those on enabled layers, as the rubber
// band and a click pick them. Selecting changes no face, so none of these
// sets the unsaved mark.
#pragma once

#include <vector>

#include "editor/views/view_axes.h"
#include "model/model.h"

namespace editor {

// The faces the selection names, in its order, each once; entries that
// name no face are left out.
std::vector<int> SelectedFaceList(const Model& model);

// Every face that can be picked, in face order.
void SelectAll(Model& model);
void SelectNone(Model& model);
// The faces that can be picked and are not selected, in face order.
void InvertSelection(Model& model);
// The faces of one layer, in face order. A disabled layer (or a number
// that is not a layer) has none that can be picked: the selection is left
// as it was and the answer is false.
bool SelectLayer(Model& model, int layer);

// How many faces a rubber band from grid point (h0, v0) to (h1, v1) in the
// view's axes would select: those that can be picked with all four corners
// inside the band, edges included.
int CountFacesInBand(const Model& model, ViewAxes axes, int h0, int v0, int h1, int v1);
// Selects just those faces, in face order.
void SelectFacesInBand(Model& model, ViewAxes axes, int h0, int v0, int h1, int v1);

}  // namespace editor
