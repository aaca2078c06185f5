/*
 * Fills the control records of the main screen and of the dialogs that share its slots, and
 * repaints that screen. BuildInterface sets the view geometry first, then the menus, buttons,
 * icons, fields and labels, and last the drive, folder and file lists, which depend on a field
 * filled before them. The builders write into numbered slots of the Editor, and the drawing is
 * left to other calls. Many records share a place on the screen because they belong to different
 * pages or dialogs. SetEditMenuItems and RepaintMainScreen can be called again later, as the state
 * they show changes.
 */
#include "editor/screen/main_screen.h"

#include <string>

#include "editor/edit/history.h"
#include "editor/edit/operation_dialog_slots.h"
#include "editor/edit/rotation_slots.h"
#include "editor/edit/spin_slots.h"
#include "editor/files/directory.h"
#include "editor/files/file_dialog_slots.h"
#include "editor/files/file_dialogs.h"
#include "editor/help/help_viewer_slots.h"
#include "editor/model/model_data.h"
#include "editor/screen/message_box_slots.h"
#include "editor/views/edit_view.h"
#include "editor/views/side_panels.h"
#include "editor/views/view_drawing.h"
#include "toolkit/menus.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

// The items are one string in which "|" ends each item and a lone "-" is a separator line. A
// leading "." gives an item its tick.
void SetMenu(Editor& ed, int m, int top, int left, std::string_view title, std::string_view items) {
    toolkit::MenuRec& menu = ed.Menus[m];
    menu.top = int16_t(top);
    menu.left = int16_t(left);
    menu.title.Set(title);
    menu.items.Set(items);
}

// Starts from a default record, so flags such as toggle, repeat or down must be set after the
// call, through the returned reference. Calling it again for the same slot drops them.
toolkit::ButtonRec& SetButton(Editor& ed, int b, std::string_view caption, int top, int left, int width,
                              std::string_view tip = {}) {
    toolkit::ButtonRec& r = ed.Buttons[b];
    r = toolkit::ButtonRec{};
    r.caption.Set(caption);
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.width = int16_t(width);
    r.tip.Set(tip);
    return r;
}

// Resets the record like SetButton, so active, toggle, down and the tip have to follow the call.
toolkit::IconButtonRec& SetIcon(Editor& ed, int b, int top, int left, int image) {
    toolkit::IconButtonRec& r = ed.IconButtons[b];
    r = toolkit::IconButtonRec{};
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.image = int16_t(image);
    return r;
}

// Unlike the button and icon setters, this one does not reset the record; members not assigned
// here keep their values. SetLabel works the same way.
void SetTextField(Editor& ed, int t, int top, int left, int width, int maxLength, std::string_view text) {
    toolkit::TextFieldRec& r = ed.TextFields[t];
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.width = int16_t(width);
    r.maxLength = int16_t(maxLength);
    r.text.Set(text);
}

// The argument list is the number of the item list to show, which need not be the box's own
// number: the layer box shows list kLayerItems.
void SetListBox(Editor& ed, int l, int top, int left, int height, int width, int list, int selected) {
    toolkit::ListBoxRec& r = ed.ListBoxes[l];
    r = toolkit::ListBoxRec{};
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.height = int16_t(height);
    r.width = int16_t(width);
    r.list = int16_t(list);
    r.selected = int16_t(selected);
}

void SetScrollBar(Editor& ed, int s, int top, int left, int length) {
    toolkit::ScrollBarRec& r = ed.ScrollBars[s];
    r = toolkit::ScrollBarRec{};
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.length = int16_t(length);
}

void SetLabel(Editor& ed, int l, int top, int left, int width, std::string_view text) {
    toolkit::LabelRec& r = ed.Labels[l];
    r.top = int16_t(top);
    r.left = int16_t(left);
    r.width = int16_t(width);
    r.text.Set(text);
}

void BuildMenus(Editor& ed) {
    SetMenu(ed, kFileMenu, 1, 512, "File", "New Model|Load Model...|Save Model|Save Model As...|-|Import Model...|Export Model...|-|Revert To Saved|-|Exit to OS|");
    SetMenu(ed, kRenderMenu, 1, 549, "Render", "Preview In Real-time|");
    SetMenu(ed, kHelpMenu, 1, 602, "Help", "Index...|-|About...|Memory Usage Information...|");
    SetMenu(ed, kSpinOptionsMenu, 1, 1, "Switches", ".Perform clone kill|.Perform L/P kill|.Create surface|");
    // Created with no items, since their text depends on the history and the view layout;
    // SetEditMenuItems supplies them at once.
    SetMenu(ed, kEditMenu, 1, 475, "Edit", "");
    SetEditMenuItems(ed);
}

void BuildButtons(Editor& ed) {
    SetButton(ed, kOkButton, "Ok", 462, 2, 53);
    SetButton(ed, kCancelButton, "Cancel", 462, 57, 53);
    SetButton(ed, kSpareOkButton, "Ok", 317, 294, 53);
    SetButton(ed, kToggleLayerButton, "Toggle", 426, 2, 53, "Enable/disable this layer");
    SetButton(ed, kMoveToLayerButton, "Move", 426, 57, 53, "Move selection to this layer");
    SetButton(ed, kFilterLayerButton, "Filter", 426, 112, 53, "Select all in this layer");
    SetButton(ed, kSpareCancelButton, "Cancel", 462, 167, 53);
    // Set through the returned reference, because SetButton has just put the record back to its
    // defaults.
    SetButton(ed, kZoomInButton, "Zoom In", 293, 6, 70).repeat = 1;
    SetButton(ed, kSpinApplyButton, "Apply", 462, 2, 53);
    SetButton(ed, kSpinCancelButton, "Cancel", 462, 57, 53);
    SetButton(ed, kHelpNextButton, ">>", 338, 2, 20);
    SetButton(ed, kHelpPreviousButton, "<<", 358, 2, 20);
    toolkit::ButtonRec& check = SetButton(ed, kSpinSwitchButton, std::string(1, char(16)), 378, 2, 15);
    check.toggle = 1;
    check.down = 1;
    // The standard page is open at start, so its tab begins selected, down and disabled. This must
    // agree with ActivePanel in BuildInterface. The tabs stand 31 apart with a width of 30, which
    // leaves a gap of one between them.
    toolkit::ButtonRec& tab = SetButton(ed, kStdTab, "Std", 239, 0, 30, "Standard operations");
    tab.selected = 1;
    tab.down = 1;
    tab.enabled = 0;
    SetButton(ed, kExtTab, "Ext", 239, 31, 30, "Extended operations");
    SetButton(ed, kLyrTab, "Lyr", 239, 62, 30, "Layer control");
    SetButton(ed, kIsoTab, "Iso", 239, 93, 30, "Settings for isometric view");
    SetButton(ed, kGriTab, "Gri", 239, 124, 30, "Settings for grid view");
    SetButton(ed, kMessageOkButton, "Ok", 0, 0, 53);
    SetButton(ed, kZoomOutButton, "Zoom Out", 263, 6, 70).repeat = 1;
    SetButton(ed, kModTab, "Mod", 239, 155, 30, "Modelling operations");
    // The modelling operations' dialog places it.
    SetButton(ed, kDialogCheck, std::string(1, char(16)), 0, 0, 15).toggle = 1;
}

void BuildIconButtons(Editor& ed) {
    // Element 0 is a filler, because the icon records count from 1. The steps are 26 except for 28
    // between the third and fourth icons, which sets the views apart from the drag modes.
    const int toolLeft[7] = {0, 229, 255, 281, 309, 335, 361};
    const int toolImage[7] = {0, 2, 0, 1, 4, 3, 5};
    for (int b = kFrontViewIcon; b <= kDragPointIcon; ++b) SetIcon(ed, b, 452, toolLeft[b], toolImage[b]);
    // Filled like the tool bar's buttons but never shown there.
    for (int b = kFirstSpareToolIcon; b <= kLastSpareToolIcon; ++b) SetIcon(ed, b, 452, 387 + 26 * (b - kFirstSpareToolIcon), 0);
    // Both settings count from 1, hence the - 1: EditView 2 marks record 2, and DragMode 3 marks
    // record 4 + 3 - 1 = 6. The marks come after the loops, since SetIcon would clear them.
    ed.IconButtons[kFrontViewIcon + int(ed.settings.EditView) - 1].active = 1;
    ed.IconButtons[kDragCornerIcon + int(ed.settings.DragMode) - 1].active = 1;

    // The side panel's icons stand in one column at steps of 30 from 263. Icons of different pages
    // repeat the same places, so only one page's icons can be shown at a time.
    SetIcon(ed, kAddFaceIcon, 263, 6, 18);
    SetIcon(ed, kDeleteSelectionIcon, 293, 6, 19);
    SetIcon(ed, kDuplicateSelectionIcon, 323, 6, 21);
    SetIcon(ed, kFlipHorizontalIcon, 353, 6, 8);
    SetIcon(ed, kFlipVerticalIcon, 383, 6, 9);
    SetIcon(ed, kRotateSelectionIcon, 413, 6, 10).tip.Set("Turn the selection by an angle");
    SetIcon(ed, kSpinToSolidIcon, 263, 6, 20);
    SetIcon(ed, kZoomInIcon, 263, 6, 23);
    SetIcon(ed, kZoomOutIcon, 293, 6, 24);
    toolkit::IconButtonRec& autoRotate = SetIcon(ed, kAutoRotateIcon, 323, 6, 25);
    autoRotate.toggle = 1;
    // The toggles start in the position of the stored state, which is why the settings must be
    // read before this runs.
    autoRotate.down = ed.settings.AutoRotates() ? 1 : 0;
    // The image follows the mode: value 2 gives image 15, while a hidden isometric view gets 17
    // whatever its mode. The grid icon below is chosen likewise from 10 plus its mode.
    SetIcon(ed, kIsoModeIcon, 353, 6, ed.settings.IsoShown() ? 13 + int(ed.settings.IsoMode) : 17);
    toolkit::IconButtonRec& points = SetIcon(ed, kIsoPointsIcon, 383, 6, 22);
    points.toggle = 1;
    points.down = ed.settings.IsoPoints == OnOff::On ? 1 : 0;
    SetIcon(ed, kGridModeIcon, 323, 6, 10 + int(ed.settings.GridMode));
    SetIcon(ed, kExtrudeIcon, 263, 6, 28).tip.Set("Extrude the selection in depth");
    SetIcon(ed, kAddBoxIcon, 293, 6, 29).tip.Set("Add a box of six faces");
    SetIcon(ed, kInsetIcon, 323, 6, 30).tip.Set("Inset a frame in each face");
    SetIcon(ed, kScaleIcon, 353, 6, 31).tip.Set("Scale the selection by a ratio");
    SetIcon(ed, kMirrorIcon, 383, 6, 32).tip.Set("Copy the selection mirrored");
    SetIcon(ed, kMoveSelectionIcon, 413, 6, 33).tip.Set("Move the selection by offsets");
    SetIcon(ed, kDrawLineFacesIcon, 443, 6, 34).tip.Set("Draw line faces point by point");
    toolkit::IconButtonRec& hide = SetIcon(ed, kHideDisabledIcon, 448, 6, 7);
    hide.toggle = 1;
    hide.down = ed.view.HidesDisabledLayers() ? 1 : 0;
}

void BuildFieldsAndLists(Editor& ed) {
    SetTextField(ed, kFilterField, 54, 70, 153, 12, "*.3DP");
    SetTextField(ed, kNameField, 434, 70, 153, 12, "");
    SetTextField(ed, kLayerNameField, 408, 2, 221, 24, "");
    // The two starting values fit together: 8 intervals of 45 degrees make a full turn of 360.
    SetTextField(ed, kIntervalField, 278, 2, 221, 8, "45");
    SetTextField(ed, kIntervalCountField, 318, 2, 221, 8, "8");
    SetTextField(ed, kAngleField, 278, 2, 221, 4, "");

    // The same number names the list box, its item list and its scroll bar. The folder list is
    // built the same way.
    SetListBox(ed, kFileList, 130, 330, 144, 204, kFileList, 1);
    SetListBox(ed, kFolderList, 130, 124, 144, 204, kFolderList, 1);
    SetListBox(ed, kSpareListBox, 130, 538, 144, 80, 0, 1);
    ed.ListBoxes[kSpareListBox].enabled = 0;
    // Row 2 is selected because rows count from 1 and layers from 0, so it stands for layer 1,
    // which CurrentLayer is set to below. Change the two together.
    SetListBox(ed, kLayerListBox, 278, 2, 124, 204, kLayerItems, 2);
    SetScrollBar(ed, kSpareScrollBar, 74, 208, 54);
    SetScrollBar(ed, kFileList, 284, 208, 144);
    SetScrollBar(ed, kFolderList, 134, 208, 144);
    // Never drawn: it only fixes the place of button 3 below it.
    SetScrollBar(ed, kSpareListScrollBar, 130, 538, 185);
    ed.ScrollBars[kSpareListScrollBar].hidden = 1;
    SetScrollBar(ed, kLayerScrollBar, 278, 208, 124);

    ResetLayers(ed);
    ed.model.CurrentLayer = 1;
    // A row takes 10 of the height, so 124 / 10 = 12 rows fit, and 16 layers leave 16 - 12 = 4
    // steps to scroll. The list box must have its height by now.
    ed.ScrollBars[kLayerScrollBar].maximum = int16_t(kLayers - ed.ListBoxes[kLayerListBox].height / 10);
}

void BuildLabels(Editor& ed) {
    // Labels with an empty text only reserve their place here. Those that share a place, such as
    // "Load:" and "Save As:", are alternatives for different dialogs.
    SetLabel(ed, kFolderLabel, 110, 130, 221, "");
    SetLabel(ed, kFilterLabel, 54, 2, 65, "Filter:");
    SetLabel(ed, kFileLabel, 434, 2, 221, "Load:");
    SetLabel(ed, kSaveAsLabel, 434, 2, 221, "Save As:");
    SetLabel(ed, kCurrentLayerLabel, 258, 2, 221, "Current Layer:");
    SetLabel(ed, kIntervalLabel, 258, 2, 221, "Interval (in Degrees):");
    SetLabel(ed, kCloneKillLabel, 338, 17, 206, "Perform Clone Kill");
    SetLabel(ed, kLinePointKillLabel, 358, 17, 206, "Perform L/P Kill");
    SetLabel(ed, kCreateSurfaceLabel, 378, 17, 206, "Create Surface");
    SetLabel(ed, kIntervalCountLabel, 298, 2, 221, "Number of Intervals:");
    SetLabel(ed, kPlaneCountLabel, 258, 2, 221, "Maximum Number of Planes:");
    SetLabel(ed, kCentreLabel, 298, 2, 221, "");
    SetLabel(ed, kAngleLabel, 258, 2, 221, "Rotation (deg.):");

    // Spans 229 to 636 at the top of the tool bar's icons. With value and maximum both 0 it has no
    // range yet.
    toolkit::ProgressBarRec& bar = ed.ProgressBars[kProgressBar];
    bar.top = 452;
    bar.left = 229;
    bar.width = 407;
    bar.value = 0;
    bar.maximum = 0;
}

}  // namespace

void BuildInterface(Editor& ed) {
    // The areas fit around each other: the editing view ends at 15 + 433 = 448, just above the
    // tool bar at 450, and starts at 227, just right of the isometric view's 225.
    ed.view.IsoViewTop = 15;
    ed.view.IsoViewLeft = 0;
    ed.view.IsoViewWidth = 225;
    ed.view.IsoViewHeight = 222;
    ed.view.SidePanelTop = 239;
    ed.view.SidePanelLeft = 0;
    ed.view.ToolBarTop = 450;
    ed.view.ToolBarLeft = 227;
    ed.view.EditViewTop = 15;
    ed.view.EditViewLeft = 227;
    ed.view.EditViewHeight = 433;
    ed.view.EditViewWidth = 412;
    ed.view.ActivePanel = kStandardPage;
    // This comes from the settings file; a damaged value must not reach the
    // grid mapping's divisions.
    if (ed.settings.GridSize < 1 || ed.settings.GridSize > 30) ed.settings.GridSize = 10;
    // Whole cells only: with size 10 the view has 433 / 10 = 43 rows and 412 / 10 = 41 columns.
    // The check above must stay in front, since a size of 0 would be a divisor here.
    ed.view.GridRows = int16_t(ed.view.EditViewHeight / ed.settings.GridSize);
    ed.view.GridColumns = int16_t(ed.view.EditViewWidth / ed.settings.GridSize);
    BuildMenus(ed);
    BuildButtons(ed);
    // Reads the settings and the view's layer flag for the toggles, so those must hold their
    // start-up values by now.
    BuildIconButtons(ed);
    BuildFieldsAndLists(ed);
    BuildLabels(ed);
    // The file dialogs' first contents: the drives and the start-up folder.
    BuildDriveList(ed, kDriveList);
    ListDirectory(ed, kFolderList, DialogFilePath(ed, "*.*"), kListFolders);
    // Needs BuildFieldsAndLists to have run: the pattern is the filter field's text, "*.3DP" at
    // first, with its padding trimmed.
    ListDirectory(ed, kFileList, DialogFilePath(ed, ed.TextFields[kFilterField].text.Trimmed()), kListFiles);
    // The formats of the import and export dialogs, each with its pattern.
    ed.DropLists[kImportFormatList].items.Set(
        "Any model (*.*)|Wavefront OBJ (*.OBJ)|STL (*.STL)|PLY (*.PLY)|glTF binary (*.GLB)|glTF (*.GLTF)|"
        "Collada (*.DAE)|3D Studio (*.3DS)|FBX (*.FBX)|");
    // Two items share the pattern *.STL, so the pattern alone does not tell the binary form from
    // the text form.
    ed.DropLists[kExportFormatList].items.Set(
        "Wavefront OBJ (*.OBJ)|STL binary (*.STL)|STL text (*.STL)|PLY (*.PLY)|glTF binary (*.GLB)|");
    ed.DropLists[kExportLayerList].items.Set("All layers|Enabled layers|");
}

// The text is a snapshot of the history and of FourViews, so it has to be built again after either
// changes.
void SetEditMenuItems(Editor& ed) {
    // With the name "Move" the item reads "Undo Move|"; with no name it is the disabled mark and
    // the bare verb. A greyed item still takes its position, which keeps the numbers of the items
    // after it.
    auto item = [](const char* verb, const std::string& name) {
        return name.empty() ? std::string(1, toolkit::kDisabledMark) + verb + "|" : verb + (" " + name) + "|";
    };
    // The layout's item is ticked while four views are on.
    ed.Menus[kEditMenu].items.Set(item("Undo", UndoName(ed)) + item("Redo", RedoName(ed)) + "-|" +
                                  (ed.view.FourViews ? ".Four Views|" : "_Four Views|") +
                                  "-|Select All|Select None|Invert Selection|Select Layer|-|Move Selection...|Draw Line Faces|");
}

void RepaintMainScreen(Editor& ed) {
    // The pointer is taken off before drawing and put back after it, so that it is not painted
    // over or left behind in the picture. The two calls must stay paired.
    toolkit::HideMouse(ed);
    DrawEditView(ed, ViewPaint::Fresh, true);
    DrawScreenFrame(ed);
    toolkit::ShowMouse(ed);
}

}  // namespace editor
