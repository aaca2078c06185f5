/*
 * Keeps the face arrays and the layer table consistent for the rest of the editor. Faces are
 * numbered 1 to FaceCount, and slot 0 stays outside the model. The arrays get their size once from
 * free memory; after that, adding, removing and clearing faces only moves FaceCount within
 * FaceLimit. The Editor overloads forward to the Model versions where both exist.
 */
#include "editor/model/model_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/screen/message_box.h"

namespace editor {

LayerLabelText& LayerLabel(Editor& ed, int layer) { return LayerLabel(ed.model, layer); }

const LayerLabelText& LayerLabel(const Editor& ed, int layer) { return LayerLabel(ed.model, layer); }

// With 655360 bytes free, 653860 / 53.6 is 12198.9, which gives 12198 faces. Below 1500 bytes the
// quotient is negative and is clamped to -1, which CreateFaceArrays refuses like 0.
int16_t FaceLimitFor(uint64_t freeBytes) {
    double spare = double(std::min<uint64_t>(freeBytes, 0xFFFFFFFFull)) - 1500.0;
    double limit = std::floor(spare / double(kBytesPerFace));
    return int16_t(std::clamp(limit, -1.0, double(kFaceCeiling)));
}

void CreateFaceArrays(Editor& ed) {
    const int16_t limit = FaceLimitFor(ed.machine.FreeMemory());
    if (limit < 1) {
        ed.machine.PrintLine("ERROR: Not enough conventional memory available, try to free some space up");
        ed.machine.EndProgram(1);
    }
    CreateFaceArrays(ed.model, limit);
    // One more than the limit, because index FaceLimit must be valid while slot 0 is unused.
    size_t n = size_t(ed.model.FaceLimit) + 1;
    ed.view.PickCandidates.assign(n, 0);
    ed.view.DragCorners.assign(n, {0, 0, 0});
}

void TellNoRoomForFaces(Editor& ed) {
    MessageBox(ed, "You do not have enough memory\rfor this operation", "ZEPT Designer", kMessageInfo);
}

int16_t EnsureRoomForFaces(Editor& ed, int32_t n) {
    if (int32_t(ed.model.FaceLimit) - int32_t(ed.model.FaceCount) >= n) return 0;
    TellNoRoomForFaces(ed);
    return 1;
}

int16_t AppendFace(Model& model, int layer) {
    if (model.FaceCount >= model.FaceLimit) return 0;
    ++model.FaceCount;
    model.FaceLayer[model.FaceCount] = int16_t(layer);
    return model.FaceCount;
}

int16_t AppendFace(Editor& ed, int layer) { return AppendFace(ed.model, layer); }

int16_t CurrentLayer(const Model& model) { return int16_t(std::clamp<int>(model.CurrentLayer, 0, kLayers - 1)); }

int16_t CurrentLayer(const Editor& ed) { return CurrentLayer(ed.model); }

// Fills the gap with the last face, so the order is not kept: removing 2 of 5 makes old face 5 the
// new face 2. A loop that removes while counting upwards must look at k again.
void RemoveFace(Editor& ed, int k) {
    if (k < 1 || k > ed.model.FaceCount) return;
    auto& face = ed.model.FaceCorners[k];
    auto& last = ed.model.FaceCorners[ed.model.FaceCount];
    for (size_t c = 1; c <= 4; ++c) {
        std::swap(face[c].x, last[c].x);
        std::swap(face[c].y, last[c].y);
        std::swap(face[c].z, last[c].z);
    }
    std::swap(ed.model.FaceLayer[k], ed.model.FaceLayer[ed.model.FaceCount]);
    --ed.model.FaceCount;
}

void ClearModel(Editor& ed) { ed.model.FaceCount = 0; }

void ResetLayers(Editor& ed) { ResetLayers(ed.model); }

bool FaceShown(const Model& model, int f) {
    int layer = model.FaceLayer[f];
    return layer >= 0 && layer < kLayers && model.LayerEnabled[layer] == 1;
}

bool FaceShown(const Editor& ed, int f) { return FaceShown(ed.model, f); }

void ToggleLayerEnabled(Model& model, int layer) {
    // Must come before LayerLabel, which would take 16 as layer 15 while LayerEnabled[16] lies
    // outside the table.
    if (layer < 0 || layer >= kLayers) return;
    auto& label = LayerLabel(model, layer);
    // The label's first character decides the direction, and LayerEnabled is then set to match it.
    if (label[0] == ' ') {
        label[0] = SwatchCharacter(layer);
        model.LayerEnabled[layer] = 1;
    } else {
        label[0] = ' ';
        model.LayerEnabled[layer] = 0;
    }
}

void ToggleLayerEnabled(Editor& ed, int layer) { ToggleLayerEnabled(ed.model, layer); }

}  // namespace editor
