/*
 * Draws the tabbed panel of tools and, on each call of DispatchTools, polls its widgets and runs
 * what was clicked. ActivePanel ties the two halves together: drawing and dispatch both switch on
 * it, so an icon needs an entry in its page's drawing table as well as a poll in that page's
 * dispatcher. Each poll reports through the shared WidgetResult, which has to be read before the
 * next widget is polled. Commands that edit the model go through RunStep under a step name, while
 * view settings are changed directly and followed by whatever repaint they need.
 */
#include "editor/views/side_panels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/edit/modelling_commands.h"
#include "editor/edit/rotation.h"
#include "editor/edit/spin_to_solid.h"
#include "editor/model/model_data.h"
#include "editor/views/edit_view.h"
#include "editor/views/line_drawing.h"
#include "editor/views/four_views.h"
#include "toolkit/buttons.h"
#include "toolkit/graphics.h"
#include "toolkit/lists.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

constexpr int kPanelLabelLeft = 40;

// The icon buttons of a page with the text beside each.
struct PanelIcon {
    // Index into ed.IconButtons, which also supplies the height at which the label is drawn.
    int button;
    std::string_view label;
};
constexpr PanelIcon kStandardIcons[] = {{kAddFaceIcon, "Add Face"},
                                        {kDeleteSelectionIcon, "Delete Selection"},
                                        {kDuplicateSelectionIcon, "Duplicate Selection"},
                                        {kFlipHorizontalIcon, "Flip Sel. Horizontal"},
                                        {kFlipVerticalIcon, "Flip Sel. Vertical"},
                                        {kRotateSelectionIcon, "Rotate Selection..."}};
constexpr PanelIcon kExtendedIcons[] = {{kSpinToSolidIcon, "Spin Sel. To Solid..."}};
// The two zoom icons are shared with the grid page. What a click on them does depends on which
// page's dispatcher polls them.
constexpr PanelIcon kIsoIcons[] = {{kZoomInIcon, "Zoom In"},
                                   {kZoomOutIcon, "Zoom Out"},
                                   {kAutoRotateIcon, "Toggle Auto Rotate"},
                                   {kIsoModeIcon, "Select Iso Mode"},
                                   {kIsoPointsIcon, "Toggle Iso Points"}};
constexpr PanelIcon kGridIcons[] = {{kZoomInIcon, "Zoom In"}, {kZoomOutIcon, "Zoom Out"}, {kGridModeIcon, "Select Grid Mode"}};
constexpr PanelIcon kModellingIcons[] = {{kExtrudeIcon, "Extrude Selection..."}, {kAddBoxIcon, "Add Box..."},
                                         {kInsetIcon, "Inset Face..."},         {kScaleIcon, "Scale Selection..."},
                                         {kMirrorIcon, "Mirror Selection..."},  {kMoveSelectionIcon, "Move Selection..."},
                                         {kDrawLineFacesIcon, "Draw Line Faces"}};
constexpr PanelIcon kHideDisabled{kHideDisabledIcon, "Hide Disabled Layers"};

// The images of the two cycling buttons.
constexpr int kIsoModeImage = 14, kIsoOffImage = 17;
// The grid button cycles through images 11, 12 and 13, and its image number doubles as the record
// of the mode.
constexpr int kGridModeImage = 11, kLastGridImage = 13;

void DrawPanelIcon(Editor& ed, const PanelIcon& icon) {
    toolkit::DrawIconButton(ed, icon.button);
    toolkit::DrawText(ed, icon.label, 0, ed.IconButtons[icon.button].top + 8, kPanelLabelLeft);
}

// Takes the table by reference so that its length is deduced; pages can gain or lose icons without
// a count to keep in step.
template <size_t N>
void DrawPanelIcons(Editor& ed, const PanelIcon (&icons)[N]) {
    for (const PanelIcon& icon : icons) DrawPanelIcon(ed, icon);
}

void DrawLayerPage(Editor& ed) {
    // The field is refilled from the current layer before it is drawn, so it doesn't show the name
    // of a layer chosen earlier.
    ed.TextFields[kLayerNameField].text.Set(CurrentLayerName(ed));
    toolkit::DrawScrollBar(ed, kLayerScrollBar, false);
    DrawLayerList(ed);
    toolkit::DrawLabel(ed, kCurrentLayerLabel);
    toolkit::DrawTextField(ed, kLayerNameField);
    for (int b = kToggleLayerButton; b <= kFilterLayerButton; ++b) toolkit::DrawButton(ed, b);
    DrawPanelIcon(ed, kHideDisabled);
}

void RedrawIcon(Editor& ed, int button) {
    toolkit::HideMouse(ed);
    toolkit::DrawIconButton(ed, button);
    toolkit::ShowMouse(ed);
}

// True when the icon button reported a click on this pass: a momentary
// press, or a toggle that flipped.
bool Clicked(Editor& ed, int button) {
    toolkit::PollIconButton(ed, button);
    return ed.WidgetResult != 0;
}

// For a toggle, read this after Clicked has reported the flip: it then gives the new state.
bool Pressed(const Editor& ed, int button) { return ed.IconButtons[button].down != 0; }

void DispatchStandardPage(Editor& ed) {
    if (Clicked(ed, kAddFaceIcon)) RunStep(ed, "Add Face", AddFace);
    if (Clicked(ed, kDeleteSelectionIcon)) RunStep(ed, "Delete Selection", DeleteSelection);
    if (Clicked(ed, kDuplicateSelectionIcon)) RunStep(ed, "Duplicate Selection", DuplicateSelection);
    if (Clicked(ed, kFlipHorizontalIcon)) RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    if (Clicked(ed, kFlipVerticalIcon)) RunStep(ed, "Flip Vertical", FlipSelectionVertical);
    if (Clicked(ed, kRotateSelectionIcon)) RunStep(ed, "Rotate Selection", RotateSelection);
}

// Order matters here. A rename runs before the list is refilled, so the new name appears in the
// labels on the same pass. The refill also sets the selected row from the current layer, and that
// row is what the layer is read back from after the list box is polled.
void DispatchLayerPage(Editor& ed) {
    toolkit::EditTextField(ed, kLayerNameField);
    if (ed.WidgetResult == 1) RunStep(ed, "Rename Layer", RenameLayer);
    ShowLayersInList(ed);
    toolkit::PollListBox(ed, kLayerListBox);
    // List rows count from 1 and layers from 0, so row 3 gives layer 2. A selected value of 0
    // would give -1 and is clamped to layer 0. Nothing here touches WidgetResult, so the test
    // below still sees the list box's report.
    ed.model.CurrentLayer = int16_t(std::clamp(ed.ListBoxes[kLayerListBox].selected - 1, 0, kLayers - 1));
    if (ed.WidgetResult == 1) ChooseLayer(ed);
    toolkit::PollScrollBar(ed, kLayerScrollBar);
    if (ed.WidgetResult != 0) {
        toolkit::ListBoxRec& list = ed.ListBoxes[kLayerListBox];
        // The old first row is kept in shown before first is overwritten; swapping these two lines
        // would lose it.
        list.shown = list.first;
        // The bar's value is fractional and is rounded to a whole row, so 4.7 makes row 5 the
        // first.
        list.first = int16_t(std::nearbyint(ed.ScrollBars[kLayerScrollBar].value));
        toolkit::HideMouse(ed);
        DrawLayerList(ed);
        toolkit::ShowMouse(ed);
    }
    struct LayerCommand {
        const char* name;
        void (*command)(Editor&);
    };
    // Indexed by button number minus kToggleLayerButton, so the entries must stay in the order of
    // the button numbers, with no gaps between them.
    const LayerCommand layerButtons[] = {
        {"Toggle Layer", ToggleLayer}, {"Move To Layer", MoveSelectionToLayer}, {"Filter", FilterLayer}};
    for (int b = kToggleLayerButton; b <= kFilterLayerButton; ++b) {
        toolkit::PollButton(ed, b);
        if (ed.WidgetResult != 0) RunStep(ed, layerButtons[b - kToggleLayerButton].name, layerButtons[b - kToggleLayerButton].command);
    }
    // Hiding layers changes which faces both pictures show, so the editing view is repainted at
    // once and the isometric one is marked for redrawing.
    if (Clicked(ed, kHideDisabled.button)) {
        ed.view.SetHideDisabledLayers(Pressed(ed, kHideDisabled.button));
        DrawEditView(ed, ViewPaint::Fresh, false);
        ed.iso.SetRedrawDue(true);
    }
}

// The button's image is the state of the cycle: 14, 15, 16, 17, then 14 again. An image outside
// that range also goes to 14, so the switch below only ever sees these four values.
void NextIsoMode(Editor& ed) {
    toolkit::IconButtonRec& b = ed.IconButtons[kIsoModeIcon];
    b.image = int16_t(b.image >= kIsoModeImage && b.image < kIsoOffImage ? b.image + 1 : kIsoModeImage);
    RedrawIcon(ed, kIsoModeIcon);
    switch (b.image) {
        case kIsoModeImage:
            // The off state can only be left by wrapping round to this image, so this is the one
            // case that has to show the picture again.
            ed.settings.SetIsoShown(true);
            ed.settings.IsoMode = DiagonalStyle::None;
            break;
        case kIsoModeImage + 1: ed.settings.IsoMode = DiagonalStyle::Plain; break;
        case kIsoModeImage + 2: ed.settings.IsoMode = DiagonalStyle::LayerColour; break;
        // Image 17, the off state: the pane is blanked here. IsoMode keeps its last value until
        // the next click sets it to None.
        default:
            toolkit::HideMouse(ed);
            toolkit::FillRect(ed, 1, 31, 224, 236, 0);
            toolkit::ShowMouse(ed);
            ed.settings.SetIsoShown(false);
            ClearIsoPane(ed);
            break;
    }
    ed.iso.SetRedrawDue(true);
}

void DispatchIsoPage(Editor& ed) {
    if (Clicked(ed, kZoomInIcon)) {
        // The distance stays negative: -5 becomes -4, but at -1 the sum would be 0, so it stays at
        // -1.
        ed.iso.IsoDistance = int16_t(ed.iso.IsoDistance + 1 >= 0 ? -1 : ed.iso.IsoDistance + 1);
        ed.iso.SetRedrawDue(true);
    }
    if (Clicked(ed, kZoomOutIcon)) {
        // The subtraction is done in int and limited before narrowing, so at -32768 the distance
        // stays put instead of wrapping to a positive number.
        ed.iso.IsoDistance = int16_t(std::max(ed.iso.IsoDistance - 1, -32768));
        ed.iso.SetRedrawDue(true);
    }
    if (Clicked(ed, kAutoRotateIcon)) ed.settings.SetAutoRotate(Pressed(ed, kAutoRotateIcon));
    if (Clicked(ed, kIsoModeIcon)) NextIsoMode(ed);
    if (Clicked(ed, kIsoPointsIcon)) {
        ed.settings.IsoPoints = Pressed(ed, kIsoPointsIcon) ? OnOff::On : OnOff::Off;
        ed.iso.SetRedrawDue(true);
    }
}

void DispatchGridPage(Editor& ed) {
    if (Clicked(ed, kZoomInIcon)) ZoomEditView(ed, +1);
    if (Clicked(ed, kZoomOutIcon)) ZoomEditView(ed, -1);
    if (Clicked(ed, kGridModeIcon)) {
        toolkit::IconButtonRec& b = ed.IconButtons[kGridModeIcon];
        b.image = int16_t(b.image >= kGridModeImage && b.image < kLastGridImage ? b.image + 1 : kGridModeImage);
        toolkit::HideMouse(ed);
        toolkit::DrawIconButton(ed, kGridModeIcon);
        // Image 11 gives None, 12 the next enumerator and 13 the one after, so the order of
        // DiagonalStyle has to match the order of the images.
        ed.settings.GridMode = DiagonalStyle(int(DiagonalStyle::None) + b.image - kGridModeImage);
        DrawEditView(ed, ViewPaint::Fresh, false);
        toolkit::ShowMouse(ed);
    }
}

// Each entry carries its own button, so the order here sets only the order of polling. A new
// operation also needs an entry in kModellingIcons to be drawn.
void DispatchModellingPage(Editor& ed) {
    struct Operation {
        int button;
        const char* name;
        void (*command)(Editor&);
    };
    const Operation operations[] = {{kExtrudeIcon, "Extrude Selection", ExtrudeSelection},
                                    {kAddBoxIcon, "Add Box", AddBox},
                                    {kInsetIcon, "Inset Face", InsetFaces},
                                    {kScaleIcon, "Scale Selection", ScaleSelection},
                                    {kMirrorIcon, "Mirror Selection", MirrorSelection},
                                    {kMoveSelectionIcon, "Move Selection", MoveSelectionBy},
                                    {kDrawLineFacesIcon, "Draw Line Faces", DrawLineFaces}};
    for (const Operation& o : operations)
        if (Clicked(ed, o.button)) RunStep(ed, o.name, o.command);
}

}  // namespace

// Labels go into slots 1 to kLayers, slot 0 being left alone, so layer 0 is row 1. The selected
// row is overwritten too: a choice made in the list must be copied to the current layer before
// this runs again.
void ShowLayersInList(Editor& ed) {
    for (int r = 0; r < kLayers; ++r) ed.ListItems[kLayerItems][size_t(r) + 1] = LayerLabel(ed, r);
    ed.ListBoxes[kLayerListBox].selected = int16_t(CurrentLayer(ed) + 1);
}

void DrawLayerList(Editor& ed) {
    ShowLayersInList(ed);
    toolkit::DrawListBox(ed, kLayerListBox);
}

// The box is drawn first and the active page on top of it. Without withTabs the tab buttons are
// left as they are, which suits SelectPanelTab because it draws the changed tabs itself. A page
// number with no case leaves the box empty.
void DrawSidePanel(Editor& ed, bool withTabs) {
    toolkit::HideMouse(ed);
    toolkit::DrawBevelBox(ed, 256, 0, 223, 225, 3, 1, -1);
    if (withTabs) {
        toolkit::DrawBevelBox(ed, 239, 186, 15, 39, 3, 1, -1);
        for (int page = 1; page <= kPages; ++page) toolkit::DrawButton(ed, kPageTabs[page]);
    }
    switch (ed.view.ActivePanel) {
        case kStandardPage: DrawPanelIcons(ed, kStandardIcons); break;
        case kExtendedPage: DrawPanelIcons(ed, kExtendedIcons); break;
        case kLayerPage: DrawLayerPage(ed); break;
        case kIsoPage: DrawPanelIcons(ed, kIsoIcons); break;
        case kGridPage: DrawPanelIcons(ed, kGridIcons); break;
        case kModellingPage: DrawPanelIcons(ed, kModellingIcons); break;
        default: break;
    }
    toolkit::ShowMouse(ed);
}

void SelectPanelTab(Editor& ed, int tab) {
    toolkit::HideMouse(ed);
    // Stays the standard page if tab matches none of the page tabs.
    int shown = kStandardPage;
    for (int page = 1; page <= kPages; ++page) {
        const int t = kPageTabs[page];
        if (t == tab) shown = page;
        toolkit::ButtonRec& b = ed.Buttons[t];
        // Only a tab that was selected is reset and redrawn; the others already look right.
        if (t == tab || b.selected == 0) continue;
        b.selected = 0;
        b.enabled = 1;
        b.down = 0;
        toolkit::DrawButton(ed, t);
    }
    toolkit::ButtonRec& active = ed.Buttons[tab];
    active.selected = 1;
    active.down = 1;
    active.enabled = 0;
    toolkit::DrawButton(ed, tab);
    // Must be set before the panel is drawn, since DrawSidePanel picks the page from it.
    ed.view.ActivePanel = int16_t(shown);
    DrawSidePanel(ed, false);
    toolkit::ShowMouse(ed);
}

// Tabs are polled before the page is looked up, so after a tab click the new page's widgets are
// polled on the same pass and those of the old page are not.
void DispatchTools(Editor& ed) {
    for (int page = 1; page <= kPages; ++page) {
        toolkit::PollButton(ed, kPageTabs[page]);
        if (ed.WidgetResult != 0) SelectPanelTab(ed, kPageTabs[page]);
    }
    switch (ed.view.ActivePanel) {
        case kStandardPage: DispatchStandardPage(ed); break;
        case kExtendedPage:
            if (Clicked(ed, kSpinToSolidIcon)) RunStep(ed, "Spin To Solid", SpinToSolid);
            break;
        case kLayerPage: DispatchLayerPage(ed); break;
        case kIsoPage: DispatchIsoPage(ed); break;
        case kGridPage: DispatchGridPage(ed); break;
        case kModellingPage: DispatchModellingPage(ed); break;
        default: break;
    }
}

}  // namespace editor
