// The editing view's state: screen geometry, the grid's extent, the guide
// lines, the rubber band and the layout values the panels read.
#pragma once

#include "editor/app/settings_state.h"

#include "platform/int_index.h"

#include <array>
#include <cstdint>
#include <vector>

#include "toolkit/toolkit.h"

namespace editor {

// One flat view's place on the screen and its scroll: a pane of the
// four-view layout, or the whole editing area of the one-view screen.
struct EditPane {
    int16_t Top = 0, Left = 0, Height = 0, Width = 0;
    ViewDirection View = ViewDirection::Front;
    int16_t RowOffset = 0, ColumnOffset = 0, GridRows = 0, GridColumns = 0;
};

// What DrawEditView paints besides the faces and the view's label: Fresh
// clears the view and draws the grid, Over draws the grid over what is
// there, FacesOnly nothing more.
enum class ViewPaint { Fresh, FacesOnly, Over };

// What a change asks to have redrawn: the operations say what they
// changed, the place that dispatched them draws it once they end.
struct RedrawRequest {
    std::vector<int16_t> ErasedFaces;  // taken off the screen first, while still in the model
    bool EditView = false;
    ViewPaint EditViewPaint = ViewPaint::Fresh;
    bool LayerList = false;
    bool ScreenFrame = false;
    bool TitleBar = false;
};

struct ViewState {
    // Screen geometry (pixels). The editing view's rectangle also bounds
    // every drag.
    int16_t EditViewTop = 15, EditViewLeft = 227, EditViewHeight = 433, EditViewWidth = 412;
    int16_t IsoViewTop = 15, IsoViewLeft = 0, IsoViewHeight = 222, IsoViewWidth = 225;
    int16_t SidePanelTop = 239, SidePanelLeft = 0;
    int16_t ToolBarTop = 450, ToolBarLeft = 227;
    int16_t ActivePanel = 1;

    // Whole grid cells that fit in the view at the current GridSize.
    int16_t GridRows = 43, GridColumns = 41;
    // 1 = faces of disabled layers are not drawn, -1 = they are.
    int16_t HideDisabledLayers = 1;
    bool HidesDisabledLayers() const { return HideDisabledLayers == 1; }
    void SetHideDisabledLayers(bool hide) { HideDisabledLayers = hide ? 1 : -1; }

    // The grid point last computed for the mouse over the editing view.
    int16_t MouseGridH = 0, MouseGridV = 0;
    // Where the guide lines were last drawn.
    int16_t GuidePrevH = 0, GuidePrevV = 0;
    // 1 while they are on the screen; clearing the view or leaving it takes
    // them off, and then they are drawn again even at the same point.
    int16_t GuideLinesShown = 0;
    // 1 while the mouse was over the editing view on the last pass.
    int16_t MouseInView = 0;
    // Grid point at which the rubber band was last drawn; kept between bands.
    int16_t LastBandH = 0, LastBandV = 0;
    // Pixels under the band's four edges: top, bottom, left, right, with
    // the top-left pixel of each saved strip.
    std::array<toolkit::SavedRect, 4> RubberBandSave{};
    std::array<int16_t, 4> RubberBandX{}, RubberBandY{};
    std::array<int8_t, 4> RubberBandSaved{};
    // Picking's and the drags' working arrays, one row per face.
    platform::IntVector<int16_t> PickCandidates;                      // 0..FaceLimit
    platform::IntVector<platform::IntArray<int16_t, 3>> DragCorners;  // 0..FaceLimit, columns 1 face and 2 corner

    // The four-view layout. While it is on, the editing view's fields and
    // EditView hold the current pane (the one the pointer was last in) and
    // Panes, by view 1..3, the others; everything that works on "the
    // editing view" then works on that pane.
    bool FourViews = false;
    std::array<EditPane, 4> Panes{};

    // The redraws asked for since the last were drawn.
    RedrawRequest Redraw;
};

}  // namespace editor
