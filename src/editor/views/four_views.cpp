/*
 * Switches between one large view and four panes, three flat and one isometric. The flat code
 * knows only one current view, so a pane becomes current when Apply copies its fields into ed.view
 * and ed.settings, and is kept in ed.view.Panes through Capture while another one is current.
 * FollowPointer and the view buttons change panes through SelectPane. The isometric pane has no
 * such slot; DrawIsoPane lends its own centre and kept projections to the isometric drawing for
 * one call.
 */
#include "editor/views/four_views.h"

#include <utility>

#include "editor/views/edit_view.h"
#include "editor/views/iso_view.h"
#include "editor/views/view_axes.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

// Where each view's pane lies, by view 1..3; the isometric picture takes
// the top right corner. A line of the frame's colour runs between them.
constexpr EditPane kPaneLayout[4] = {{}, {232, 227, 216, 205, ViewDirection::Front}, {232, 434, 216, 205, ViewDirection::Side}, {15, 227, 215, 205, ViewDirection::Top}};
constexpr EditPane kIsoPane{15, 434, 215, 205};
// The left panes end at column 227 + 205 = 432 and the right ones begin at 434; the upper ones end
// at row 15 + 215 = 230 and the lower ones begin at 232.
constexpr int kGapColumn = 433, kGapRow = 231;

// Both far edges count as inside, and the gap lines belong to no pane.
bool Inside(const EditPane& p, int x, int y) { return x >= p.Left && x <= p.Left + p.Width && y >= p.Top && y <= p.Top + p.Height; }

// Capture and Apply must cover the same fields, or a setting would leak from one pane into the
// next. GridSize is not among them because all panes share it.
EditPane Capture(const Editor& ed) {
    return {ed.view.EditViewTop,  ed.view.EditViewLeft,      ed.view.EditViewHeight, ed.view.EditViewWidth,
            ed.settings.EditView, ed.settings.RowOffset,     ed.settings.ColumnOffset, ed.view.GridRows,
            ed.view.GridColumns};
}

void Apply(Editor& ed, const EditPane& p) {
    ed.view.EditViewTop = p.Top;
    ed.view.EditViewLeft = p.Left;
    ed.view.EditViewHeight = p.Height;
    ed.view.EditViewWidth = p.Width;
    ed.settings.EditView = p.View;
    ed.settings.RowOffset = p.RowOffset;
    ed.settings.ColumnOffset = p.ColumnOffset;
    ed.view.GridRows = p.GridRows;
    ed.view.GridColumns = p.GridColumns;
}

// The grid point at the middle of a pane, as a corner at depth 0.
CornerRec CentreOf(const EditPane& p) {
    CornerRec c{};
    const ViewAxes axes = AxesOfView(p.View);
    // The inverse of the offset in CentredOn: 20 columns with offset 4 have coordinate 10 - 4 = 6
    // in the middle.
    c.*axes.h = Saturate(p.GridColumns / 2 - p.ColumnOffset);
    c.*axes.v = Saturate(p.GridRows / 2 - p.RowOffset);
    return c;
}

// Pane `at` at the current grid size, scrolled so that `centre` lies in
// its middle.
EditPane CentredOn(const Editor& ed, EditPane at, const CornerRec& centre) {
    const ViewAxes axes = AxesOfView(at.View);
    at.GridRows = int16_t(at.Height / ed.settings.GridSize);
    at.GridColumns = int16_t(at.Width / ed.settings.GridSize);
    // With 20 rows and a centre at 6 the offset is 10 - 6 = 4, so coordinate 6 is drawn 10 cells
    // down, in the middle.
    at.RowOffset = Saturate(at.GridRows / 2 - centre.*axes.v);
    at.ColumnOffset = Saturate(at.GridColumns / 2 - centre.*axes.h);
    return at;
}

}  // namespace

void ToggleFourViews(Editor& ed) {
    toolkit::HideMouse(ed);
    const EditPane now = Capture(ed);
    if (ed.view.FourViews) {
        // Must come before FourViews is cleared: OneViewPane would otherwise return the small pane
        // unchanged.
        Apply(ed, OneViewPane(ed));
        ed.view.FourViews = false;
    } else {
        // Every pane starts about the point the one view was showing.
        const CornerRec centre = CentreOf(now);
        for (int view = 1; view <= 3; ++view) ed.view.Panes[size_t(view)] = CentredOn(ed, kPaneLayout[view], centre);
        ed.view.FourViews = true;
        // The view shown before stays the current one, now in its pane.
        Apply(ed, ed.view.Panes[size_t(now.View)]);
    }
    ed.view.MouseInView = 0;
    DrawEditView(ed, ViewPaint::Fresh, false);
    toolkit::ShowMouse(ed);
}

void SelectPane(Editor& ed, int view) {
    if (!ed.view.FourViews || view == int(ed.settings.EditView) || view < 1 || view > 3) return;
    // The leaving pane is saved before Apply overwrites its fields, or its scroll position would
    // be lost. Nothing is drawn here, and the callers mark the icon button themselves.
    ed.view.Panes[size_t(ed.settings.EditView)] = Capture(ed);
    Apply(ed, ed.view.Panes[size_t(view)]);
}

int PaneAt(const Editor& ed, int x, int y) {
    if (!ed.view.FourViews) return 0;
    for (int view = 1; view <= 3; ++view)
        if (Inside(kPaneLayout[view], x, y)) return view;
    return 0;
}

void FollowPointer(Editor& ed) {
    // 0 stands for one view, a gap, the isometric pane or any place outside; the current pane then
    // stays as it is.
    const int view = PaneAt(ed, ed.MouseX, ed.MouseY);
    if (view == 0 || view == int(ed.settings.EditView)) return;
    // The guides belong to the pane the pointer leaves.
    if (ed.settings.GuideLines == OnOff::On && ed.view.MouseInView == 1) {
        ed.view.MouseInView = 0;
        toolkit::HideMouse(ed);
        // Done before SelectPane, since the guides are erased in the current pane. The repaint
        // after it mends the lines cut through the grid and faces.
        DrawGuideLines(ed, GuideStep::Remove);
        DrawEditView(ed, ViewPaint::Over, false);
        toolkit::ShowMouse(ed);
    }
    SelectPane(ed, view);
    ActivateInGroup(ed, 1, view);
}

EditPane OneViewPane(const Editor& ed) {
    const EditPane now = Capture(ed);
    // With one view the current state is already the answer. In four views the result is the large
    // area with the current pane's view and middle point, and nothing is switched.
    if (!ed.view.FourViews) return now;
    EditPane one = kEditingArea;
    one.View = now.View;
    return CentredOn(ed, one, CentreOf(now));
}

void DrawPaneGaps(Editor& ed) {
    toolkit::FillRect(ed, kGapColumn, kEditingArea.Top, kGapColumn, kEditingArea.Top + kEditingArea.Height, 3);
    toolkit::FillRect(ed, kEditingArea.Left, kGapRow, kEditingArea.Left + kEditingArea.Width, kGapRow, 3);
    if (ed.settings.IsoVisible == -1) ClearIsoPane(ed);
}

void ClearIsoPane(Editor& ed) {
    if (!ed.view.FourViews) return;
    toolkit::HideMouse(ed);
    toolkit::FillRect(ed, kIsoPane.Left, kIsoPane.Top, kIsoPane.Left + kIsoPane.Width, kIsoPane.Top + kIsoPane.Height, 0);
    // The picture has just been wiped, so it must no longer count as kept.
    ed.iso.IsoPanePictureKept = false;
    toolkit::ShowMouse(ed);
}

bool InsideEditingArea(int x, int y) { return Inside(kEditingArea, x, y); }

bool InsideIsoPane(const Editor& ed) { return ed.view.FourViews && Inside(kIsoPane, ed.MouseX, ed.MouseY); }

void DrawIsoPane(Editor& ed, bool onlyMoved) {
    if (!ed.view.FourViews) return;
    // The same eye as the isometric view's, centred in the quadrant; its
    // projections are kept apart from the view's.
    auto swapKept = [&] {
        std::swap(ed.iso.IsoKept, ed.iso.IsoPaneKept);
        std::swap(ed.iso.IsoKeptFor, ed.iso.IsoPaneKeptFor);
        std::swap(ed.iso.IsoKeptFaces, ed.iso.IsoPaneKeptFaces);
        std::swap(ed.iso.IsoPictureKept, ed.iso.IsoPanePictureKept);
    };
    const int16_t centreX = ed.iso.IsoCentreX, centreY = ed.iso.IsoCentreY;
    ed.iso.IsoCentreX = int16_t(kIsoPane.Left + kIsoPane.Width / 2);
    ed.iso.IsoCentreY = int16_t(kIsoPane.Top + kIsoPane.Height / 2);
    // From here to the second swap the isometric code works on the pane's kept data. Both swaps
    // and the centre must stay paired, with no return between them, or the two pictures would
    // exchange their data.
    swapKept();
    toolkit::HideMouse(ed);
    const int right = kIsoPane.Left + kIsoPane.Width, bottom = kIsoPane.Top + kIsoPane.Height;
    toolkit::SetClip(ed, kIsoPane.Left, kIsoPane.Top, right, bottom);
    DrawIsoPicture(ed, PixelRect{kIsoPane.Left, kIsoPane.Top, right, bottom}, onlyMoved);
    // Drawn again over the faces, within what was repainted.
    toolkit::DrawText(ed, "Isometric", 15, kIsoPane.Top + 3, kIsoPane.Left + 3);
    toolkit::ResetClip(ed);
    toolkit::ShowMouse(ed);
    swapKept();
    ed.iso.IsoCentreX = centreX;
    ed.iso.IsoCentreY = centreY;
}

}  // namespace editor
