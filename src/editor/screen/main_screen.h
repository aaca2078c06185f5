// The editor's main screen: every control record at its start-up place,
// and the repaint that dialogs use when they close.
#pragma once

#include "editor/editor.h"

namespace editor {

// The pull-down menus of the title bar; menu 4 belongs to the spin dialog.
constexpr int kEditMenu = 5;
constexpr int kTitleBarMenus[] = {kEditMenu, 1, 2, 3};
constexpr int kUndoItem = 1, kRedoItem = 2, kSelectAllItem = 4, kSelectNoneItem = 5, kInvertSelectionItem = 6,
              kSelectLayerItem = 7, kMoveSelectionItem = 9;

// Fills every control record, menu and list of the main screen and of the
// dialogs that reuse them; the settings must already be read.
void BuildInterface(Editor& ed);
// The Edit menu's items: Undo and Redo name what they would do, greyed when
// there is nothing; then the selection commands and Move Selection.
void SetEditMenuItems(Editor& ed);

// Redraws the editing view with its grid and title, and the frame with the
// tool bar, side panel and isometric view.
void RepaintMainScreen(Editor& ed);

}  // namespace editor
