#include "editor/model/model_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/screen/message_box.h"

namespace editor {

toolkit::ListItem& LayerLabel(Editor& ed, int layer) {
    return ed.ListItems[1][std::clamp(layer, 0, kLayers - 1) + 1];
}

const toolkit::ListItem& LayerLabel(const Editor& ed, int layer) {
    return ed.ListItems[1][std::clamp(layer, 0, kLayers - 1) + 1];
}

toolkit::ListItem DefaultLayerLabel(int layer) {
    return toolkit::ListItem(std::string(1, SwatchCharacter(layer)) + " Layer " + std::to_string(layer));
}

int16_t FaceLimitFor(uint64_t freeBytes) {
    double spare = double(std::min<uint64_t>(freeBytes, 0xFFFFFFFFull)) - 1500.0;
    double limit = std::floor(spare / double(kBytesPerFace));
    return int16_t(std::clamp(limit, -1.0, double(kFaceCeiling)));
}

void CreateFaceArrays(Editor& ed) {
    ed.model.FaceLimit = FaceLimitFor(ed.machine.FreeMemory());
    if (ed.model.FaceLimit < 1) {
        ed.machine.PrintLine("ERROR: Not enough conventional memory available, try to free some space up");
        ed.machine.EndProgram(1);
    }
    size_t n = size_t(ed.model.FaceLimit) + 1;
    ed.model.FaceCorners.assign(n, FaceCornerSet{});
    ed.model.FaceLayer.assign(n, 0);
    ed.model.SelectedFaces.assign(n, 0);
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

int16_t AppendFace(Editor& ed, int layer) {
    if (ed.model.FaceCount >= ed.model.FaceLimit) return 0;
    ++ed.model.FaceCount;
    ed.model.FaceLayer[ed.model.FaceCount] = int16_t(layer);
    return ed.model.FaceCount;
}

int16_t CurrentLayer(const Editor& ed) {
    return int16_t(std::clamp(ed.ListBoxes[5].selected - 1, 0, kLayers - 1));
}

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

void ResetLayers(Editor& ed) {
    for (int r = 0; r < kLayers; ++r) {
        LayerLabel(ed, r) = DefaultLayerLabel(r);
        ed.model.LayerEnabled[r] = 1;
    }
}

bool FaceShown(const Editor& ed, int f) {
    int layer = ed.model.FaceLayer[f];
    return layer >= 0 && layer < kLayers && ed.model.LayerEnabled[layer] == 1;
}

void MarkModified(Editor& ed) {
    ed.model.ModelModified = 1;
    ed.iso.IsoRedraw = 1;
}

void ToggleLayerEnabled(Editor& ed, int layer) {
    if (layer < 0 || layer >= kLayers) return;
    auto& label = LayerLabel(ed, layer);
    if (label[0] == ' ') {
        label[0] = SwatchCharacter(layer);
        ed.model.LayerEnabled[layer] = 1;
    } else {
        label[0] = ' ';
        ed.model.LayerEnabled[layer] = 0;
    }
}

}  // namespace editor
