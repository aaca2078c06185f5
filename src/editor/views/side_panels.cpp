#include "editor/views/side_panels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/edit/rotation.h"
#include "editor/edit/spin_to_solid.h"
#include "editor/views/edit_view.h"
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
    int button;
    std::string_view label;
};
constexpr PanelIcon kStandardIcons[] = {{13, "Add Face"},
                                        {14, "Delete Selection"},
                                        {15, "Duplicate Selection"},
                                        {16, "Flip Sel. Horizontal"},
                                        {17, "Flip Sel. Vertical"},
                                        {18, "Rotate Selection..."}};
constexpr PanelIcon kExtendedIcons[] = {{19, "Spin Sel. To Solid..."}};
constexpr PanelIcon kIsoIcons[] = {{20, "Zoom In"},
                                   {21, "Zoom Out"},
                                   {22, "Toggle Auto Rotate"},
                                   {23, "Select Iso Mode"},
                                   {24, "Toggle Iso Points"}};
constexpr PanelIcon kGridIcons[] = {{20, "Zoom In"}, {21, "Zoom Out"}, {25, "Select Grid Mode"}};
constexpr PanelIcon kHideDisabled{26, "Hide Disabled Layers"};

// The images of the two cycling buttons.
constexpr int kIsoModeImage = 14, kIsoOffImage = 17;
constexpr int kGridModeImage = 11, kLastGridImage = 13;

void DrawPanelIcon(Editor& ed, const PanelIcon& icon) {
    toolkit::DrawIconButton(ed, icon.button);
    toolkit::DrawText(ed, icon.label, 0, ed.IconButtons[icon.button].top + 8, kPanelLabelLeft);
}

template <size_t N>
void DrawPanelIcons(Editor& ed, const PanelIcon (&icons)[N]) {
    for (const PanelIcon& icon : icons) DrawPanelIcon(ed, icon);
}

void DrawLayerPage(Editor& ed) {
    ed.TextFields[3].text.Set(CurrentLayerName(ed));
    toolkit::DrawScrollBar(ed, 5, 0);
    toolkit::DrawListBox(ed, 5);
    toolkit::DrawLabel(ed, 5);
    toolkit::DrawTextField(ed, 3);
    for (int b = 4; b <= 6; ++b) toolkit::DrawButton(ed, b);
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

bool Pressed(const Editor& ed, int button) { return ed.IconButtons[button].down != 0; }

void DispatchStandardPage(Editor& ed) {
    if (Clicked(ed, 13)) RunStep(ed, "Add Face", AddFace);
    if (Clicked(ed, 14)) RunStep(ed, "Delete Selection", DeleteSelection);
    if (Clicked(ed, 15)) RunStep(ed, "Duplicate Selection", DuplicateSelection);
    if (Clicked(ed, 16)) RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    if (Clicked(ed, 17)) RunStep(ed, "Flip Vertical", FlipSelectionVertical);
    if (Clicked(ed, 18)) RunStep(ed, "Rotate Selection", RotateSelection);
}

void DispatchLayerPage(Editor& ed) {
    toolkit::EditTextField(ed, 3);
    if (ed.WidgetResult == 1) RunStep(ed, "Rename Layer", RenameLayer);
    toolkit::PollListBox(ed, 5);
    if (ed.WidgetResult == 1) ChooseLayer(ed);
    toolkit::PollScrollBar(ed, 5);
    if (ed.WidgetResult != 0) {
        toolkit::ListBoxRec& list = ed.ListBoxes[5];
        list.shown = list.first;
        list.first = int16_t(std::nearbyint(ed.ScrollBars[5].value));
        toolkit::HideMouse(ed);
        toolkit::DrawListBox(ed, 5);
        toolkit::ShowMouse(ed);
    }
    struct LayerCommand {
        const char* name;
        void (*command)(Editor&);
    };
    const LayerCommand layerButtons[] = {
        {"Toggle Layer", ToggleLayer}, {"Move To Layer", MoveSelectionToLayer}, {"Filter", FilterLayer}};
    for (int b = 4; b <= 6; ++b) {
        toolkit::PollButton(ed, b);
        if (ed.WidgetResult != 0) RunStep(ed, layerButtons[b - 4].name, layerButtons[b - 4].command);
    }
    if (Clicked(ed, kHideDisabled.button)) {
        ed.view.HideDisabledLayers = Pressed(ed, kHideDisabled.button) ? 1 : -1;
        DrawEditView(ed, 0, 0);
        ed.iso.IsoRedraw = 1;
    }
}

void NextIsoMode(Editor& ed) {
    toolkit::IconButtonRec& b = ed.IconButtons[23];
    b.image = int16_t(b.image >= kIsoModeImage && b.image < kIsoOffImage ? b.image + 1 : kIsoModeImage);
    RedrawIcon(ed, 23);
    switch (b.image) {
        case kIsoModeImage:
            ed.settings.IsoVisible = 1;
            ed.settings.IsoMode = "1";
            break;
        case kIsoModeImage + 1: ed.settings.IsoMode = "2"; break;
        case kIsoModeImage + 2: ed.settings.IsoMode = "3"; break;
        default:
            toolkit::HideMouse(ed);
            toolkit::FillRect(ed, 1, 31, 224, 236, 0);
            toolkit::ShowMouse(ed);
            ed.settings.IsoVisible = -1;
            ClearIsoPane(ed);
            break;
    }
    ed.iso.IsoRedraw = 1;
}

void DispatchIsoPage(Editor& ed) {
    if (Clicked(ed, 20)) {
        ed.iso.IsoDistance = int16_t(ed.iso.IsoDistance + 1 >= 0 ? -1 : ed.iso.IsoDistance + 1);
        ed.iso.IsoRedraw = 1;
    }
    if (Clicked(ed, 21)) {
        ed.iso.IsoDistance = int16_t(std::max(ed.iso.IsoDistance - 1, -32768));
        ed.iso.IsoRedraw = 1;
    }
    if (Clicked(ed, 22)) ed.settings.IsoAutoRotate = Pressed(ed, 22) ? 1 : -1;
    if (Clicked(ed, 23)) NextIsoMode(ed);
    if (Clicked(ed, 24)) {
        ed.settings.IsoPoints = Pressed(ed, 24) ? "on" : "off";
        ed.iso.IsoRedraw = 1;
    }
}

void DispatchGridPage(Editor& ed) {
    if (Clicked(ed, 20)) ZoomEditView(ed, +1);
    if (Clicked(ed, 21)) ZoomEditView(ed, -1);
    if (Clicked(ed, 25)) {
        toolkit::IconButtonRec& b = ed.IconButtons[25];
        b.image = int16_t(b.image >= kGridModeImage && b.image < kLastGridImage ? b.image + 1 : kGridModeImage);
        toolkit::HideMouse(ed);
        toolkit::DrawIconButton(ed, 25);
        ed.settings.GridMode = std::string(1, char('1' + b.image - kGridModeImage));
        DrawEditView(ed, 0, 0);
        toolkit::ShowMouse(ed);
    }
}

}  // namespace

void DrawSidePanel(Editor& ed, int full) {
    toolkit::HideMouse(ed);
    toolkit::DrawBevelBox(ed, 256, 0, 223, 225, 3, 1, -1);
    if (full == 0) {
        toolkit::DrawBevelBox(ed, 239, 155, 15, 70, 3, 1, -1);
        for (int t = kFirstTab; t <= kLastTab; ++t) toolkit::DrawButton(ed, t);
    }
    switch (ed.view.ActivePanel) {
        case kStandardPage: DrawPanelIcons(ed, kStandardIcons); break;
        case kExtendedPage: DrawPanelIcons(ed, kExtendedIcons); break;
        case kLayerPage: DrawLayerPage(ed); break;
        case kIsoPage: DrawPanelIcons(ed, kIsoIcons); break;
        case kGridPage: DrawPanelIcons(ed, kGridIcons); break;
        default: break;
    }
    toolkit::ShowMouse(ed);
}

void SelectPanelTab(Editor& ed, int tab) {
    toolkit::HideMouse(ed);
    for (int t = kFirstTab; t <= kLastTab; ++t) {
        toolkit::ButtonRec& b = ed.Buttons[t];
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
    ed.view.ActivePanel = int16_t(tab - 13);
    DrawSidePanel(ed, 1);
    toolkit::ShowMouse(ed);
}

void DispatchTools(Editor& ed) {
    for (int t = kFirstTab; t <= kLastTab; ++t) {
        toolkit::PollButton(ed, t);
        if (ed.WidgetResult != 0) SelectPanelTab(ed, t);
    }
    switch (ed.view.ActivePanel) {
        case kStandardPage: DispatchStandardPage(ed); break;
        case kExtendedPage:
            if (Clicked(ed, 19)) RunStep(ed, "Spin To Solid", SpinToSolid);
            break;
        case kLayerPage: DispatchLayerPage(ed); break;
        case kIsoPage: DispatchIsoPage(ed); break;
        case kGridPage: DispatchGridPage(ed); break;
        default: break;
    }
}

}  // namespace editor
