// The tabbed side panel below the isometric view and the dispatcher that
// starts what its controls stand for.
#pragma once

#include "editor/editor.h"
#include "editor/screen/main_screen_slots.h"

namespace editor {

// The pages of ActivePanel, in the order of their tabs.
enum SidePanelPage : int {
    kStandardPage = 1,
    kExtendedPage = 2,
    kLayerPage = 3,
    kIsoPage = 4,
    kGridPage = 5,
    kModellingPage = 6,
};
constexpr int kPages = 6;
// The tab of each page, by page (entry 0 is none): the modelling page's
// record came after the others were taken.
constexpr int kPageTabs[kPages + 1] = {0, kStdTab, kExtTab, kLyrTab, kIsoTab, kGriTab, kModTab};

// The layer list box shows the model's labels and current layer: they are
// copied into its list just before it is drawn or polled, so the model
// stays their one owner.
void ShowLayersInList(Editor& ed);
void DrawLayerList(Editor& ed);

// The page shown, and with withTabs the tab strip above it.
void DrawSidePanel(Editor& ed, bool withTabs);
// Shows the page of the tab's button.
void SelectPanelTab(Editor& ed, int tab);
// Once per main-loop pass: the tabs, then the controls of the page shown.
void DispatchTools(Editor& ed);

}  // namespace editor
