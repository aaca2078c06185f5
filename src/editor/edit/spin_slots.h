// The control slots of the Spin To Solid dialog; its progress shows in the
// tool bar's bar.
#pragma once

namespace editor {

enum SpinMenu : int { kSpinOptionsMenu = 4 };
// Buttons 11 to 13 and labels 8 to 10 are the options as switches, filled
// at start-up but shown by no screen: the options menu took their place.
enum SpinButton : int { kSpinApplyButton = 9, kSpinCancelButton = 10, kSpinSwitchButton = 13 };
enum SpinTextField : int { kIntervalField = 4, kIntervalCountField = 5 };
enum SpinLabel : int {
    kIntervalLabel = 7,
    // The progress window's title, the same record.
    kProgressLabel = 7,
    kCloneKillLabel = 8,
    kLinePointKillLabel = 9,
    kCreateSurfaceLabel = 10,
    kIntervalCountLabel = 11,
    kPlaneCountLabel = 12,
};

}  // namespace editor
