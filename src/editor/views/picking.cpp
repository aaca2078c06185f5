#include "editor/views/picking.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editor/edit/drag_updates.h"
#include "editor/edit/history.h"
#include "editor/edit/select.h"
#include "editor/model/model_data.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/view_axes.h"
#include "editor/views/iso_view.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

// Depth is ignored, so corners one behind the other on this view all match.
bool CornerAt(const Editor& ed, const CornerRec& c, int h, int v) { return CornerH(ed, c) == h && CornerV(ed, c) == v; }

bool FaceHasCornerAt(const Editor& ed, int f, int h, int v) {
    for (int k = 1; k <= 4; ++k)
        if (CornerAt(ed, ed.model.FaceCorners[f][k], h, v)) return true;
    return false;
}

bool GuidesOn(const Editor& ed) { return ed.settings.GuideLines == OnOff::On; }

void ConfineMouseToView(Editor& ed) {
    toolkit::SetMouseRange(ed, ed.view.EditViewLeft, ed.view.EditViewTop, ed.view.EditViewLeft + ed.view.EditViewWidth,
                           ed.view.EditViewTop + ed.view.EditViewHeight);
}

void ReleaseMouse(Editor& ed) { toolkit::SetMouseRange(ed, 0, 0, 640, 480); }

// Reads the mouse and the grid point under it.
void ReadGridPoint(Editor& ed) {
    toolkit::ReadMouse(ed);
    ed.view.MouseGridH = GridPointH(ed, ed.MouseX);
    ed.view.MouseGridV = GridPointV(ed, ed.MouseY);
}

void Redraw(Editor& ed, ViewPaint mode) {
    toolkit::HideMouse(ed);
    DrawEditView(ed, mode, false);
    toolkit::ShowMouse(ed);
}

// Scrolls at the view's border and repaints when it did.
void ScrollAtBorder(Editor& ed) {
    EdgeScroll(ed);
    if (ed.WidgetResult == 1) Redraw(ed, ViewPaint::Fresh);
}

// While a button is held, the views follow and the grid point is the
// pointer's.
void KeepViewCurrent(Editor& ed) {
    UpdateIsoView(ed);
    ReadGridPoint(ed);
}

// Waits while a button is down; true when the mouse left grid point
// (h0, v0) before the buttons went up.
bool PointLeftWhileHeld(Editor& ed, int h0, int v0) {
    while (toolkit::HeldPass(ed)) {
        KeepViewCurrent(ed);
        if (ed.MouseButtons != 0 && (ed.view.MouseGridH != h0 || ed.view.MouseGridV != v0)) return true;
    }
    return false;
}

// Whether a pass repaints the views whole (when they are not known to be
// painted whole, or guide lines cross them): then the faces that move are
// erased first; else only where they were and went is cleared and painted.
bool RepaintsWhole(const Editor& ed, bool whole) { return whole || GuidesOn(ed); }

// The drawing after something moved during a drag: the part where the
// faces were and went (changed), or the whole views as RepaintsWhole says.
void ShowMoved(Editor& ed, const PaneAreas& changed, bool whole) {
    toolkit::HideMouse(ed);
    if (RepaintsWhole(ed, whole)) {
        DrawEditView(ed, ViewPaint::Over, false);
        ClipToView(ed);
        if (GuidesOn(ed)) DrawGuideLines(ed, GuideStep::Follow);
    } else {
        RepaintEditViewArea(ed, changed);
        ClipToView(ed);
    }
    toolkit::ShowMouse(ed);
}

// Collects the (face, corner) pairs at (h0, v0) into DragCorners; their
// number. Only shown faces take part.
int CollectDragCorners(Editor& ed, int h0, int v0) {
    const int room = int(ed.view.DragCorners.size()) - 1;
    int n = 0;
    auto collect = [&](int f) {
        if (!FaceShown(ed, f)) return;
        for (int k = 1; k <= 4 && n < room; ++k)
            if (CornerAt(ed, ed.model.FaceCorners[f][k], h0, v0)) {
                ++n;
                ed.view.DragCorners[n] = {0, int16_t(f), int16_t(k)};
            }
    };
    if (ed.settings.DragMode != DragStyle::Point)
        for (int i = 1; i <= ed.model.SelectionCount; ++i) collect(ed.model.SelectedFaces[i]);
    if (n == 0)
        for (int f = 1; f <= ed.model.FaceCount; ++f) collect(f);
    return n;
}

// By view 1..3: whether a pane takes part.
using PaneSet = std::array<bool, 4>;

// The flat views on the screen that show a move along the current view's
// H (alongH) or V (alongV) axis: a pane looking along the one axis that
// moved sees nothing change.
PaneSet PanesSeeing(const Editor& ed, bool alongH, bool alongV) {
    const ViewAxes now = CurrentViewAxes(ed);
    PaneSet seeing{};
    for (int view = 1; view <= 3; ++view) {
        const ViewAxes pane = AxesOfView(ViewDirection(view));
        auto shows = [&](int16_t CornerRec::*axis) { return pane.h == axis || pane.v == axis; };
        seeing[size_t(view)] = (ed.view.FourViews || view == int(ed.settings.EditView)) &&
                               ((alongH && shows(now.h)) || (alongV && shows(now.v)));
    }
    return seeing;
}

// FaceArea of the faces that each(visit) visits, in every flat view of
// panes.
template <typename EachFace>
PaneAreas AreaInEachPane(Editor& ed, const PaneSet& panes, EachFace each) {
    PaneAreas areas;
    ForEachPane(ed, [&] {
        if (!panes[size_t(ed.settings.EditView)]) return;
        PixelRect& area = areas[size_t(ed.settings.EditView)];
        const GridMapping mapping(ed);
        each([&](int f) {
            if (f >= 1 && f <= ed.model.FaceCount) area = Union(area, mapping.FaceBounds(ed.model.FaceCorners[f]));
        });
    });
    return areas;
}

// Erases the faces that each(visit) visits in every flat view of panes,
// cut to the view; the clip is left as it was.
template <typename EachFace>
void EraseInEachPane(Editor& ed, const PaneSet& panes, EachFace each) {
    toolkit::HideMouse(ed);
    const PixelRect clip = ClipWindow(ed);
    ForEachPane(ed, [&] {
        if (!panes[size_t(ed.settings.EditView)]) return;
        ClipToView(ed);
        const PixelRect window = ClipWindow(ed);
        const GridMapping mapping(ed);
        each([&](int f) {
            if (f >= 1 && f <= ed.model.FaceCount) ErasePaneFace(ed, mapping, f, window);
        });
    });
    toolkit::SetClip(ed, clip.x1, clip.y1, clip.x2, clip.y2);
    toolkit::ShowMouse(ed);
}

// The faces a pass of a corner drag erases and moves.
auto DraggedFaces(const Editor& ed, int n) {
    return [&ed, n](auto visit) {
        visit(ed.view.DragCorners[1][1]);
        if (ed.settings.DragMode == DragStyle::Point)
            for (int i = 2; i <= n; ++i) visit(ed.view.DragCorners[i][1]);
    };
}

auto SelectionFaces(const Editor& ed) {
    return [&ed](auto visit) {
        for (int i = 1; i <= ed.model.SelectionCount; ++i) visit(ed.model.SelectedFaces[i]);
    };
}

// The title bar says how many faces the band would take, so a face seen
// edge-on inside it is not taken unnoticed.
void ShowBandCount(Editor& ed, int h0, int v0, int h1, int v1) {
    int n = CountFacesInBand(ed.model, CurrentViewAxes(ed), h0, v0, h1, v1);
    toolkit::ResetClip(ed);
    DrawTitleBar(ed, " " + std::to_string(n) + (n == 1 ? " face selected" : " faces selected"));
    ClipToView(ed);
}

// A drag pass's word to the next isometric picture: from the second pass
// on, the faces that each(visit) visits are all that moved since the last.
template <typename EachFace>
void TellIsoMoved(Editor& ed, bool onlyMoved, EachFace each) {
    ed.iso.IsoOnlyMoved = onlyMoved;
    ed.iso.IsoMovedListed = onlyMoved;
    ed.iso.IsoMovedFaces.clear();
    if (onlyMoved) each([&](int f) { ed.iso.IsoMovedFaces.push_back(int16_t(f)); });
}

// After a drag the next picture looks at every face again: anything may
// change before it is drawn.
void EndIsoMoved(Editor& ed) { ed.iso.IsoMovedListed = false; }

void DrawBand(Editor& ed, int x1, int y1, int x2, int y2) {
    toolkit::DrawLine(ed, x1, y1, x2, y1, 15, 0x1111);
    toolkit::DrawLine(ed, x2, y1, x2, y2, 15, 0x1111);
    toolkit::DrawLine(ed, x2, y2, x1, y2, 15, 0x1111);
    toolkit::DrawLine(ed, x1, y2, x1, y1, 15, 0x1111);
}

}  // namespace

int16_t PickFace(Editor& ed, int h, int v) {
    int first = 0, last = 0, afterCurrent = 0;
    int current = ed.model.SelectionCount > 0 ? ed.model.SelectedFaces[1] : 0;
    bool currentHit = false;
    for (int f = 1; f <= ed.model.FaceCount; ++f) {
        if (!FaceShown(ed, f) || !FaceHasCornerAt(ed, f, h, v)) continue;
        if (first == 0) first = f;
        last = f;
        if (f == current) currentHit = true;
        if (f > current && afterCurrent == 0) afterCurrent = f;
    }
    if (first == 0) return 0;
    if (ed.model.SelectionCount == 0) return int16_t(first);
    if (currentHit) {
        if (afterCurrent != 0) return int16_t(afterCurrent);
        ed.model.SelectionCount = 0;
        return int16_t(first);
    }
    return int16_t(last);
}

int ShiftState(Editor& ed) {
    int bits = ed.machine.ShiftState();
    return (bits & platform::kRightShift ? 1 : 0) + (bits & platform::kLeftShift ? 2 : 0);
}

void RubberBand(Editor& ed, int x1, int y1, int x2, int y2, BandPixels step) {
    toolkit::HideMouse(ed);
    if (step == BandPixels::Save) {
        int left = ed.view.EditViewLeft, right = ed.view.EditViewLeft + ed.view.EditViewWidth;
        int top = ed.view.EditViewTop, bottom = ed.view.EditViewTop + ed.view.EditViewHeight;
        int xa = std::max(std::min(x1, x2), left), xb = std::min(std::max(x1, x2), right);
        int ya = std::max(std::min(y1, y2), top), yb = std::min(std::max(y1, y2), bottom);
        // Top, bottom, left and right edge: (row or column, is horizontal).
        const std::pair<int, bool> edges[4] = {{y1, true}, {y2, true}, {x1, false}, {x2, false}};
        for (int i = 0; i < 4; ++i) {
            auto [at, horizontal] = edges[i];
            bool inside = horizontal ? at >= top && at <= bottom && xa <= xb : at >= left && at <= right && ya <= yb;
            ed.view.RubberBandSaved[i] = inside ? 1 : 0;
            if (!inside) continue;
            int sx = horizontal ? xa : at, sy = horizontal ? at : ya;
            toolkit::SaveRect(ed, sx, sy, horizontal ? xb : at, horizontal ? at : yb, ed.view.RubberBandSave[i]);
            ed.view.RubberBandX[i] = int16_t(sx);
            ed.view.RubberBandY[i] = int16_t(sy);
        }
    } else {
        for (int i = 3; i >= 0; --i) {
            if (!ed.view.RubberBandSaved[i]) continue;
            toolkit::RestoreRect(ed, ed.view.RubberBandSave[i], ed.view.RubberBandX[i], ed.view.RubberBandY[i]);
            ed.view.RubberBandSaved[i] = 0;
        }
    }
    toolkit::ShowMouse(ed);
}

bool PointerOverGrid(const Editor& ed) {
    return ed.view.EditViewTop < ed.MouseY && ed.MouseY < ed.view.EditViewTop + ed.settings.GridSize * ed.view.GridRows &&
           ed.view.EditViewLeft < ed.MouseX && ed.MouseX < ed.view.EditViewLeft + ed.settings.GridSize * ed.view.GridColumns;
}

void HandleEditViewMouse(Editor& ed) {
    if (PointerOverGrid(ed)) {
        ed.view.MouseInView = 1;
        ed.view.MouseGridH = GridPointH(ed, ed.MouseX);
        ed.view.MouseGridV = GridPointV(ed, ed.MouseY);
        if (GuidesOn(ed)) DrawGuideLines(ed, GuideStep::Follow);
        // A press is one step however many passes it drags.
        if (ed.MouseButtons == platform::kLeftButton) {
            BeginStep(ed, "Corner Drag");
            LeftClick(ed, ed.view.MouseGridH, ed.view.MouseGridV);
            EndStep(ed);
        } else if (ed.MouseButtons == platform::kRightButton && ed.model.SelectionCount != 0) {
            BeginStep(ed, "Move Selection");
            MoveSelection(ed);
            EndStep(ed);
        }
    } else if (GuidesOn(ed) && ed.view.MouseInView == 1) {
        ed.view.MouseInView = 0;
        toolkit::HideMouse(ed);
        DrawGuideLines(ed, GuideStep::Remove);
        DrawEditView(ed, ViewPaint::Over, false);
        toolkit::ShowMouse(ed);
    }
}

void LeftClick(Editor& ed, int h, int v) {
    int prevCount = ed.model.SelectionCount;
    int f = PickFace(ed, h, v);
    if (f == 0) {
        BandSelect(ed, h, v);
        if (GuidesOn(ed)) DrawGuideLines(ed, GuideStep::Follow);
        return;
    }
    if (prevCount == 1 && PointLeftWhileHeld(ed, h, v)) {
        ed.model.SelectionCount = 1;
        DragCorner(ed, h, v);
        return;
    }
    ed.iso.SetRedrawDue(true);
    if (ShiftState(ed) != 0) {
        ed.model.SelectionCount = int16_t(prevCount);
        int j = 0;
        for (int i = 1; i <= ed.model.SelectionCount && j == 0; ++i)
            if (ed.model.SelectedFaces[i] == f) j = i;
        if (j != 0) {
            std::swap(ed.model.SelectedFaces[j], ed.model.SelectedFaces[ed.model.SelectionCount]);
            --ed.model.SelectionCount;
        } else if (ed.model.SelectionCount < ed.model.FaceCount) {
            ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
        }
        toolkit::WaitForRelease(ed, [&] { KeepViewCurrent(ed); });
    } else {
        if (ed.model.SelectionCount != 1 && PointLeftWhileHeld(ed, h, v)) {
            ed.model.SelectionCount = int16_t(prevCount);
            DragCorner(ed, h, v);
            return;
        }
        ed.model.SelectionCount = 1;
        ed.model.SelectedFaces[1] = int16_t(f);
    }
    Redraw(ed, ViewPaint::FacesOnly);
}

void DragCorner(Editor& ed, int h0, int v0) {
    Redraw(ed, ViewPaint::FacesOnly);
    ConfineMouseToView(ed);
    ClipToView(ed);
    int n = CollectDragCorners(ed, h0, v0);
    int anchorH = ed.view.MouseGridH, anchorV = ed.view.MouseGridV;
    bool first = true;
    while (n > 0 && toolkit::HeldPass(ed)) {
        ReadGridPoint(ed);
        int h = ed.view.MouseGridH, v = ed.view.MouseGridV;
        ScrollAtBorder(ed);
        UpdateIsoView(ed);
        ClipToView(ed);
        if (h != anchorH || v != anchorV || first) {
            ed.iso.SetRedrawDue(true);
            // From the second pass the picture is the one the drag keeps.
            TellIsoMoved(ed, !first, DraggedFaces(ed, n));
            // A point drag moves every collected corner: all their faces
            // are taken off first.
            const PaneSet panes = PanesSeeing(ed, first || h != anchorH, first || v != anchorV);
            const PaneAreas before = AreaInEachPane(ed, panes, DraggedFaces(ed, n));
            if (RepaintsWhole(ed, first)) EraseInEachPane(ed, panes, DraggedFaces(ed, n));
            MoveDraggedCorners(ed, n, h, v);
            ShowMoved(ed, Union(before, AreaInEachPane(ed, panes, DraggedFaces(ed, n))), first);
            anchorH = h;
            anchorV = v;
        }
        first = false;
    }
    EndIsoMoved(ed);
    if (n == 0) toolkit::WaitForRelease(ed, [&] { KeepViewCurrent(ed); });
    ReleaseMouse(ed);
    Redraw(ed, ViewPaint::Over);
    toolkit::ResetClip(ed);
    if (GuidesOn(ed)) {
        DrawGuideLines(ed, GuideStep::Redraw);
        DrawGuideLines(ed, GuideStep::Follow);
    }
}

void BandSelect(Editor& ed, int h0, int v0) {
    ConfineMouseToView(ed);
    ClipToView(ed);
    int x0 = GridColumn(ed, h0), y0 = GridRow(ed, v0);
    int x1 = GridColumn(ed, ed.view.MouseGridH), y1 = GridRow(ed, ed.view.MouseGridV);
    RubberBand(ed, x0, y0, x1, y1, BandPixels::Save);
    int prevCount = ed.model.SelectionCount;
    int h = ed.view.MouseGridH, v = ed.view.MouseGridV;
    ShowBandCount(ed, h0, v0, h, v);
    while (toolkit::HeldPass(ed)) {
        KeepViewCurrent(ed);
        h = ed.view.MouseGridH;
        v = ed.view.MouseGridV;
        EdgeScroll(ed);
        bool scrolled = ed.WidgetResult == 1;
        if (h == ed.view.LastBandH && v == ed.view.LastBandV && !scrolled) continue;
        ClipToView(ed);
        RubberBand(ed, x0, y0, x1, y1, BandPixels::Restore);
        if (scrolled) {
            Redraw(ed, ViewPaint::Fresh);
            ClipToView(ed);
            ed.iso.SetRedrawDue(false);
        }
        // The guides move before the band saves what lies under it, so that
        // putting the band's pixels back never brings old guides back.
        if (GuidesOn(ed)) DrawGuideLines(ed, GuideStep::Follow);
        x0 = GridColumn(ed, h0);
        y0 = GridRow(ed, v0);
        x1 = GridColumn(ed, h);
        y1 = GridRow(ed, v);
        RubberBand(ed, x0, y0, x1, y1, BandPixels::Save);
        toolkit::HideMouse(ed);
        DrawBand(ed, x0, y0, x1, y1);
        toolkit::ShowMouse(ed);
        ed.view.LastBandH = int16_t(h);
        ed.view.LastBandV = int16_t(v);
        ShowBandCount(ed, h0, v0, h, v);
    }
    toolkit::HideMouse(ed);
    RubberBand(ed, x0, y0, x1, y1, BandPixels::Restore);
    toolkit::ResetClip(ed);
    DrawTitleBar(ed);
    toolkit::ShowMouse(ed);

    SelectFacesInBand(ed.model, CurrentViewAxes(ed), h0, v0, h, v);
    if (ed.model.SelectionCount > 0 || prevCount > 0) {
        ed.iso.SetRedrawDue(true);
        Redraw(ed, ViewPaint::FacesOnly);
    }
    ReleaseMouse(ed);
}

void MoveSelection(Editor& ed) {
    Redraw(ed, ViewPaint::FacesOnly);
    ConfineMouseToView(ed);
    int anchorH = ed.view.MouseGridH, anchorV = ed.view.MouseGridV;
    ClipToView(ed);
    bool moved = false;
    while (toolkit::HeldPass(ed)) {
        ReadGridPoint(ed);
        int h = ed.view.MouseGridH, v = ed.view.MouseGridV;
        ScrollAtBorder(ed);
        UpdateIsoView(ed);
        ClipToView(ed);
        if (h == anchorH && v == anchorV) continue;
        ed.iso.SetRedrawDue(true);
        // From the second move the picture is the one the drag keeps.
        TellIsoMoved(ed, moved, SelectionFaces(ed));
        const PaneSet panes = PanesSeeing(ed, h != anchorH, v != anchorV);
        const PaneAreas before = AreaInEachPane(ed, panes, SelectionFaces(ed));
        if (RepaintsWhole(ed, !moved)) EraseInEachPane(ed, panes, SelectionFaces(ed));
        MoveSelectedCorners(ed, h - anchorH, v - anchorV);
        ShowMoved(ed, Union(before, AreaInEachPane(ed, panes, SelectionFaces(ed))), !moved);
        moved = true;
        anchorH = h;
        anchorV = v;
    }
    EndIsoMoved(ed);
    toolkit::ResetClip(ed);
    ReleaseMouse(ed);
    if (moved) Redraw(ed, ViewPaint::Over);
    if (GuidesOn(ed)) DrawGuideLines(ed, GuideStep::Follow);
}

void StepSelection(Editor& ed) {
    // Without faces there is nothing to step to.
    if (ed.model.FaceCount < 1) return;
    int next = ed.model.SelectedFaces[1] + 1;
    ed.model.SelectionCount = 1;
    ed.model.SelectedFaces[1] = int16_t(next > ed.model.FaceCount || next < 1 ? 1 : next);
    Redraw(ed, ViewPaint::Over);
}

}  // namespace editor
