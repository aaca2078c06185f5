/*
 * Turns the selected faces in the plane of the editing view. RotateSelection insists on a
 * selection, runs the modal dialog, repaints, and then reads the angle and the centre from the
 * dialog's own records, which still hold them after it has closed. TurnSelection works in two
 * passes, first computing the new corners and then writing them, so a refused turn leaves the
 * model as it was. Centre and corners are handled in the view's horizontal and vertical axes
 * through the corner accessors.
 */
#include "editor/edit/rotation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editor/edit/edit_operations.h"
#include "editor/edit/rotation_slots.h"
#include "editor/edit/spin_to_solid.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "editor/screen/redraw.h"
#include "editor/views/view_axes.h"
#include "toolkit/buttons.h"
#include "toolkit/drop_lists.h"
#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

// Drop list items count from 1, so this number follows the order of the items set in
// BuildRotateDialog.
constexpr int kOriginItem = 2;

// The field's text as a whole number of degrees; false when it is none.
bool AngleOf(const Editor& ed, int& angle) {
    std::string t = ed.TextFields[kAngleField].text.Trimmed();
    const char* first = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    auto [end, error] = std::from_chars(first, t.data() + t.size(), angle);
    // Rejects trailing characters, as in 90x, and texts without digits.
    return error == std::errc() && end == t.data() + t.size() && first != end;
}

void BuildRotateDialog(Editor& ed) {
    toolkit::HideMouse(ed);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(ed, top, left, 87, 245, "Rotate Selection", 1, 1, -1);
    CentreBox(87, 245, top, left);
    toolkit::LabelRec& angleLabel = ed.Labels[kAngleLabel];
    angleLabel.top = int16_t(top + 15);
    angleLabel.left = int16_t(left + 1);
    angleLabel.width = 200;
    toolkit::TextFieldRec& field = ed.TextFields[kAngleField];
    field.top = angleLabel.top;
    field.left = int16_t(left + 1 + 200 + 1);
    field.width = 40;
    // What was typed last time stays as the proposal, and 90 fills an empty field. The list's
    // choice is not set here either, so it carries over too.
    if (field.text.Trimmed().empty()) field.text.Set("90");
    toolkit::LabelRec& centreLabel = ed.Labels[kCentreLabel];
    centreLabel.top = int16_t(top + 15 + 17);
    centreLabel.left = int16_t(left + 1);
    centreLabel.width = 150;
    centreLabel.text.Set("About:");
    toolkit::DropListRec& centre = ed.DropLists[kCentreList];
    centre.top = centreLabel.top;
    centre.left = int16_t(left + 1 + 150 + 1);
    centre.width = 91;
    centre.items.Set("Selection|Origin|");
    toolkit::DrawLabel(ed, kAngleLabel);
    toolkit::DrawTextField(ed, kAngleField);
    toolkit::DrawLabel(ed, kCentreLabel);
    toolkit::DrawDropList(ed, kCentreList);
    toolkit::ButtonRec& cancel = ed.Buttons[kCancel];
    toolkit::ButtonRec& apply = ed.Buttons[kApply];
    cancel.caption.Set("Cancel");
    apply.caption.Set("Apply");
    cancel.top = apply.top = int16_t(top + 87 - 33);
    cancel.left = int16_t(left + 245 - cancel.width - 5);
    apply.left = int16_t(cancel.left - apply.width - 2);
    cancel.down = apply.down = 0;
    toolkit::DrawButton(ed, kCancel);
    toolkit::DrawButton(ed, kApply);
    toolkit::ShowMouse(ed);
}

// A turned coordinate rounded to a whole unit, halves to even. The trig
// table's angles are single precision (cos 90 is -4.4e-8), which puts a
// result that should be a half up to 0.008 beside it at the far end of
// the range: within 1/64 of a half it is that half, so a quarter turn
// about a centre between grid points comes out symmetric.
double WholeUnits(float q) { return std::nearbyint(std::nearbyint(double(q) * 32.0) / 32.0); }

// The middle of the box around the selected corners in the view's axes.
void SelectionCentre(const Editor& ed, float& ch, float& cv) {
    // The limits start crossed over, which doubles as the sign that no valid face was seen.
    int hMin = std::numeric_limits<int>::max(), hMax = std::numeric_limits<int>::min();
    int vMin = hMin, vMax = hMax;
    for (int i = 1; i <= ed.model.SelectionCount; ++i) {
        int f = ed.model.SelectedFaces[i];
        if (f < 1 || f > ed.model.FaceCount) continue;
        for (size_t k = 1; k <= 4; ++k) {
            const CornerRec& c = ed.model.FaceCorners[f][k];
            hMin = std::min<int>(hMin, CornerH(ed, c));
            hMax = std::max<int>(hMax, CornerH(ed, c));
            vMin = std::min<int>(vMin, CornerV(ed, c));
            vMax = std::max<int>(vMax, CornerV(ed, c));
        }
    }
    // Corners from -3 to 4 give 0.5: the centre can lie between grid points and has to stay a
    // float. Without a valid face it is 0.
    ch = hMin > hMax ? 0.0f : float(hMin + hMax) / 2.0f;
    cv = vMin > vMax ? 0.0f : float(vMin + vMax) / 2.0f;
}

}  // namespace

void RotateSelection(Editor& ed) {
    if (ed.model.SelectionCount == 0) {
        RequireSelection(ed);
        return;
    }
    // The repaint comes before the turn, so a message from TurnSelection appears over the main
    // screen and not over the remains of the dialog.
    bool apply = RotateOptionsDialog(ed);
    RepaintMainScreen(ed);
    int angle = 0;
    // The dialog answers just yes or no, so the angle is parsed once more from the field.
    if (apply && AngleOf(ed, angle)) TurnSelection(ed, angle, ed.DropLists[kCentreList].selected == kOriginItem);
}

bool RotateOptionsDialog(Editor& ed) {
    DimScreen(ed);
    BuildRotateDialog(ed);
    for (toolkit::ModalLoop loop(ed);; loop.Next()) {
        // Tested ahead of Apply, so cancelling wins if both arrive in one pass. The screen is left
        // for the caller to repaint after either answer.
        toolkit::PollButton(ed, kCancel);
        if (ed.WidgetResult != 0 || loop.Cancelled()) return false;
        toolkit::PollButton(ed, kApply);
        int angle = 0;
        // An angle that is not a whole number keeps the dialog open.
        if ((ed.WidgetResult != 0 || loop.Entered()) && AngleOf(ed, angle)) return true;
        // Enter in the field only takes the number; Apply turns.
        toolkit::EditTextField(ed, kAngleField);
        toolkit::PollDropList(ed, kCentreList);
    }
}

bool TurnSelection(Editor& ed, int angle, bool aboutOrigin) {
    float ch = 0, cv = 0;
    if (!aboutOrigin) SelectionCentre(ed, ch, cv);
    // The pointers lead into the model's corners and stay good because no face is added or removed
    // before the second pass.
    struct Turned {
        CornerRec* corner;
        int h, v;
    };
    std::vector<Turned> turned;
    // No corner is written in this pass, so a face listed twice is computed twice from the same
    // old corners and ends up turned once.
    for (int i = 1; i <= ed.model.SelectionCount; ++i) {
        int f = ed.model.SelectedFaces[i];
        if (f < 1 || f > ed.model.FaceCount) continue;
        for (size_t k = 1; k <= 4; ++k) {
            CornerRec& c = ed.model.FaceCorners[f][k];
            float qh = 0, qv = 0;
            RotateAboutPoint(ed, ch, cv, CornerH(ed, c), CornerV(ed, c), float(angle), qh, qv);
            double h = WholeUnits(qh), v = WholeUnits(qv);
            // Checked as doubles, before narrowing to int. Turning a corner at (30000, 30000) by
            // 45 degrees about the origin gives v near 42426, past 32767, and the turn is refused
            // before anything was written.
            if (h < -32768 || h > 32767 || v < -32768 || v > 32767) {
                MessageBox(ed, "The rotation would move a corner out\rof the range of the model's coordinates.",
                           "ZEPT Designer", kMessageOk);
                return false;
            }
            turned.push_back({&c, int(h), int(v)});
        }
    }
    bool changed = false;
    for (const Turned& t : turned) {
        // Compared before the corner is overwritten. A turn that brings back the same coordinates,
        // such as one of 0 degrees, sets neither the unsaved mark nor the iso redraw.
        changed = changed || t.h != CornerH(ed, *t.corner) || t.v != CornerV(ed, *t.corner);
        SetCornerHV(ed, *t.corner, t.h, t.v);
    }
    if (changed) {
        ed.model.SetModified(true);
        ed.iso.IsoRedraw = 1;
    }
    RequestEditView(ed, ViewPaint::Fresh);
    return true;
}

}  // namespace editor
