// Direct manipulation in the editing view: picking faces at grid points,
// Shift-click, the rubber band, corner drags and moving the selection.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace editor {

// The face to select at grid point (h, v), 0 when no shown face has a
// corner there. Repeated picks at one point cycle through its faces.
int16_t PickFace(Editor& ed, int h, int v);
// 0 none, 1 right Shift, 2 left Shift, 3 both.
int ShiftState(Editor& ed);
// Save keeps the pixels under the band's four edges, Restore puts them back.
enum class BandPixels { Save, Restore };
void RubberBand(Editor& ed, int x1, int y1, int x2, int y2, BandPixels step);

// The pointer is over the whole grid cells of the editing view.
bool PointerOverGrid(const Editor& ed);
// Once per main-loop pass: guide lines, clicks and drags over the grid.
void HandleEditViewMouse(Editor& ed);
// The handlers the dispatch enters; each returns when the buttons go up.
void LeftClick(Editor& ed, int h, int v);
void DragCorner(Editor& ed, int h0, int v0);
void BandSelect(Editor& ed, int h0, int v0);
void MoveSelection(Editor& ed);
// The Tab key: the next face becomes the only selected one.
void StepSelection(Editor& ed);

}  // namespace editor
