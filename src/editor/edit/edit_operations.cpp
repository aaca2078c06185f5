#include "editor/edit/edit_operations.h"

#include <string>
#include <utility>

#include "editor/model/model_data.h"
#include "editor/screen/main_screen_slots.h"
#include "editor/screen/message_box.h"
#include "editor/screen/redraw.h"
#include "editor/views/view_axes.h"
#include "toolkit/lists.h"
#include "toolkit/mouse.h"
#include "toolkit/text_field.h"

namespace editor {

namespace {

constexpr char kLineBreak = char(13);

// Corner c of face f in the editing view's axes: the flips negate one of
// them and leave the depth alone.
template <typename Change>
void ChangeSelectedCorners(Editor& ed, Change change) {
    for (int k = 1; k <= ed.model.SelectionCount; ++k) {
        int f = ed.model.SelectedFaces[k];
        if (f < 1 || f > ed.model.FaceCount) continue;
        for (size_t c = 1; c <= 4; ++c) {
            CornerRec& corner = ed.model.FaceCorners[f][c];
            int h = CornerH(ed, corner), v = CornerV(ed, corner);
            change(h, v);
            SetCornerHV(ed, corner, h, v);
        }
    }
}

}  // namespace

void RequireSelection(Editor& ed) {
    MessageBox(ed, std::string("This operation requires that at least") + kLineBreak + "one face is selected.",
               "ZEPT Designer", kMessageOk);
}

void AddFace(Editor& ed) {
    if (EnsureRoomForFaces(ed, 1) != 0) return;
    ed.model.SetModified(true);
    ed.iso.SetRedrawDue(true);
    int f = AppendFace(ed, CurrentLayer(ed));
    ed.model.SelectionCount = 1;
    ed.model.SelectedFaces[1] = int16_t(f);
    // Top left, top right, bottom right, bottom left of a 2 x 2 square
    // around the origin in the plane of the view.
    const int square[5][2] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t c = 1; c <= 4; ++c) {
        CornerRec& corner = ed.model.FaceCorners[f][c];
        corner.x = corner.y = corner.z = 0;
        SetCornerHV(ed, corner, square[c][0], square[c][1]);
    }
    RequestEditView(ed, ViewPaint::FacesOnly);
    ed.view.Redraw.TitleBar = true;
}

void DeleteSelection(Editor& ed) {
    int n = ed.model.SelectionCount;
    if (n == 0) {
        RequireSelection(ed);
        return;
    }
    ed.model.SetModified(true);
    ed.iso.SetRedrawDue(true);
    auto& sel = ed.model.SelectedFaces;
    for (int k = 1; k <= n; ++k) {
        int f = sel[k];
        // A stale or repeated entry names no face any more.
        if (f < 1 || f > ed.model.FaceCount) continue;
        // Only a face still in the model can be taken off the screen.
        ed.view.Redraw.ErasedFaces.push_back(int16_t(f));
        DrawRequested(ed);
        // A later entry naming f again is gone with it; the last face moves
        // into slot f and is still found under its new number.
        const int last = ed.model.FaceCount;
        for (int j = k + 1; j <= n; ++j) {
            if (sel[j] == f)
                sel[j] = 0;
            else if (sel[j] == last)
                sel[j] = int16_t(f);
        }
        RemoveFace(ed, f);
    }
    ed.model.SelectionCount = 0;
    // Until the view is painted over, it shows holes where the faces were.
    RequestEditView(ed, ViewPaint::Over);
    ed.view.Redraw.TitleBar = true;
    DrawRequested(ed);
}

void DuplicateSelection(Editor& ed) {
    int n = ed.model.SelectionCount;
    if (n == 0) {
        RequireSelection(ed);
        return;
    }
    if (EnsureRoomForFaces(ed, n) != 0) return;
    ed.model.SetModified(true);
    int faces = ed.model.FaceCount;
    for (int k = 1; k <= n; ++k) {
        int source = ed.model.SelectedFaces[k];
        if (source < 1 || source > faces) continue;
        int copy = AppendFace(ed, ed.model.FaceLayer[source]);
        ed.model.FaceCorners[copy] = ed.model.FaceCorners[source];
    }
    ed.view.Redraw.TitleBar = true;
}

void FlipSelectionHorizontal(Editor& ed) {
    if (ed.model.SelectionCount == 0) {
        RequireSelection(ed);
        return;
    }
    ed.model.SetModified(true);
    ed.iso.SetRedrawDue(true);
    ChangeSelectedCorners(ed, [](int&, int& v) { v = -v; });
    RequestEditView(ed, ViewPaint::Fresh);
}

void FlipSelectionVertical(Editor& ed) {
    if (ed.model.SelectionCount == 0) {
        RequireSelection(ed);
        return;
    }
    ed.model.SetModified(true);
    ed.iso.SetRedrawDue(true);
    ChangeSelectedCorners(ed, [](int& h, int&) { h = -h; });
    RequestEditView(ed, ViewPaint::Fresh);
}

std::string CurrentLayerName(Editor& ed) {
    std::string label = LayerLabel(ed, CurrentLayer(ed)).Str();
    // For a label of spaces only, the search gives npos, and adding 1 wraps to 0, so the whole
    // label is erased. The name starts at index 2, after the swatch and a space; anything shorter
    // gives an empty name.
    label.erase(label.find_last_not_of(' ') + 1);
    return label.size() > 2 ? label.substr(2) : std::string();
}

void ChooseLayer(Editor& ed) {
    ed.TextFields[kLayerNameField].text.Set(CurrentLayerName(ed));
    toolkit::HideMouse(ed);
    toolkit::DrawTextField(ed, kLayerNameField);
    toolkit::ShowMouse(ed);
}

// Renaming, enabling and moving faces change what the model file keeps,
// so they count as unsaved changes.
void RenameLayer(Editor& ed) {
    LayerLabelText& label = LayerLabel(ed, CurrentLayer(ed));
    LayerLabelText renamed(std::string(1, label[0]) + " " + ed.TextFields[kLayerNameField].text.Str());
    if (renamed != label) ed.model.SetModified(true);
    label = renamed;
    ed.view.Redraw.LayerList = true;
}

void ToggleLayer(Editor& ed) {
    ToggleLayerEnabled(ed, CurrentLayer(ed));
    ed.model.SetModified(true);
    ed.iso.SetRedrawDue(true);
    ed.model.SelectionCount = 0;
    RequestEditView(ed, ViewPaint::Fresh);
    ed.view.Redraw.LayerList = true;
}

void MoveSelectionToLayer(Editor& ed) {
    int16_t layer = CurrentLayer(ed);
    for (int k = 1; k <= ed.model.SelectionCount; ++k) {
        int f = ed.model.SelectedFaces[k];
        if (f < 1 || f > ed.model.FaceCount || ed.model.FaceLayer[f] == layer) continue;
        ed.model.FaceLayer[f] = layer;
        ed.model.SetModified(true);
        ed.iso.SetRedrawDue(true);
    }
    if (LayerLabel(ed, layer)[0] == ' ') ed.model.SelectionCount = 0;
    RequestEditView(ed, ViewPaint::Fresh);
}

void FilterLayer(Editor& ed) {
    int16_t layer = CurrentLayer(ed);
    if (LayerLabel(ed, layer)[0] == ' ') return;
    ed.model.SelectionCount = 0;
    ed.iso.SetRedrawDue(true);
    for (int f = 1; f <= ed.model.FaceCount; ++f)
        if (ed.model.FaceLayer[f] == layer) ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
    RequestEditView(ed, ViewPaint::Over);
}

}  // namespace editor
