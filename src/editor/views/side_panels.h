// The tabbed side panel below the isometric view and the dispatcher that
// starts what its controls stand for.
#pragma once

#include "editor/editor.h"

namespace editor {

// The pages of ActivePanel.
constexpr int kStandardPage = 1, kExtendedPage = 2, kLayerPage = 3, kIsoPage = 4, kGridPage = 5, kModellingPage = 6;
constexpr int kPages = 6;
// The text button of each page's tab, by page from 1 (entry 0 is none):
// the modelling page's came after the other buttons.
constexpr int kPageTabs[kPages + 1] = {0, 14, 15, 16, 17, 18, 21};

// full 0 draws the tab strip too, 1 only the page.
void DrawSidePanel(Editor& ed, int full);
// Shows the page of the tab's button.
void SelectPanelTab(Editor& ed, int tab);
// Once per main-loop pass: the tabs, then the controls of the page shown.
void DispatchTools(Editor& ed);

}  // namespace editor
