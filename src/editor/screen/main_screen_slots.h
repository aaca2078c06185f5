// The control slots of the main screen, one enum per record kind: the
// title bar's menus, the tool bar and the side panel's pages. Records are
// indexed from 1; dialogs reuse some of them under names of their own.
#pragma once

namespace editor {

// Menu 4 belongs to the spin dialog.
enum MainMenu : int { kFileMenu = 1, kRenderMenu = 2, kHelpMenu = 3, kEditMenu = 5 };
// The title bar's menus from left to right.
constexpr int kTitleBarMenus[] = {kEditMenu, kFileMenu, kRenderMenu, kHelpMenu};
// The Edit menu's items, separators counted.
enum EditMenuItem : int {
    kUndoItem = 1,
    kRedoItem = 2,
    kFourViewsItem = 4,
    kSelectAllItem = 6,
    kSelectNoneItem = 7,
    kInvertSelectionItem = 8,
    kSelectLayerItem = 9,
    kMoveSelectionItem = 11,
    kDrawLineFacesItem = 12,
};

enum MainButton : int {
    // The layer page's row of commands.
    kToggleLayerButton = 4,
    kMoveToLayerButton = 5,
    kFilterLayerButton = 6,
    // The side panel's tabs, one per page in page order.
    kStdTab = 14,
    kExtTab = 15,
    kLyrTab = 16,
    kIsoTab = 17,
    kGriTab = 18,
    kModTab = 21,
    // Filled at start-up like the rest, shown by no screen.
    kSpareOkButton = 3,
    kSpareCancelButton = 7,
    kZoomInButton = 8,
    kZoomOutButton = 20,
};

enum MainIconButton : int {
    // The tool bar: the three views, then the three drag modes. Records 7
    // to 12 are filled after them but never shown.
    kFrontViewIcon = 1,
    kSideViewIcon = 2,
    kTopViewIcon = 3,
    kDragCornerIcon = 4,
    kDragRectangleIcon = 5,
    kDragPointIcon = 6,
    kFirstSpareToolIcon = 7,
    kLastSpareToolIcon = 12,
    // The side panel's pages.
    kAddFaceIcon = 13,
    kDeleteSelectionIcon = 14,
    kDuplicateSelectionIcon = 15,
    kFlipHorizontalIcon = 16,
    kFlipVerticalIcon = 17,
    kRotateSelectionIcon = 18,
    kSpinToSolidIcon = 19,
    kZoomInIcon = 20,
    kZoomOutIcon = 21,
    kAutoRotateIcon = 22,
    kIsoModeIcon = 23,
    kIsoPointsIcon = 24,
    kGridModeIcon = 25,
    kHideDisabledIcon = 26,
    // The modelling page.
    kExtrudeIcon = 27,
    kAddBoxIcon = 28,
    kInsetIcon = 29,
    kScaleIcon = 30,
    kMirrorIcon = 31,
    kMoveSelectionIcon = 32,
    kDrawLineFacesIcon = 33,
};

enum MainTextField : int { kLayerNameField = 3 };
// The layer list box shows item list 1 with scroll bar 5 beside it. The
// spare list box and scroll bars are filled but never drawn; the spare
// list's bar only fixes the place of the spare Ok button below it.
enum MainListBox : int { kLayerListBox = 5, kSpareListBox = 4 };
enum MainItemList : int { kLayerItems = 1 };
enum MainScrollBar : int { kLayerScrollBar = 5, kSpareScrollBar = 1, kSpareListScrollBar = 4 };
enum MainLabel : int { kCurrentLayerLabel = 5 };
// Placed in the tool bar; the spin dialog moves it into its progress window.
enum MainProgressBar : int { kProgressBar = 1 };

}  // namespace editor
