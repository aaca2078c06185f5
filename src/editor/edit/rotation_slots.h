// The control slots of the Rotate Selection dialog.
#pragma once

namespace editor {

// The same records as the spin dialog's Apply and Cancel.
enum RotationButton : int { kApply = 9, kCancel = 10 };
enum RotationTextField : int { kAngleField = 6 };
enum RotationLabel : int { kCentreLabel = 13, kAngleLabel = 14 };
enum RotationDropList : int { kCentreList = 2 };

}  // namespace editor
