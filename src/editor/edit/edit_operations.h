// The standard operations of the side panel on the selection, and the
// layer operations of the layer page.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// The shared refusal of the operations that need a selection.
void RequireSelection(Editor& ed);

void AddFace(Editor& ed);
void DeleteSelection(Editor& ed);
void DuplicateSelection(Editor& ed);
// Mirrors the selection top to bottom about the view's horizontal axis.
void FlipSelectionHorizontal(Editor& ed);
// Mirrors it left to right about the vertical axis.
void FlipSelectionVertical(Editor& ed);

// The layer page. s is the selected row of the layer list; layer s - 1.
// The name of that layer: its label without swatch and trailing spaces.
std::string CurrentLayerName(Editor& ed);
void ChooseLayer(Editor& ed);
void RenameLayer(Editor& ed);
void ToggleLayer(Editor& ed);
void MoveSelectionToLayer(Editor& ed);
void FilterLayer(Editor& ed);

}  // namespace editor
