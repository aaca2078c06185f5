/*
 * Keeps undo and redo as a row of steps, each holding what one command changed and the selection
 * on both sides of it. BeginStep records the model, the command changes it, and EndStep compares
 * the two and stores a step only when faces or layers differ. HistoryPosition counts the steps now
 * applied; undo and redo apply the step on either side of it and move it by one. SavedPosition is
 * the position that matches the model's file, or -1 when none does, and comparing the two
 * positions sets the model's unsaved mark.
 */
#include "editor/edit/history.h"

#include <algorithm>

#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/redraw.h"

namespace editor {

namespace {

// Step k of the history, from 1.
HistoryStep& StepNumber(Editor& ed, int k) { return ed.history.HistorySteps[k - 1]; }
const HistoryStep& StepNumber(const Editor& ed, int k) { return ed.history.HistorySteps[k - 1]; }

// SelectedFaces counts from 1, so slot 0 is left out here and skipped again in SetSelection.
std::vector<int16_t> SelectionOf(const Editor& ed) {
    return std::vector<int16_t>(ed.model.SelectedFaces.begin() + 1, ed.model.SelectedFaces.begin() + 1 + ed.model.SelectionCount);
}

void SetFaceRecord(Model& model, int f, const FaceRecord& r) {
    FaceCornerSet& c = model.FaceCorners[f];
    for (size_t k = 1; k <= 4; ++k) {
        c[k].x = r.corners[k - 1][0];
        c[k].y = r.corners[k - 1][1];
        c[k].z = r.corners[k - 1][2];
    }
    model.FaceLayer[f] = r.layer;
}

void SetSelection(Model& model, const std::vector<int16_t>& faces) {
    std::copy(faces.begin(), faces.end(), model.SelectedFaces.begin() + 1);
    model.SelectionCount = int16_t(faces.size());
}

void SetLayers(Model& model, const LayerRecord& layers) {
    for (int r = 0; r < kLayers; ++r) LayerLabel(model, r) = layers.labels[r];
    model.LayerEnabled = layers.enabled;
}

// Records of faces 1..count of the model.
std::vector<FaceRecord> FaceRecords(const Editor& ed) {
    std::vector<FaceRecord> records(size_t(ed.model.FaceCount));
    for (int f = 1; f <= ed.model.FaceCount; ++f) records[f - 1] = FaceRecordOf(ed, f);
    return records;
}

// Takes the step's records out of StepFacesBefore and StepSelectionBefore by moving them, so it
// can run only once per step, and EndStep must finish its own comparison first.
HistoryStep RecordedStep(Editor& ed, LayerRecord layersNow) {
    HistoryStep s;
    s.name = ed.history.StepName;
    s.oldCount = ed.history.StepCountBefore;
    s.newCount = ed.model.FaceCount;
    const int common = std::min(s.oldCount, s.newCount), most = std::max(s.oldCount, s.newCount);
    for (int f = 1; f <= most; ++f) {
        // A face that exists on one side only gets a blank record on the other. Going from 10 to
        // 12 faces lists 11 and 12 with blank before records, which keeps the three lists the same
        // length.
        FaceRecord before = f <= s.oldCount ? ed.history.StepFacesBefore[f - 1] : FaceRecord{};
        FaceRecord after = f <= s.newCount ? FaceRecordOf(ed, f) : FaceRecord{};
        if (f <= common && before == after) continue;
        s.faces.push_back(int16_t(f));
        s.before.push_back(before);
        s.after.push_back(after);
    }
    // The list form stores a number and two records per face, the whole form just the records. If
    // all of 100 faces change, the list costs more by its 100 numbers, so the whole form is taken;
    // a few changed faces favour the list.
    const size_t changedBytes = s.faces.size() * (sizeof(int16_t) + 2 * sizeof(FaceRecord));
    const size_t wholeBytes = size_t(s.oldCount + s.newCount) * sizeof(FaceRecord);
    if (changedBytes > wholeBytes) {
        s.whole = true;
        s.faces.clear();
        // Only possible now that the loop above has finished reading these records. In the whole
        // form record f - 1 belongs to face f, so no face numbers are needed.
        s.before = std::move(ed.history.StepFacesBefore);
        s.after = FaceRecords(ed);
    }
    s.layersChanged = layersNow != ed.history.StepLayersBefore;
    if (s.layersChanged) {
        s.layersBefore = ed.history.StepLayersBefore;
        s.layersAfter = layersNow;
    }
    s.selectionBefore = std::move(ed.history.StepSelectionBefore);
    s.selectionAfter = SelectionOf(ed);
    return s;
}

// A step's change applied forwards (redo) or backwards (undo) to the model
// arrays, the layers and the selection.
void ApplyStep(Model& model, const HistoryStep& s, bool forwards) {
    const std::vector<FaceRecord>& records = forwards ? s.after : s.before;
    const int16_t count = forwards ? s.newCount : s.oldCount;
    if (s.whole) {
        for (int f = 1; f <= count; ++f) SetFaceRecord(model, f, records[f - 1]);
    } else {
        // Undoing the step from 10 to 12 faces skips 11 and 12, whose before records are blank;
        // the lower FaceCount is what removes them.
        for (size_t j = 0; j < s.faces.size(); ++j)
            if (s.faces[j] <= count) SetFaceRecord(model, s.faces[j], records[j]);
    }
    model.FaceCount = count;
    if (s.layersChanged) SetLayers(model, forwards ? s.layersAfter : s.layersBefore);
    SetSelection(model, forwards ? s.selectionAfter : s.selectionBefore);
}

void DropStepsAfterPosition(Editor& ed) {
    while (int(ed.history.HistorySteps.size()) > ed.history.HistoryPosition) {
        ed.history.HistoryBytes -= StepBytes(ed.history.HistorySteps.back());
        ed.history.HistorySteps.pop_back();
    }
    // The saved state lay among the dropped steps and cannot be reached again. Since
    // HistoryPosition is at least 0, -1 matches no position and the model stays marked as changed.
    if (ed.history.SavedPosition > ed.history.HistoryPosition) ed.history.SavedPosition = -1;
}

// The oldest steps go while there are too many or they take too much room;
// the newest always stays.
void KeepWithinCap(Editor& ed) {
    while (ed.history.HistorySteps.size() > 1 &&
           (int(ed.history.HistorySteps.size()) > kHistoryStepCap || ed.history.HistoryBytes > kHistoryByteCap)) {
        ed.history.HistoryBytes -= StepBytes(ed.history.HistorySteps.front());
        ed.history.HistorySteps.pop_front();
        // Positions count from the oldest step kept, so both shift down with it. A saved position
        // of 0 becomes -1 here: the state before the dropped step is out of reach.
        --ed.history.HistoryPosition;
        if (ed.history.SavedPosition >= 0) --ed.history.SavedPosition;
    }
}

void MarkByPosition(Editor& ed) { ed.model.SetModified(ed.history.HistoryPosition != ed.history.SavedPosition); }

void ShowStepDone(Editor& ed) {
    ed.iso.SetRedrawDue(true);
    RepaintMainScreen(ed);
}

}  // namespace

FaceRecord FaceRecordOf(const Model& model, int f) {
    FaceRecord r;
    const FaceCornerSet& c = model.FaceCorners[f];
    for (size_t k = 1; k <= 4; ++k) r.corners[k - 1] = {c[k].x, c[k].y, c[k].z};
    r.layer = model.FaceLayer[f];
    return r;
}

FaceRecord FaceRecordOf(const Editor& ed, int f) { return FaceRecordOf(ed.model, f); }

LayerRecord LayerRecordOf(const Model& model) {
    LayerRecord layers;
    for (int r = 0; r < kLayers; ++r) layers.labels[r] = LayerLabel(model, r);
    layers.enabled = model.LayerEnabled;
    return layers;
}

LayerRecord LayerRecordOf(Editor& ed) { return LayerRecordOf(ed.model); }

// The sum must come out the same when a step is added and when it is dropped, or HistoryBytes
// would drift. It holds because a stored step is not altered afterwards.
size_t StepBytes(const HistoryStep& s) {
    return sizeof(HistoryStep) + s.name.size() + s.faces.size() * sizeof(int16_t) +
           (s.before.size() + s.after.size()) * sizeof(FaceRecord) +
           (s.selectionBefore.size() + s.selectionAfter.size()) * sizeof(int16_t);
}

void BeginStep(Editor& ed, std::string_view name) {
    // Steps nest: an inner BeginStep only raises the depth, so a command run inside another
    // becomes part of the outer step, under the outer name.
    if (ed.history.StepDepth++ > 0) return;
    ed.history.StepName = name;
    ed.history.StepCountBefore = ed.model.FaceCount;
    ed.history.StepFacesBefore = FaceRecords(ed);
    ed.history.StepLayersBefore = LayerRecordOf(ed);
    ed.history.StepSelectionBefore = SelectionOf(ed);
}

void EndStep(Editor& ed) {
    if (ed.history.StepDepth == 0 || --ed.history.StepDepth > 0) return;
    LayerRecord layersNow = LayerRecordOf(ed);
    bool changed = ed.model.FaceCount != ed.history.StepCountBefore || layersNow != ed.history.StepLayersBefore;
    // Differing counts have already set changed, so the loop runs only when both sides have the
    // same number of faces and the index stays inside StepFacesBefore. A change of selection alone
    // is not looked at and makes no step.
    for (int f = 1; f <= ed.model.FaceCount && !changed; ++f) changed = FaceRecordOf(ed, f) != ed.history.StepFacesBefore[f - 1];
    if (changed) {
        // The undone steps go first, so the new one lands right after the current position and
        // nothing is left to redo.
        DropStepsAfterPosition(ed);
        HistoryStep step = RecordedStep(ed, layersNow);
        ed.history.HistoryBytes += StepBytes(step);
        ed.history.HistorySteps.push_back(std::move(step));
        ++ed.history.HistoryPosition;
        KeepWithinCap(ed);
    }
    ed.history.StepFacesBefore.clear();
    ed.history.StepSelectionBefore.clear();
    // A command that leaves the model equal to its file (Save, Revert)
    // makes this position the saved one; any other change is unsaved.
    if (!ed.model.Modified())
        ed.history.SavedPosition = ed.history.HistoryPosition;
    else if (changed)
        MarkByPosition(ed);
}

void RunStep(Editor& ed, std::string_view name, void (*command)(Editor&)) {
    BeginStep(ed, name);
    command(ed);
    EndStep(ed);
    DrawRequested(ed);
}

void StartHistory(Editor& ed) {
    ed.history.HistorySteps.clear();
    ed.history.HistoryBytes = 0;
    ed.history.HistoryPosition = 0;
    // A new model after unsaved changes still counts as changed.
    ed.history.SavedPosition = !ed.model.Modified() ? 0 : -1;
    // A step open around the command that starts afresh compares with the
    // new model, so it records nothing.
    if (ed.history.StepDepth > 0) {
        // StepDepth is left as it is, because the EndStep of the surrounding command still has to
        // count it down.
        ed.history.StepCountBefore = ed.model.FaceCount;
        ed.history.StepFacesBefore = FaceRecords(ed);
        ed.history.StepLayersBefore = LayerRecordOf(ed);
    }
}

bool StepBack(Editor& ed) {
    if (ed.history.HistoryPosition == 0) return false;
    // Step k leads from position k - 1 to k. At position 2, undo therefore applies step 2
    // backwards and then lowers the position, while redo raises it to 3 first and applies step 3.
    ApplyStep(ed.model, StepNumber(ed, ed.history.HistoryPosition), false);
    --ed.history.HistoryPosition;
    MarkByPosition(ed);
    return true;
}

bool StepForward(Editor& ed) {
    if (ed.history.HistoryPosition >= int(ed.history.HistorySteps.size())) return false;
    ++ed.history.HistoryPosition;
    ApplyStep(ed.model, StepNumber(ed, ed.history.HistoryPosition), true);
    MarkByPosition(ed);
    return true;
}

void Undo(Editor& ed) {
    if (StepBack(ed)) ShowStepDone(ed);
}

void Redo(Editor& ed) {
    if (StepForward(ed)) ShowStepDone(ed);
}

std::string UndoName(const Editor& ed) {
    return ed.history.HistoryPosition > 0 ? StepNumber(ed, ed.history.HistoryPosition).name : std::string();
}

std::string RedoName(const Editor& ed) {
    return ed.history.HistoryPosition < int(ed.history.HistorySteps.size()) ? StepNumber(ed, ed.history.HistoryPosition + 1).name
                                                            : std::string();
}

}  // namespace editor
