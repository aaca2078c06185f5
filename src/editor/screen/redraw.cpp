/*
 * Collects the redraws wanted into one request and later carries it out in a single pass.
 * RequestEditView only records the fullest paint; DrawRequested takes the request over and does
 * the drawing.
 */
#include "editor/screen/redraw.h"

#include <utility>

#include "editor/views/edit_view.h"
#include "editor/views/side_panels.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

// How much of the view a paint covers: a fresh one all of it.
int Fullness(ViewPaint mode) {
    switch (mode) {
        case ViewPaint::Fresh: return 2;
        case ViewPaint::Over: return 1;
        default: return 0;
    }
}

}  // namespace

void RequestEditView(Editor& ed, ViewPaint mode) {
    RedrawRequest& r = ed.view.Redraw;
    // The stored paint counts only while EditView is set, so a first ask always replaces it.
    if (!r.EditView || Fullness(mode) > Fullness(r.EditViewPaint)) r.EditViewPaint = mode;
    r.EditView = true;
}

void DrawRequested(Editor& ed) {
    RedrawRequest r = std::move(ed.view.Redraw);
    // Emptied before any drawing, so a request made meanwhile waits for the next call.
    ed.view.Redraw = RedrawRequest{};
    if (r.ErasedFaces.empty() && !r.EditView && !r.LayerList && !r.ScreenFrame && !r.TitleBar) return;
    toolkit::HideMouse(ed);
    if (!r.ErasedFaces.empty()) {
        toolkit::SetClip(ed, ed.view.EditViewLeft, ed.view.EditViewTop, ed.view.EditViewLeft + ed.view.EditViewWidth,
                         ed.view.EditViewTop + ed.view.EditViewHeight);
        for (int16_t f : r.ErasedFaces) EraseFace(ed, f);
        toolkit::ResetClip(ed);
    }
    if (r.EditView) DrawEditView(ed, r.EditViewPaint, false);
    if (r.LayerList) DrawLayerList(ed);
    if (r.ScreenFrame) DrawScreenFrame(ed);
    if (r.TitleBar) DrawTitleBar(ed);
    toolkit::ShowMouse(ed);
}

}  // namespace editor
