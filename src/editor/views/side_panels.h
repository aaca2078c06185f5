// The tabbed side panel below the isometric view and the dispatcher that
// starts what its controls stand for.
#pragma once

#include "editor/editor.h"

namespace editor {

// The pages of ActivePanel.
constexpr int kStandardPage = 1, kExtendedPage = 2, kLayerPage = 3, kIsoPage = 4, kGridPage = 5;
// The tabs are text buttons 14 to 18, one per page.
constexpr int kFirstTab = 14, kLastTab = 18;

// The layer list box shows the model's labels and current layer: they are
// copied into its list just before it is drawn or polled, so the model
// stays their one owner.
void ShowLayersInList(Editor& ed);
void DrawLayerList(Editor& ed);

// full 0 draws the tab strip too, 1 only the page.
void DrawSidePanel(Editor& ed, int full);
void SelectPanelTab(Editor& ed, int tab);
// Once per main-loop pass: the tabs, then the controls of the page shown.
void DispatchTools(Editor& ed);

}  // namespace editor
