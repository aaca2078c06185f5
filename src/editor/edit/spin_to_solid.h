// Spin to solid: the lathe that sweeps the selected faces round the axis
// through the origin perpendicular to the editing view.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace editor {

// q = p turned about c by the angle rounded to a whole degree, with sine
// and cosine from TrigTable; products and sums in double precision.
void RotateAboutPoint(const Editor& ed, float cx, float cy, float px, float py, float angle, float& qx, float& qy);

// Removes the faces among s..FaceCount that repeat another of them (the
// same set of corners); of each group the face first reached stays.
void CloneKill(Editor& ed, int s);
// Removes every face with at most two distinct corners.
void LinePointKill(Editor& ed);

// Faces a sweep of `selected` faces at `interval` degrees appends before
// its clean-up passes.
int32_t SpinFacesAdded(int interval, int selected, bool surface);

// The whole operation: the check for a selection, the options dialog and
// the sweep.
void SpinToSolid(Editor& ed);
// The modal options dialog; SpinDialogResult is character 1 when the user
// cancelled.
void SpinOptionsDialog(Editor& ed);
// Text field `field` after an edit: normalised, clamped to 1..360, and the
// other field set so that interval x intervals = 360.
void BalanceSpinFields(Editor& ed, int field, int other);

// The sweep after the options were taken: reads the interval field and
// the options of menu 4, appends the faces, cleans up and repaints.
void SweepSelection(Editor& ed);

}  // namespace editor
