// The editor's main screen: every control record at its start-up place,
// and the repaint that dialogs use when they close.
#pragma once

#include "editor/editor.h"
#include "editor/screen/main_screen_slots.h"

namespace editor {

// Fills every control record, menu and list of the main screen and of the
// dialogs that reuse them; the settings must already be read.
void BuildInterface(Editor& ed);
// The Edit menu's items: Undo and Redo name what they would do, greyed when
// there is nothing; the layout's check item; the selection commands and
// Move Selection.
void SetEditMenuItems(Editor& ed);

// Redraws the editing view with its grid and title, and the frame with the
// tool bar, side panel and isometric view.
void RepaintMainScreen(Editor& ed);

}  // namespace editor
