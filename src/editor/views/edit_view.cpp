/*
 * Paints the flat views of the model and turns pointer, key and button input into changes of
 * scroll, zoom and view. Scrolling, zooming and choosing a view end in DrawEditView, which runs
 * PaintEditView once, or once for each pane in four views. The shared state is in ed.view and
 * ed.settings: coordinate 0 lies RowOffset and ColumnOffset cells from the view's top left, and
 * GridSize is the cell in pixels. PaintEditView resets the clip rectangle and marks the isometric
 * view as due for redrawing, so a caller that needs either otherwise must set it again afterwards.
 */
#include "editor/views/edit_view.h"

#include <algorithm>
#include <cmath>

#include "editor/files/directory.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/views/four_views.h"
#include "editor/views/side_panels.h"
#include "editor/views/view_axes.h"
#include "editor/views/view_drawing.h"
#include "toolkit/buttons.h"
#include "toolkit/graphics.h"
#include "toolkit/menus.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/tool_tip.h"

namespace editor {

namespace {

constexpr uint16_t kDotted = 0x1111;

// The view's own rectangle: its clip, and the window its lines are cut to.
PixelRect ViewWindow(const Editor& ed) {
    return {ed.view.EditViewLeft, ed.view.EditViewTop, ed.view.EditViewLeft + ed.view.EditViewWidth, ed.view.EditViewTop + ed.view.EditViewHeight};
}

void DrawGrid(Editor& ed) {
    int left = ed.view.EditViewLeft, top = ed.view.EditViewTop, gs = ed.settings.GridSize;
    toolkit::Canvas canvas(ed);
    // Coordinate 0 lies RowOffset cells below the top and ColumnOffset cells right of the left
    // edge, so these two lines follow the axes as the view scrolls.
    canvas.DrawLine(left, top + gs * ed.settings.RowOffset, left + ed.view.EditViewWidth, top + gs * ed.settings.RowOffset, 8, kDotted);
    canvas.DrawLine(left + gs * ed.settings.ColumnOffset, top, left + gs * ed.settings.ColumnOffset, top + ed.view.EditViewHeight, 8, kDotted);
    // With cells of 6 pixels or fewer the single dots are left out, and only those at every tenth
    // point below remain.
    if (gs > 6)
        for (int r = 0; r <= ed.view.GridRows + 1; ++r)
            for (int c = 0; c <= ed.view.GridColumns + 1; ++c) canvas.SetPixel(left + c * gs, top + r * gs, 8);
    // The remainder keeps its sign and shifts the dots onto multiples of ten. With RowOffset 23,
    // mr is -3 and the first row of dots lies 3 cells down, at coordinate -20. With RowOffset -7,
    // mr is 7 and the first row lies 7 cells above the view, at coordinate 0.
    int mr = (-ed.settings.RowOffset) % 10, mc = (-ed.settings.ColumnOffset) % 10;
    for (int r = 0; r <= (ed.view.GridRows + 1) / 10; ++r)
        for (int c = 0; c <= (ed.view.GridColumns + 1) / 10; ++c)
            canvas.SetPixel(left - gs * mc + 10 * gs * c, top - gs * mr + 10 * gs * r, 7);
}

// The face's corners as pixels, 1..4.
struct FacePixels {
    // Element 0 is unused, so that the indices match the corner numbers.
    int x[5], y[5];
};

// The mapping's member pointers h and v pick which two coordinates of a corner this view shows;
// the third is dropped.
FacePixels ProjectFace(const GridMapping& m, const FaceCornerSet& corners) {
    FacePixels p{};
    for (int k = 1; k <= 4; ++k) {
        p.x[k] = m.Column(corners[k].*m.h);
        p.y[k] = m.Row(corners[k].*m.v);
    }
    return p;
}

// What the faces of one drawing of the view share.
struct FaceDrawing {
    toolkit::Canvas canvas;
    PixelRect window;
};

// whole: DrawnWhole for the face's FaceBounds, found once for all its lines.
void DrawOutlineAndCorners(FaceDrawing& d, const FacePixels& p, bool whole, int outline, int corner) {
    for (int k = 1; k <= 4; ++k) {
        // The next corner round the face: 1, 2 and 3 lead to 2, 3 and 4, and 4 leads back to 1,
        // which closes the outline.
        int n = k % 4 + 1;
        DrawFaceLine(d.canvas, d.window, whole, p.x[k], p.y[k], p.x[n], p.y[n], outline);
    }
    // A second loop, so that no outline line is drawn across a finished corner box.
    for (int k = 1; k <= 4; ++k) DrawFaceCornerBox(d.canvas, whole, p.x[k], p.y[k], corner);
}

void DrawDiagonals(FaceDrawing& d, const FacePixels& p, bool whole, int colour) {
    DrawFaceLine(d.canvas, d.window, whole, p.x[1], p.y[1], p.x[3], p.y[3], colour);
    DrawFaceLine(d.canvas, d.window, whole, p.x[2], p.y[2], p.x[4], p.y[4], colour);
}

void DrawViewFace(Editor& ed, FaceDrawing& d, DiagonalStyle gridMode, const FacePixels& p, bool whole, int face,
                  bool selected) {
    switch (gridMode) {
        case DiagonalStyle::Plain: DrawDiagonals(d, p, whole, selected ? kSelectedDiagonalColour : kDiagonalColour); break;
        // Here the diagonals keep the layer's colour even for a selected face; the selection then
        // shows only in the outline and the corners.
        case DiagonalStyle::LayerColour: DrawDiagonals(d, p, whole, ed.model.FaceLayer[face]); break;
        default: break;
    }
    // Drawn after the diagonals, which end in the same corners and would otherwise cover them.
    DrawOutlineAndCorners(d, p, whole, selected ? kSelectedOutlineColour : kOutlineColour,
                          selected ? kSelectedCornerColour : kCornerColour);
}

const char* ViewLabel(ViewDirection view) {
    switch (view) {
        case ViewDirection::Side: return "Side";
        case ViewDirection::Top: return "Top";
        default: return "Front";
    }
}

// The four guide lines through (h, v) and (-h, -v), spanning the grid.
void GuideLinePair(Editor& ed, int h, int v, int colour, uint16_t style) {
    int left = ed.view.EditViewLeft, top = ed.view.EditViewTop, gs = ed.settings.GridSize;
    int x = (ed.settings.ColumnOffset + h) * gs + left;
    int y = (ed.settings.RowOffset + v) * gs + top;
    // The lines end at the last whole cell, not at the view's edge, which may lie a part of a cell
    // further on.
    toolkit::DrawLine(ed, x, top, x, top + gs * ed.view.GridRows, colour, style);
    toolkit::DrawLine(ed, left, y, left + gs * ed.view.GridColumns, y, colour, style);
}

void SetOffsetsAndRedraw(Editor& ed, int rowOffset, int columnOffset) {
    toolkit::HideMouse(ed);
    // The sums arrive as int and pass through Saturate before they are stored in the narrower
    // offsets.
    ed.settings.RowOffset = Saturate(rowOffset);
    ed.settings.ColumnOffset = Saturate(columnOffset);
    DrawEditView(ed, ViewPaint::Fresh, false);
    // Must follow DrawEditView, whose painting marks the isometric view as due; a changed offset
    // alone moves nothing there.
    ed.iso.SetRedrawDue(false);
    toolkit::ShowMouse(ed);
}

// DrawEditView limited to the pixels of area. Faces that cannot reach
// the area are passed over; the rest are drawn in their order, their
// lines cut to the whole view as always.
void PaintEditView(Editor& ed, ViewPaint mode, bool titleToo, const PixelRect& area) {
    toolkit::DrawToolTip(ed, false);
    ed.iso.SetRedrawDue(true);
    int left = ed.view.EditViewLeft, top = ed.view.EditViewTop;
    if (mode == ViewPaint::Fresh) {
        // A fresh paint clears the whole view, not just the area, and the guide lines go with it.
        // Their flag is therefore dropped, so that the next DrawGuideLines does not take them for
        // still shown.
        toolkit::FillRect(ed, left, top, left + ed.view.EditViewWidth, top + ed.view.EditViewHeight, 0);
        ed.view.GuideLinesShown = 0;
    }
    const PixelRect view = ViewWindow(ed), part = Intersection(area, view);
    if (!part.Empty()) {
        toolkit::SetClip(ed, part.x1, part.y1, part.x2, part.y2);
        // FacesOnly draws over the grid already on the screen and clears nothing.
        if (mode != ViewPaint::FacesOnly) DrawGrid(ed);

        // Unselected faces first, so that the selection is drawn over them.
        FaceDrawing d{toolkit::Canvas(ed), view};
        const DiagonalStyle gridMode = ed.settings.GridMode;
        std::vector<char> selected = SelectedMask(ed);
        // Read once from the current view, so the view and its offsets must not change until both
        // loops are done.
        const GridMapping mapping(ed);
        const FaceCornerSet* corners = ed.model.FaceCorners.data();
        const int faces = ed.model.FaceCount;
        const bool hides = ed.view.HidesDisabledLayers();
        // The cheaper test first: most faces lie outside a repaint's area.
        for (int f = 1; f <= faces; ++f) {
            if (selected[f]) continue;
            const PixelRect bounds = mapping.FaceBounds(corners[f]);
            if (Overlap(bounds, part) && (!hides || FaceShown(ed, f)))
                DrawViewFace(ed, d, gridMode, ProjectFace(mapping, corners[f]), DrawnWhole(d.canvas, view, bounds), f, false);
        }
        for (int f = 1; f <= faces; ++f) {
            // This pass does not ask FaceShown: a selected face is drawn even while disabled
            // layers are hidden.
            if (!selected[f]) continue;
            const PixelRect bounds = mapping.FaceBounds(corners[f]);
            if (Overlap(bounds, part))
                DrawViewFace(ed, d, gridMode, ProjectFace(mapping, corners[f]), DrawnWhole(d.canvas, view, bounds), f, true);
        }

        // Drawn last so that no face covers the label, and within the clip, so a small repaint
        // touches only its own part of it.
        toolkit::DrawText(ed, ViewLabel(ed.settings.EditView), 15, top + 3, left + 3);
    }
    // The clip is reset even when nothing had to be painted. It does not return to the caller's
    // rectangle, so DrawGuideLines sets its own again after each call.
    toolkit::ResetClip(ed);
    if (titleToo) DrawTitleBar(ed);
    toolkit::DrawToolTip(ed, true);
}

}  // namespace

void ErasePaneFace(Editor& ed, const GridMapping& mapping, int face, const PixelRect& window) {
    const FaceCornerSet& corners = ed.model.FaceCorners[face];
    const PixelRect bounds = mapping.FaceBounds(corners);
    // Nothing of a face wholly outside is drawn: it need not be cut.
    if (!Overlap(bounds, window)) return;
    FacePixels p = ProjectFace(mapping, corners);
    FaceDrawing d{toolkit::Canvas(ed), window};
    const bool whole = DrawnWhole(d.canvas, window, bounds);
    // Both diagonals are blackened whatever GridMode says, so the caller need not know in which
    // style the face was drawn. Lines and grid dots that crossed the face are lost too, until a
    // later paint restores them.
    DrawDiagonals(d, p, whole, 0);
    DrawOutlineAndCorners(d, p, whole, 0, 0);
}

void ClipToView(Editor& ed) {
    toolkit::SetClip(ed, ed.view.EditViewLeft, ed.view.EditViewTop, ed.view.EditViewLeft + ed.view.EditViewWidth,
                     ed.view.EditViewTop + ed.view.EditViewHeight);
}

// Marks `chosen` the active one of the three icon buttons first..first + 2
// and redraws them.
void ActivateInGroup(Editor& ed, int first, int chosen) {
    toolkit::HideMouse(ed);
    for (int b = first; b < first + 3; ++b) {
        ed.IconButtons[b].active = b == chosen ? 1 : 0;
        toolkit::DrawIconButton(ed, b);
    }
    toolkit::ShowMouse(ed);
}


// Taking off half a cell and adding one rounds to the nearer point. With cells of 10 pixels, the
// view's left at 0 and no offset, pixel 14 gives 9 / 10 + 1 = 1 and pixel 15 gives 10 / 10 + 1 =
// 2.
int16_t GridPointH(const Editor& ed, int mouseX) {
    return Saturate((mouseX - ed.settings.GridSize / 2 - ed.view.EditViewLeft) / ed.settings.GridSize - ed.settings.ColumnOffset + 1);
}
int16_t GridPointV(const Editor& ed, int mouseY) {
    return Saturate((mouseY - ed.settings.GridSize / 2 - ed.view.EditViewTop) / ed.settings.GridSize - ed.settings.RowOffset + 1);
}

std::string TitleText(const Editor& ed) {
    std::string tail = " (" + std::to_string(ed.model.FaceCount) + ") - ZEPT Designer " + ed.folders.VersionText;
    // Blanks at the end of the name are cut off. A name that is empty or all blanks finds no last
    // character and is shown as Untitled.
    size_t last = ed.file.ModelFileName.find_last_not_of(' ');
    if (last == std::string::npos) return " Untitled" + tail;
    return " " + PrintableText(ed.file.ModelFileName.substr(0, last + 1)) + tail;
}

void DrawEditView(Editor& ed, ViewPaint mode, bool titleToo) {
    if (!ed.view.FourViews) {
        PaintEditView(ed, mode, titleToo, ViewWindow(ed));
        return;
    }
    // The panes are painted without the title bar, which is drawn once after them rather than
    // three times.
    ForEachPane(ed, [&] { PaintEditView(ed, mode, false, ViewWindow(ed)); });
    if (mode == ViewPaint::Fresh) DrawPaneGaps(ed);
    if (titleToo) DrawTitleBar(ed);
}

PaneAreas Union(const PaneAreas& a, const PaneAreas& b) {
    PaneAreas u;
    // Works view by view, element 0 included, so an area in one pane never spreads to another.
    for (size_t i = 0; i < u.size(); ++i) u[i] = Union(a[i], b[i]);
    return u;
}

void RepaintEditViewArea(Editor& ed, const PaneAreas& areas) {
    ForEachPane(ed, [&] {
        // ForEachPane makes each pane current in turn, so EditView picks the rectangle that
        // belongs to it.
        const PixelRect& area = areas[size_t(ed.settings.EditView)];
        // Cleared first: what moved need not be drawn in black, and what a
        // whole repaint leaves black is black here too.
        const PixelRect part = Intersection(area, ViewWindow(ed));
        if (!part.Empty()) {
            toolkit::SetClip(ed, part.x1, part.y1, part.x2, part.y2);
            toolkit::FillRect(ed, part.x1, part.y1, part.x2, part.y2, 0);
        }
        // The paint is Over, which clears nothing itself and relies on the fill above. It gets the
        // uncut area, since PaintEditView cuts it to the view again.
        PaintEditView(ed, ViewPaint::Over, false, area);
    });
}

PixelRect FaceArea(const Editor& ed, int face) {
    // Faces are numbered from 1; any other number gives a default rectangle instead of reading
    // outside the corners.
    if (face < 1 || face > ed.model.FaceCount) return {};
    return GridMapping(ed).FaceBounds(ed.model.FaceCorners[face]);
}

void EraseFace(Editor& ed, int face) {
    if (face < 1 || face > ed.model.FaceCount) return;
    if (!ed.view.FourViews) {
        // With one view the clip already in force is the limit, so the caller sets it first, as
        // DrawRequested does.
        ErasePaneFace(ed, GridMapping(ed), face, ClipWindow(ed));
        return;
    }
    // A changed face is drawn in every pane: it is taken off all of them.
    const PixelRect clip = ClipWindow(ed);
    ForEachPane(ed, [&] {
        ClipToView(ed);
        ErasePaneFace(ed, GridMapping(ed), face, ViewWindow(ed));
    });
    // ClipToView replaced the clip for each pane; the caller gets back the one it had set.
    toolkit::SetClip(ed, clip.x1, clip.y1, clip.x2, clip.y2);
}

void DrawGuideLines(Editor& ed, GuideStep step) {
    int clip[4] = {ed.ClipX1, ed.ClipY1, ed.ClipX2, ed.ClipY2};
    ClipToView(ed);
    int h = ed.view.MouseGridH, v = ed.view.MouseGridV;
    // Nothing to do while the guides are shown and the pointer stays on the same grid point. Only
    // Follow may stop here: Redraw must draw again, and Remove must erase.
    if (h == ed.view.GuidePrevH && v == ed.view.GuidePrevV && step == GuideStep::Follow && ed.view.GuideLinesShown == 1) {
        toolkit::SetClip(ed, clip[0], clip[1], clip[2], clip[3]);
        return;
    }
    toolkit::HideMouse(ed);
    // Erased with solid black lines, which cover the dotted ones whatever the phase of their dots.
    GuideLinePair(ed, ed.view.GuidePrevH, ed.view.GuidePrevV, 0, 0xFFFF);
    GuideLinePair(ed, -ed.view.GuidePrevH, -ed.view.GuidePrevV, 0, 0xFFFF);
    ed.view.GuidePrevH = int16_t(h);
    ed.view.GuidePrevV = int16_t(v);
    // Remove stops at the black lines and leaves the gaps they cut in the picture; FollowPointer
    // repaints the view itself afterwards.
    if (step != GuideStep::Remove) {
        // The erasing lines cut through the grid and the faces: they are
        // repainted before the new guides go on. The guides are the
        // current pane's, so the other panes keep what they show.
        PaintEditView(ed, ViewPaint::Over, false, ViewWindow(ed));
        // PaintEditView has reset the clip, and the new guides must stay inside the view.
        ClipToView(ed);
        GuideLinePair(ed, h, v, 15, kDotted);
        GuideLinePair(ed, -h, -v, 7, kDotted);
    }
    ed.view.GuideLinesShown = step == GuideStep::Remove ? 0 : 1;
    toolkit::ShowMouse(ed);
    toolkit::SetClip(ed, clip[0], clip[1], clip[2], clip[3]);
}

void ZoomEditView(Editor& ed, int step) {
    int size = ed.settings.GridSize + step;
    // A size outside 1 to 30 is refused as a whole and changes nothing, which also keeps the
    // divisions below from dividing by zero.
    if (size > 30 || size < 1) return;
    toolkit::HideMouse(ed);
    ed.settings.GridSize = int16_t(size);
    // The zoom is shared: every pane keeps the point at its centre.
    ForEachPane(ed, [&] {
        int rows = ed.view.EditViewHeight / size, columns = ed.view.EditViewWidth / size;
        // Half the change in visible rows is taken off the offset, so the old GridRows must be
        // read before it is replaced. For a view 400 pixels high going from size 10 to 20, rows
        // fall from 40 to 20 and an offset of 20 becomes 10: coordinate 0 stays in the middle.
        ed.settings.RowOffset = Saturate(ed.settings.RowOffset - int(std::nearbyint((ed.view.GridRows - rows) / 2.0)));
        ed.settings.ColumnOffset = Saturate(ed.settings.ColumnOffset - int(std::nearbyint((ed.view.GridColumns - columns) / 2.0)));
        ed.view.GridRows = int16_t(rows);
        ed.view.GridColumns = int16_t(columns);
    });
    DrawEditView(ed, ViewPaint::Fresh, false);
    ed.iso.SetRedrawDue(false);
    toolkit::ShowMouse(ed);
}

// Only moves the offsets and reports through WidgetResult; the drawing is left to the caller. The
// four borders are tested separately, so a pointer in a corner scrolls both ways at once. At the
// top or left border the offset grows, which brings smaller coordinates into view.
void EdgeScroll(Editor& ed) {
    bool scrolled = false;
    if (ed.MouseY <= ed.view.EditViewTop) {
        ed.settings.RowOffset = Saturate(ed.settings.RowOffset + 1);
        scrolled = true;
    }
    if (ed.MouseX <= ed.view.EditViewLeft) {
        ed.settings.ColumnOffset = Saturate(ed.settings.ColumnOffset + 1);
        scrolled = true;
    }
    if (ed.MouseY >= ed.view.EditViewTop + ed.view.EditViewHeight) {
        ed.settings.RowOffset = Saturate(ed.settings.RowOffset - 1);
        scrolled = true;
    }
    if (ed.MouseX >= ed.view.EditViewLeft + ed.view.EditViewWidth) {
        ed.settings.ColumnOffset = Saturate(ed.settings.ColumnOffset - 1);
        scrolled = true;
    }
    ed.WidgetResult = scrolled ? 1 : 0;
}

void DrawScreenFrame(Editor& ed) {
    // The one-pixel lines between the boxes of the screen belong to no box;
    // they are painted too, so that no dimmed dialog background stays there.
    toolkit::FillRect(ed, 226, 15, 226, 479, 3);
    toolkit::FillRect(ed, 0, 238, 225, 238, 3);
    toolkit::FillRect(ed, 0, 255, 225, 255, 3);
    toolkit::FillRect(ed, 227, 449, 639, 449, 3);
    toolkit::FillRect(ed, 639, 450, 639, 479, 3);
    toolkit::DrawBevelBox(ed, ed.view.ToolBarTop, ed.view.ToolBarLeft, 29, 411, 3, 1, -1);
    DrawSidePanel(ed, true);
    // The boxes that follow are drawn over the isometric view's place, so its picture has to be
    // drawn again.
    ed.iso.SetRedrawDue(true);
    toolkit::DrawBevelBox(ed, ed.view.IsoViewTop, ed.view.IsoViewLeft, ed.view.IsoViewHeight, ed.view.IsoViewWidth, 0, 1, -1);
    toolkit::DrawBevelBox(ed, ed.view.IsoViewTop, ed.view.IsoViewLeft, 15, ed.view.IsoViewWidth, 3, 1, -1);
    toolkit::DrawText(ed, "Isometric View", 0, ed.view.IsoViewTop + 3, ed.view.IsoViewLeft + 3);
    for (int b = kFrontViewIcon; b <= kDragPointIcon; ++b) toolkit::DrawIconButton(ed, b);
}

void DrawTitleBar(Editor& ed) { DrawTitleBar(ed, TitleText(ed)); }

void DrawTitleBar(Editor& ed, const std::string& text) {
    toolkit::HideMouse(ed);
    // Wipes the full bar first, so a shorter text leaves nothing of a longer one; the menu titles
    // are wiped as well and have to be redrawn.
    toolkit::FillRect(ed, 0, 0, 640, 13, 3);
    toolkit::DrawBevelBox(ed, 0, 0, 13, 639, 3, 1, 0);
    toolkit::DrawText(ed, text, 0, 2, 1);
    for (int m : kTitleBarMenus) toolkit::DrawMenuTitle(ed, m);
    toolkit::ShowMouse(ed);
}

void ScrollEditView(Editor& ed, int rowStep, int columnStep) {
    SetOffsetsAndRedraw(ed, ed.settings.RowOffset + rowStep, ed.settings.ColumnOffset + columnStep);
}

// Half the visible cells as offset puts coordinate 0 in the middle: with 40 rows it lies 20 cells
// down. In four views only the current pane's offsets change, though all panes are repainted.
void CentreEditView(Editor& ed) { SetOffsetsAndRedraw(ed, ed.view.GridRows / 2, ed.view.GridColumns / 2); }

void ResetGridSize(Editor& ed) {
    ed.settings.GridSize = 10;
    // Each pane gets counts and offsets for the new size: a pane 205 pixels wide shows 20 columns
    // and gets offset 10. The call after the loop does the drawing.
    ForEachPane(ed, [&] {
        ed.view.GridRows = int16_t(ed.view.EditViewHeight / 10);
        ed.view.GridColumns = int16_t(ed.view.EditViewWidth / 10);
        ed.settings.RowOffset = int16_t(ed.view.GridRows / 2);
        ed.settings.ColumnOffset = int16_t(ed.view.GridColumns / 2);
    });
    CentreEditView(ed);
}

void PollViewButtons(Editor& ed) {
    for (int b = kFrontViewIcon; b <= kDragPointIcon; ++b) {
        toolkit::PollIconButton(ed, b);
        // A press on the button that is already active is passed over, which spares a full redraw.
        if (ed.WidgetResult != 2 || ed.IconButtons[b].active == 1) continue;
        if (b <= kTopViewIcon) {
            ActivateInGroup(ed, kFrontViewIcon, b);
            // In four views the button picks the pane the keys and the
            // operations work on; all panes are on the screen already.
            if (ed.view.FourViews) {
                // SelectPane files the old pane under the EditView still set, so EditView must not
                // be changed before this call. Button and view numbers agree, so b serves as both.
                SelectPane(ed, b);
                continue;
            }
            // The button's place in its group is also the view's place in the enum: the second
            // button gives the view after Front.
            ed.settings.EditView = ViewDirection(int(ViewDirection::Front) + b - kFrontViewIcon);
            toolkit::HideMouse(ed);
            DrawEditView(ed, ViewPaint::Fresh, false);
            toolkit::ShowMouse(ed);
        } else {
            ActivateInGroup(ed, kDragCornerIcon, b);
            ed.settings.DragMode = DragStyle(int(DragStyle::Corner) + b - kDragCornerIcon);
        }
    }
}

}  // namespace editor
