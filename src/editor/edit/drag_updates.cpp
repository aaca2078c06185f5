/*
 * Turns mouse drags into new corner positions, working only in the view's two axes. Each function
 * marks the model changed, even when the corners end up where they were. Except in Point mode only
 * the first pair of DragCorners counts, whatever n is.
 */
#include "editor/edit/drag_updates.h"

#include "editor/model/model_data.h"
#include "editor/views/view_axes.h"

namespace editor {

void MoveDraggedCorners(Editor& ed, int n, int h, int v) {
    ed.model.SetModified(true);
    int fa = ed.view.DragCorners[1][1], ca = ed.view.DragCorners[1][2];
    FaceCornerSet& face = ed.model.FaceCorners[fa];
    CornerRec& corner = face[ca];
    if (ed.settings.DragMode == DragStyle::Corner) {
        SetCornerHV(ed, corner, h, v);
    } else if (ed.settings.DragMode == DragStyle::Rectangle) {
        // Dragging corner 1 takes corner 2 along vertically and corner 4 horizontally; corner 3
        // stays, so an upright rectangle remains one.
        static constexpr int kRowPartner[5] = {0, 2, 1, 4, 3};
        static constexpr int kColumnPartner[5] = {0, 4, 3, 2, 1};
        // Old position minus new, so it must be taken before the corner moves; the partners
        // subtract it.
        int dV = CornerV(ed, corner) - v, dH = CornerH(ed, corner) - h;
        SetCornerHV(ed, corner, h, v);
        CornerRec& rowPartner = face[kRowPartner[ca]];
        SetCornerHV(ed, rowPartner, CornerH(ed, rowPartner), CornerV(ed, rowPartner) - dV);
        CornerRec& columnPartner = face[kColumnPartner[ca]];
        SetCornerHV(ed, columnPartner, CornerH(ed, columnPartner) - dH, CornerV(ed, columnPartner));
    } else if (ed.settings.DragMode == DragStyle::Point) {
        for (int i = 1; i <= n; ++i)
            SetCornerHV(ed, ed.model.FaceCorners[ed.view.DragCorners[i][1]][ed.view.DragCorners[i][2]],
                        h, v);
    }
}

void MoveSelectedCorners(Editor& ed, int dH, int dV) {
    ed.model.SetModified(true);
    for (int i = 1; i <= ed.model.SelectionCount; ++i) {
        int f = ed.model.SelectedFaces[i];
        if (f < 1 || f > ed.model.FaceCount) continue;
        for (int k = 1; k <= 4; ++k) {
            CornerRec& c = ed.model.FaceCorners[f][k];
            SetCornerHV(ed, c, CornerH(ed, c) + dH, CornerV(ed, c) + dV);
        }
    }
}

}  // namespace editor
