// Rotate Selection: the selected faces turned by whole degrees about the
// axis perpendicular to the editing view, through the selection's centre
// or the origin.
#pragma once

#include "editor/editor.h"

namespace editor {

// Icon button 18: asks for a selection, then for the angle and the
// centre, and turns the selection.
void RotateSelection(Editor& ed);
// The modal dialog; false when the user cancelled.
bool RotateOptionsDialog(Editor& ed);
// The turn itself, in the same sense as the spin. Every corner is rounded,
// halves to even, from its coordinates before the turn. When a corner
// would leave the 16-bit range nothing changes and the user is told;
// false then.
bool TurnSelection(Editor& ed, int angle, bool aboutOrigin);

}  // namespace editor
