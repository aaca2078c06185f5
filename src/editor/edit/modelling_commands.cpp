/*
 * Runs the modelling commands as the user meets them: check the selection where one is needed, ask
 * for values in a dialog, call the model function that does the work, then redraw or say why it
 * was refused. Several model functions share the command's name and are told apart by their first
 * argument, ed.model instead of ed. Each command takes the Editor alone, the shape RunStep
 * expects, and records no undo step itself.
 */
#include "editor/edit/modelling_commands.h"

#include <string>

#include "editor/edit/add_box.h"
#include "editor/edit/edit_operations.h"
#include "editor/edit/extrude.h"
#include "editor/edit/inset.h"
#include "editor/edit/operation_dialog.h"
#include "editor/edit/select.h"
#include "editor/edit/transform.h"
#include "editor/model/model_data.h"
#include "editor/screen/message_box.h"
#include "editor/screen/redraw.h"
#include "editor/views/view_axes.h"

namespace editor {

namespace {

// Each item ends with a bar, and items count from 1: Origin is item 2 here, as V axis is in Mirror
// Selection.
constexpr std::string_view kCentreItems = "Selection|Origin|";
constexpr int kOriginItem = 2, kVerticalItem = 2;

void Tell(Editor& ed, std::string_view text) { MessageBox(ed, text, "ZEPT Designer", kMessageOk); }

// As Rotate Selection words it.
void TellOutOfRange(Editor& ed, std::string_view what) {
    // `what` must read as the subject of this sentence, as "extrusion" or "move" does.
    Tell(ed, "The " + std::string(what) + " would move a corner out\rof the range of the model's coordinates.");
}

// What changed is drawn again: the editing view and the title's face
// count once the command ends, the isometric view on its next pass.
void RedrawViews(Editor& ed) {
    ed.iso.SetRedrawDue(true);
    RequestEditView(ed, ViewPaint::Fresh);
    ed.view.Redraw.TitleBar = true;
}

// Asked before a dialog opens, so nobody fills in fields for nothing. The model functions can
// still return NeedsSelection, which the callers handle separately.
bool HasSelection(Editor& ed) {
    if (!SelectedFaceList(ed.model).empty()) return true;
    RequireSelection(ed);
    return false;
}

// `choice` is the list's place in the dialog: 0 in Scale Selection, 1 in Mirror Selection, where
// the axis comes first. An item other than Origin means the selection.
TransformCentre CentreChosen(const Editor& ed, int choice) {
    return DialogChoiceOf(ed, choice) == kOriginItem ? TransformCentre::Origin : TransformCentre::Selection;
}

// Shared by scaling, mirroring and moving. Only Done asks for a redraw; `what` is used for
// DoesNotFit alone.
void ReportTransform(Editor& ed, TransformResult result, std::string_view what) {
    switch (result) {
        case TransformResult::Done: RedrawViews(ed); break;
        case TransformResult::NeedsSelection: RequireSelection(ed); break;
        case TransformResult::BadRatio:
            Tell(ed, "A ratio needs a numerator other than 0\rand a denominator of 1 or more.");
            break;
        case TransformResult::DoesNotFit: TellOutOfRange(ed, what); break;
        case TransformResult::NoRoom: TellNoRoomForFaces(ed); break;
    }
}

}  // namespace

void ExtrudeSelection(Editor& ed) {
    if (!HasSelection(ed)) return;
    // The depth proposed is the grid size. It is field 0, which DialogNumber reads back below.
    const OperationDialog dialog{
        "Extrude Selection", {{"Depth:", std::to_string(ed.settings.GridSize)}}, {}, "Keep the original faces"};
    // A false ends the command here, before the model is touched.
    if (!RunOperationDialog(ed, dialog)) return;
    switch (ExtrudeSelection(ed.model, CurrentViewAxes(ed), DialogNumber(ed, 0), DialogChecked(ed))) {
        case ExtrudeResult::Done: RedrawViews(ed); break;
        case ExtrudeResult::NeedsSelection: RequireSelection(ed); break;
        case ExtrudeResult::ZeroDepth: Tell(ed, "A depth of 0 would not extrude anything."); break;
        case ExtrudeResult::DoesNotFit: TellOutOfRange(ed, "extrusion"); break;
        case ExtrudeResult::NoRoom: TellNoRoomForFaces(ed); break;
    }
}

void AddBox(Editor& ed) {
    const ViewAxes axes = CurrentViewAxes(ed);
    // The box is proposed at half the grid less the offset: 40 columns with a column offset of 5
    // give 15.
    const BoxCorners start = DefaultBox(ed.settings.GridSize, axes, ed.view.GridColumns / 2 - ed.settings.ColumnOffset,
                                        ed.view.GridRows / 2 - ed.settings.RowOffset);
    const OperationDialog dialog{"Add Box",
                                 {{"First corner x:", std::to_string(start.x0)},
                                  {"First corner y:", std::to_string(start.y0)},
                                  {"First corner z:", std::to_string(start.z0)},
                                  {"Opposite corner x:", std::to_string(start.x1)},
                                  {"Opposite corner y:", std::to_string(start.y1)},
                                  {"Opposite corner z:", std::to_string(start.z1)}}};
    if (!RunOperationDialog(ed, dialog)) return;
    // Numbers are read by position, so the six fields above must stay in the order of BoxCorners'
    // members.
    const BoxCorners box{DialogNumber(ed, 0), DialogNumber(ed, 1), DialogNumber(ed, 2),
                         DialogNumber(ed, 3), DialogNumber(ed, 4), DialogNumber(ed, 5)};
    switch (AddBox(ed.model, CurrentLayer(ed), box)) {
        case AddBoxResult::Done: RedrawViews(ed); break;
        case AddBoxResult::Flat: Tell(ed, "A box needs two corners that differ\rin each of x, y and z."); break;
        case AddBoxResult::DoesNotFit: TellOutOfRange(ed, "box"); break;
        case AddBoxResult::NoRoom: TellNoRoomForFaces(ed); break;
    }
}

void InsetFaces(Editor& ed) {
    if (!HasSelection(ed)) return;
    // The proposed 1 is the smallest margin the model's InsetFaces accepts.
    const OperationDialog dialog{"Inset Face", {{"Margin:", "1"}}};
    if (!RunOperationDialog(ed, dialog)) return;
    switch (InsetFaces(ed.model, DialogNumber(ed, 0))) {
        case InsetResult::Done: RedrawViews(ed); break;
        case InsetResult::NeedsSelection: RequireSelection(ed); break;
        case InsetResult::NotARectangle:
            Tell(ed, "Only rectangles lying in a plane\rof the grid can be inset.");
            break;
        case InsetResult::MarginDoesNotFit:
            Tell(ed, "The margin does not fit a selected face:\rit must be at least 1 and less than\rhalf the face's shorter side.");
            break;
        case InsetResult::NoRoom: TellNoRoomForFaces(ed); break;
    }
}

void ScaleSelection(Editor& ed) {
    if (!HasSelection(ed)) return;
    const OperationDialog dialog{"Scale Selection",
                                 {{"Across (H):", "1/1", FieldKind::Ratio},
                                  {"Down (V):", "1/1", FieldKind::Ratio},
                                  {"In depth:", "1/1", FieldKind::Ratio}},
                                 {{"About:", kCentreItems}}};
    if (!RunOperationDialog(ed, dialog)) return;
    // The indexes follow the dialog's fields: 0 across, 1 down, 2 in depth. A field left at 1/1
    // keeps that direction at its size.
    ScaleRatios ratios;
    DialogRatio(ed, 0, ratios.h.numerator, ratios.h.denominator);
    DialogRatio(ed, 1, ratios.v.numerator, ratios.v.denominator);
    DialogRatio(ed, 2, ratios.depth.numerator, ratios.depth.denominator);
    ReportTransform(ed, ScaleSelection(ed.model, CurrentViewAxes(ed), ratios, CentreChosen(ed, 0)), "scaling");
}

void MirrorSelection(Editor& ed) {
    if (!HasSelection(ed)) return;
    const OperationDialog dialog{
        "Mirror Selection", {}, {{"Mirror across:", "H axis|V axis|"}, {"About:", kCentreItems}}};
    if (!RunOperationDialog(ed, dialog)) return;
    // An item other than V axis means the horizontal one. This dialog has no typed fields, only
    // the two lists.
    const MirrorAxis axis = DialogChoiceOf(ed, 0) == kVerticalItem ? MirrorAxis::Vertical : MirrorAxis::Horizontal;
    ReportTransform(ed, MirrorSelection(ed.model, CurrentViewAxes(ed), axis, CentreChosen(ed, 1)), "mirror image");
}

// Works along the model's own x, y and z, so no view axes are passed, unlike scaling and
// mirroring. All three fields start at 0, and one left so adds no movement along its axis.
void MoveSelectionBy(Editor& ed) {
    if (!HasSelection(ed)) return;
    const OperationDialog dialog{"Move Selection", {{"Along x (dx):", "0"}, {"Along y (dy):", "0"}, {"Along z (dz):", "0"}}};
    if (!RunOperationDialog(ed, dialog)) return;
    ReportTransform(ed, MoveSelection(ed.model, DialogNumber(ed, 0), DialogNumber(ed, 1), DialogNumber(ed, 2)), "move");
}

// Needs neither a selection nor a dialog, and redraws even when the selection was already full.
void SelectAll(Editor& ed) {
    SelectAll(ed.model);
    RedrawViews(ed);
}

void SelectNone(Editor& ed) {
    SelectNone(ed.model);
    RedrawViews(ed);
}

void InvertSelection(Editor& ed) {
    InvertSelection(ed.model);
    RedrawViews(ed);
}

// The one selection command here that can be refused: a false from the model function brings the
// message and no redraw.
void SelectLayer(Editor& ed) {
    if (SelectLayer(ed.model, CurrentLayer(ed)))
        RedrawViews(ed);
    else
        Tell(ed, "The current layer is disabled:\rits faces cannot be selected.");
}

}  // namespace editor
