// The four-view layout: the editing area split into the top, front and
// side panes and an isometric picture, arranged as in a three-view
// drawing (top above front, side beside front, the picture in the fourth
// corner). Each pane keeps its own scroll; the zoom is shared.
#pragma once

#include "editor/editor.h"
#include "editor/views/view_state.h"

namespace editor {

// The editing area of the one-view screen.
constexpr EditPane kEditingArea{15, 227, 433, 412, ViewDirection::Front};

// The "4" key and the Edit menu's item: splits the editing area into the
// panes, or joins it again into one view of the current pane.
void ToggleFourViews(Editor& ed);
// The pane of view (1 front, 2 side, 3 top) becomes the editing view.
void SelectPane(Editor& ed, int view);
// The view whose pane holds pixel (x, y); 0 for none.
int PaneAt(const Editor& ed, int x, int y);
// Once per main-loop pass, before clicks are handled: the pane under the
// pointer becomes the editing view, and the view buttons show it.
void FollowPointer(Editor& ed);
// The one-view screen as the settings keep it: in four views, the current
// pane's view with the point at its centre in the middle.
EditPane OneViewPane(const Editor& ed);

// The panes' views in reading order: top, front, side.
constexpr int kPaneViews[3] = {3, 1, 2};
// Runs draw once with each pane as the editing view, or once in one
// view, and then comes back to the current pane.
template <typename Draw>
void ForEachPane(Editor& ed, Draw draw) {
    if (!ed.view.FourViews) {
        draw();
        return;
    }
    const int current = int(ed.settings.EditView);
    for (int view : kPaneViews) {
        SelectPane(ed, view);
        draw();
    }
    SelectPane(ed, current);
}

// The lines between the panes, in the frame's colour.
void DrawPaneGaps(Editor& ed);
// Pixel (x, y) lies in the editing area, in one view or in four.
bool InsideEditingArea(int x, int y);
// The mouse is over the isometric quadrant of the four-view layout.
bool InsideIsoPane(const Editor& ed);
// The isometric picture in its quadrant, when four views are on; with the
// isometric view switched off the quadrant is left black. onlyMoved as
// for the isometric view's own picture.
void DrawIsoPane(Editor& ed, bool onlyMoved);
void ClearIsoPane(Editor& ed);

}  // namespace editor
