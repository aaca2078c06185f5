/*
 * Runs the loop in which the user clicks points and each click after the first adds a face along
 * the line. DrawLineFaces stays in this loop until the line closes, is cancelled or runs out of
 * room, and calls UpdateIsoView itself so that the isometric picture keeps up. Between clicks it
 * draws the guides and a dotted preview, whose covered pixels must be restored before other
 * drawing. Each way out of the loop passes through the same clean-up at the end.
 */
#include "editor/views/line_drawing.h"

#include <algorithm>

#include "editor/edit/line_faces.h"
#include "editor/edit/select.h"
#include "editor/model/model_data.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/iso_view.h"
#include "editor/views/picking.h"
#include "editor/views/view_axes.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

constexpr char kPrompt[] = " Draw Line Faces: click the points; Escape or a right click ends";

bool GuidesOn(const Editor& ed) { return ed.settings.GuideLines == OnOff::On; }

// Keeps one press from counting as several points, while the isometric view goes on being updated.
void WaitForButtonsUp(Editor& ed) {
    toolkit::WaitForRelease(ed, [&] { UpdateIsoView(ed); });
}

// The guides leave the view with the pointer, as in the main loop.
void TakeGuidesAway(Editor& ed) {
    // MouseInView drops to 0 here, so further passes outside the view return at once instead of
    // repainting each time.
    if (!GuidesOn(ed) || ed.view.MouseInView != 1) return;
    ed.view.MouseInView = 0;
    toolkit::HideMouse(ed);
    DrawGuideLines(ed, GuideStep::Remove);
    DrawEditView(ed, ViewPaint::Over, false);
    toolkit::ShowMouse(ed);
}

// The dotted line from the last point to the pointer, and the pixels it
// covers, to put back before anything else is drawn.
struct LinePreview {
    toolkit::SavedRect under;
    int left = 0, top = 0;
    bool shown = false;
};

void HidePreview(Editor& ed, LinePreview& p) {
    if (!p.shown) return;
    toolkit::HideMouse(ed);
    toolkit::RestoreRect(ed, p.under, p.left, p.top);
    toolkit::ShowMouse(ed);
    p.shown = false;
}

void ShowPreview(Editor& ed, LinePreview& p, int x1, int y1, int x2, int y2) {
    const int viewRight = ed.view.EditViewLeft + ed.view.EditViewWidth, viewBottom = ed.view.EditViewTop + ed.view.EditViewHeight;
    // Both ends are held to the view, so only pixels that can change are saved. With the view's
    // left edge at 15 and width 433, a line from column -20 to 200 saves columns 15 to 200.
    p.left = std::clamp(std::min(x1, x2), int(ed.view.EditViewLeft), viewRight);
    p.top = std::clamp(std::min(y1, y2), int(ed.view.EditViewTop), viewBottom);
    const int right = std::clamp(std::max(x1, x2), int(ed.view.EditViewLeft), viewRight);
    const int bottom = std::clamp(std::max(y1, y2), int(ed.view.EditViewTop), viewBottom);
    toolkit::HideMouse(ed);
    // The line itself keeps its true ends and is cut by the clip. Without the clip it could mark
    // pixels outside the saved rectangle, which HidePreview would not put back.
    ClipToView(ed);
    toolkit::SaveRect(ed, p.left, p.top, right, bottom, p.under);
    toolkit::DrawLine(ed, x1, y1, x2, y2, 15, 0x3333);
    toolkit::ResetClip(ed);
    toolkit::ShowMouse(ed);
    p.shown = true;
}

void RedrawFaces(Editor& ed) {
    toolkit::HideMouse(ed);
    DrawEditView(ed, ViewPaint::FacesOnly, false);
    toolkit::ShowMouse(ed);
}

}  // namespace

void DrawLineFaces(Editor& ed) {
    WaitForButtonsUp(ed);
    if (ed.model.SelectionCount != 0) {
        SelectNone(ed.model);
        ed.iso.SetRedrawDue(true);
        RedrawFaces(ed);
    }
    DrawTitleBar(ed, kPrompt);
    LinePreview preview;
    // The view's axes are those of the pane the line starts in.
    ViewAxes axes = CurrentViewAxes(ed);
    bool started = false;
    CornerRec first{}, end{};
    // The grid point the guides and the preview were last drawn for;
    // stale after a click or a stay outside the view.
    int shownH = 0, shownV = 0;
    bool stale = true;
    for (toolkit::ModalLoop loop(ed);; loop.Next()) {
        UpdateIsoView(ed);
        if (loop.Cancelled() || loop.Entered() || ed.MouseButtons == platform::kRightButton) break;
        // The pane may change only until the first point is set; after that the line keeps to the
        // axes it started with.
        if (!started) FollowPointer(ed);
        const bool inside = PointerOverGrid(ed);
        if (!inside) {
            HidePreview(ed, preview);
            TakeGuidesAway(ed);
            stale = true;
            // A left click outside the grid ends the line, just as Escape does.
            if (ed.MouseButtons == platform::kLeftButton) break;
            continue;
        }
        const int16_t h = GridPointH(ed, ed.MouseX), v = GridPointV(ed, ed.MouseY);
        if (ed.MouseButtons == platform::kLeftButton) {
            HidePreview(ed, preview);
            bool closed = false;
            if (!started) {
                axes = CurrentViewAxes(ed);
                // Both ends start at the same point: first stays there for the closing test, while
                // end is the last point, from which the next face and the preview start.
                first = end = LineStart(ed.model, axes, h, v);
                started = true;
            } else {
                const LineFaceResult r = AddLineFace(ed.model, axes, CurrentLayer(ed), end, h, v);
                // Running out of room ends the drawing whatever EnsureRoomForFaces does; the click
                // is not tried again.
                if (r == LineFaceResult::NoRoom) {
                    EnsureRoomForFaces(ed, 1);
                    break;
                }
                if (r == LineFaceResult::Done) {
                    ed.iso.SetRedrawDue(true);
                    RedrawFaces(ed);
                    // Only the two axes of this view are compared, not the depth. A line begun at
                    // (10, 20) closes when its end comes back to (10, 20).
                    closed = end.*axes.h == first.*axes.h && end.*axes.v == first.*axes.v;
                }
            }
            WaitForButtonsUp(ed);
            if (closed) break;
            stale = true;
        } else if (stale || h != shownH || v != shownV) {
            HidePreview(ed, preview);
            ed.view.MouseGridH = h;
            ed.view.MouseGridV = v;
            if (GuidesOn(ed)) {
                ed.view.MouseInView = 1;
                DrawGuideLines(ed, GuideStep::Follow);
            }
            if (started) ShowPreview(ed, preview, GridColumn(ed, end.*axes.h), GridRow(ed, end.*axes.v), GridColumn(ed, h), GridRow(ed, v));
            shownH = h;
            shownV = v;
            stale = false;
        }
    }
    HidePreview(ed, preview);
    // The click that ended the line must be released first, or the main loop could take it as a
    // click of its own.
    WaitForButtonsUp(ed);
    DrawTitleBar(ed);
}

}  // namespace editor
