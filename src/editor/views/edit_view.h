// The editing view: one orthographic projection of the model on a square
// grid, the title bar and the fixed frame around the views.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "editor/editor.h"
#include "editor/views/view_axes.h"
#include "editor/views/view_drawing.h"

namespace editor {

// Grid point (H, V) to pixel. Far corners lie far off the screen, so the
// pixel is kept in 32 bits rather than wrapped into 16. Inline: a repaint
// maps every corner of every face.
inline int GridColumn(const Editor& ed, int h) { return (h + ed.settings.ColumnOffset) * ed.settings.GridSize + ed.view.EditViewLeft; }
inline int GridRow(const Editor& ed, int v) { return (v + ed.settings.RowOffset) * ed.settings.GridSize + ed.view.EditViewTop; }
// The grid point nearest to the pixel, with the view's truncating division.
int16_t GridPointH(const Editor& ed, int mouseX);
int16_t GridPointV(const Editor& ed, int mouseY);

// The text of the title bar.
std::string TitleText(const Editor& ed);

// titleToo redraws the title bar.
void DrawEditView(Editor& ed, ViewPaint mode, bool titleToo);
// A rectangle of each flat view's pixels, by view 1..3: in four views one
// in each pane, in one view only the editing view's counts.
using PaneAreas = std::array<PixelRect, 4>;
PaneAreas Union(const PaneAreas& a, const PaneAreas& b);
// The areas cleared and what DrawEditView(ed, ViewPaint::Over, false)
// paints there, each pane within its own. Where the views were last
// painted whole and only faces within the areas changed since, the screen
// ends as a whole repaint would leave it; the faces need not be erased.
void RepaintEditViewArea(Editor& ed, const PaneAreas& areas);
// How the editing view (in four views the current pane) maps grid points
// to pixels, read once for many faces: the frame's byte stores between
// faces could change the editor's fields for all the compiler knows, so it
// would read them again for each.
struct GridMapping {
    int16_t CornerRec::*h;
    int16_t CornerRec::*v;
    int columnOffset, rowOffset, gridSize, left, top;

    // Inline, so that the mapping's address never escapes and its fields
    // stay in registers.
    explicit GridMapping(const Editor& ed)
        : h(AxesOfView(ed.settings.EditView).h),
          v(AxesOfView(ed.settings.EditView).v),
          columnOffset(ed.settings.ColumnOffset),
          rowOffset(ed.settings.RowOffset),
          gridSize(ed.settings.GridSize),
          left(ed.view.EditViewLeft),
          top(ed.view.EditViewTop) {}
    int Column(int gridH) const { return (gridH + columnOffset) * gridSize + left; }
    int Row(int gridV) const { return (gridV + rowOffset) * gridSize + top; }
    // FaceArea of the face with these corners, from the corners' extremes
    // in grid units: a pixel grows with its grid point, so the extremes
    // map to the bounds. Inline: the repaints test every face.
    PixelRect FaceBounds(const FaceCornerSet& c) const {
        int h1 = c[1].*h, h2 = h1, v1 = c[1].*v, v2 = v1;
        for (int k = 2; k <= 4; ++k) {
            const int ch = c[k].*h, cv = c[k].*v;
            h1 = std::min(h1, ch);
            h2 = std::max(h2, ch);
            v1 = std::min(v1, cv);
            v2 = std::max(v2, cv);
        }
        return {Column(h1) - 1, Row(v1) - 1, Column(h2) + 2, Row(v2) + 2};
    }
};
// The pixels a face of the view can cover, its corner boxes included.
PixelRect FaceArea(const Editor& ed, int face);
void EraseFace(Editor& ed, int face);
// The face's lines and corner boxes in colour 0 in the view mapping maps
// (the editing view, in four views the current pane), cut to window.
void ErasePaneFace(Editor& ed, const GridMapping& mapping, int face, const PixelRect& window);
// The clip rectangle becomes the view's own.
void ClipToView(Editor& ed);
// Follow moves the guides to the mouse's grid point, Redraw draws them
// there even when it did not move, Remove takes them away.
enum class GuideStep { Follow, Redraw, Remove };
void DrawGuideLines(Editor& ed, GuideStep step);
void ZoomEditView(Editor& ed, int step);
// WidgetResult = 1 when the mouse on the view's border scrolled it.
void EdgeScroll(Editor& ed);
void DrawScreenFrame(Editor& ed);
void DrawTitleBar(Editor& ed);
// The bar with another text in the title's place, for what a mode or a
// drag has to say while it lasts.
void DrawTitleBar(Editor& ed, const std::string& text);

// The scrolling keys: arrows move the offsets by one cell, Home centres
// coordinate 0, "7" returns to grid size 10 and centres.
void ScrollEditView(Editor& ed, int rowStep, int columnStep);
void CentreEditView(Editor& ed);
void ResetGridSize(Editor& ed);

// Status-strip buttons 1..3 choose EditView, 4..6 DragMode.
void PollViewButtons(Editor& ed);
// Marks `chosen` the active one of the three icon buttons first..first + 2
// and redraws them.
void ActivateInGroup(Editor& ed, int first, int chosen);

}  // namespace editor
