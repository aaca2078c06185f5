#include "editor/edit/history.h"

#include <algorithm>

#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"

namespace editor {

namespace {

// Step k of the history, from 1.
HistoryStep& StepNumber(Editor& ed, int k) { return ed.HistorySteps[k - 1]; }
const HistoryStep& StepNumber(const Editor& ed, int k) { return ed.HistorySteps[k - 1]; }

std::vector<int16_t> SelectionOf(const Editor& ed) {
    return std::vector<int16_t>(ed.model.SelectedFaces.begin() + 1, ed.model.SelectedFaces.begin() + 1 + ed.model.SelectionCount);
}

void SetFaceRecord(Editor& ed, int f, const FaceRecord& r) {
    FaceCornerSet& c = ed.model.FaceCorners[f];
    for (size_t k = 1; k <= 4; ++k) {
        c[k].x = r.corners[k - 1][0];
        c[k].y = r.corners[k - 1][1];
        c[k].z = r.corners[k - 1][2];
    }
    ed.model.FaceLayer[f] = r.layer;
}

void SetSelection(Editor& ed, const std::vector<int16_t>& faces) {
    std::copy(faces.begin(), faces.end(), ed.model.SelectedFaces.begin() + 1);
    ed.model.SelectionCount = int16_t(faces.size());
}

void SetLayers(Editor& ed, const LayerRecord& layers) {
    for (int r = 0; r < kLayers; ++r) LayerLabel(ed, r) = layers.labels[r];
    ed.model.LayerEnabled = layers.enabled;
}

// Records of faces 1..count of the model.
std::vector<FaceRecord> FaceRecords(const Editor& ed) {
    std::vector<FaceRecord> records(size_t(ed.model.FaceCount));
    for (int f = 1; f <= ed.model.FaceCount; ++f) records[f - 1] = FaceRecordOf(ed, f);
    return records;
}

HistoryStep RecordedStep(Editor& ed, LayerRecord layersNow) {
    HistoryStep s;
    s.name = ed.StepName;
    s.oldCount = ed.StepCountBefore;
    s.newCount = ed.model.FaceCount;
    const int common = std::min(s.oldCount, s.newCount), most = std::max(s.oldCount, s.newCount);
    for (int f = 1; f <= most; ++f) {
        FaceRecord before = f <= s.oldCount ? ed.StepFacesBefore[f - 1] : FaceRecord{};
        FaceRecord after = f <= s.newCount ? FaceRecordOf(ed, f) : FaceRecord{};
        if (f <= common && before == after) continue;
        s.faces.push_back(int16_t(f));
        s.before.push_back(before);
        s.after.push_back(after);
    }
    const size_t changedBytes = s.faces.size() * (sizeof(int16_t) + 2 * sizeof(FaceRecord));
    const size_t wholeBytes = size_t(s.oldCount + s.newCount) * sizeof(FaceRecord);
    if (changedBytes > wholeBytes) {
        s.whole = true;
        s.faces.clear();
        s.before = std::move(ed.StepFacesBefore);
        s.after = FaceRecords(ed);
    }
    s.layersChanged = layersNow != ed.StepLayersBefore;
    if (s.layersChanged) {
        s.layersBefore = ed.StepLayersBefore;
        s.layersAfter = layersNow;
    }
    s.selectionBefore = std::move(ed.StepSelectionBefore);
    s.selectionAfter = SelectionOf(ed);
    return s;
}

// A step's change applied forwards (redo) or backwards (undo) to the model
// arrays, the layers and the selection.
void ApplyStep(Editor& ed, const HistoryStep& s, bool forwards) {
    const std::vector<FaceRecord>& records = forwards ? s.after : s.before;
    const int16_t count = forwards ? s.newCount : s.oldCount;
    if (s.whole) {
        for (int f = 1; f <= count; ++f) SetFaceRecord(ed, f, records[f - 1]);
    } else {
        for (size_t j = 0; j < s.faces.size(); ++j)
            if (s.faces[j] <= count) SetFaceRecord(ed, s.faces[j], records[j]);
    }
    ed.model.FaceCount = count;
    if (s.layersChanged) SetLayers(ed, forwards ? s.layersAfter : s.layersBefore);
    SetSelection(ed, forwards ? s.selectionAfter : s.selectionBefore);
}

void DropStepsAfterPosition(Editor& ed) {
    while (int(ed.HistorySteps.size()) > ed.HistoryPosition) {
        ed.HistoryBytes -= StepBytes(ed.HistorySteps.back());
        ed.HistorySteps.pop_back();
    }
    if (ed.SavedPosition > ed.HistoryPosition) ed.SavedPosition = -1;
}

// The oldest steps go while there are too many or they take too much room;
// the newest always stays.
void KeepWithinCap(Editor& ed) {
    while (ed.HistorySteps.size() > 1 &&
           (int(ed.HistorySteps.size()) > kHistoryStepCap || ed.HistoryBytes > kHistoryByteCap)) {
        ed.HistoryBytes -= StepBytes(ed.HistorySteps.front());
        ed.HistorySteps.pop_front();
        --ed.HistoryPosition;
        if (ed.SavedPosition >= 0) --ed.SavedPosition;
    }
}

void MarkByPosition(Editor& ed) { ed.model.ModelModified = ed.HistoryPosition == ed.SavedPosition ? -1 : 1; }

void ShowStepDone(Editor& ed) {
    ed.IsoRedraw = 1;
    RepaintMainScreen(ed);
}

}  // namespace

FaceRecord FaceRecordOf(const Editor& ed, int f) {
    FaceRecord r;
    const FaceCornerSet& c = ed.model.FaceCorners[f];
    for (size_t k = 1; k <= 4; ++k) r.corners[k - 1] = {c[k].x, c[k].y, c[k].z};
    r.layer = ed.model.FaceLayer[f];
    return r;
}

LayerRecord LayerRecordOf(Editor& ed) {
    LayerRecord layers;
    for (int r = 0; r < kLayers; ++r) layers.labels[r] = LayerLabel(ed, r);
    layers.enabled = ed.model.LayerEnabled;
    return layers;
}

size_t StepBytes(const HistoryStep& s) {
    return sizeof(HistoryStep) + s.name.size() + s.faces.size() * sizeof(int16_t) +
           (s.before.size() + s.after.size()) * sizeof(FaceRecord) +
           (s.selectionBefore.size() + s.selectionAfter.size()) * sizeof(int16_t);
}

void BeginStep(Editor& ed, std::string_view name) {
    if (ed.StepDepth++ > 0) return;
    ed.StepName = name;
    ed.StepCountBefore = ed.model.FaceCount;
    ed.StepFacesBefore = FaceRecords(ed);
    ed.StepLayersBefore = LayerRecordOf(ed);
    ed.StepSelectionBefore = SelectionOf(ed);
}

void EndStep(Editor& ed) {
    if (ed.StepDepth == 0 || --ed.StepDepth > 0) return;
    LayerRecord layersNow = LayerRecordOf(ed);
    bool changed = ed.model.FaceCount != ed.StepCountBefore || layersNow != ed.StepLayersBefore;
    for (int f = 1; f <= ed.model.FaceCount && !changed; ++f) changed = FaceRecordOf(ed, f) != ed.StepFacesBefore[f - 1];
    if (changed) {
        DropStepsAfterPosition(ed);
        HistoryStep step = RecordedStep(ed, layersNow);
        ed.HistoryBytes += StepBytes(step);
        ed.HistorySteps.push_back(std::move(step));
        ++ed.HistoryPosition;
        KeepWithinCap(ed);
    }
    ed.StepFacesBefore.clear();
    ed.StepSelectionBefore.clear();
    // A command that leaves the model equal to its file (Save, Revert)
    // makes this position the saved one; any other change is unsaved.
    if (ed.model.ModelModified == -1)
        ed.SavedPosition = ed.HistoryPosition;
    else if (changed)
        MarkByPosition(ed);
}

void RunStep(Editor& ed, std::string_view name, void (*command)(Editor&)) {
    BeginStep(ed, name);
    command(ed);
    EndStep(ed);
}

void StartHistory(Editor& ed) {
    ed.HistorySteps.clear();
    ed.HistoryBytes = 0;
    ed.HistoryPosition = 0;
    // A new model after unsaved changes still counts as changed.
    ed.SavedPosition = ed.model.ModelModified == -1 ? 0 : -1;
    // A step open around the command that starts afresh compares with the
    // new model, so it records nothing.
    if (ed.StepDepth > 0) {
        ed.StepCountBefore = ed.model.FaceCount;
        ed.StepFacesBefore = FaceRecords(ed);
        ed.StepLayersBefore = LayerRecordOf(ed);
    }
}

bool StepBack(Editor& ed) {
    if (ed.HistoryPosition == 0) return false;
    ApplyStep(ed, StepNumber(ed, ed.HistoryPosition), false);
    --ed.HistoryPosition;
    MarkByPosition(ed);
    return true;
}

bool StepForward(Editor& ed) {
    if (ed.HistoryPosition >= int(ed.HistorySteps.size())) return false;
    ++ed.HistoryPosition;
    ApplyStep(ed, StepNumber(ed, ed.HistoryPosition), true);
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
    return ed.HistoryPosition > 0 ? StepNumber(ed, ed.HistoryPosition).name : std::string();
}

std::string RedoName(const Editor& ed) {
    return ed.HistoryPosition < int(ed.HistorySteps.size()) ? StepNumber(ed, ed.HistoryPosition + 1).name
                                                            : std::string();
}

}  // namespace editor
