// The control slots of MessageBox.
#pragma once

namespace editor {

// Ok or Yes; a yes/no box borrows the dialogs' button 1 for No.
enum MessageBoxButton : int { kMessageOkButton = 19, kMessageNoButton = 1 };

}  // namespace editor
