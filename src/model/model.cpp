/*
 * Sizes a model's per-face arrays and gives its layers their labels and enabled state.
 */
#include "model/model.h"

#include <algorithm>
#include <string>

namespace editor {

LayerLabelText& LayerLabel(Model& model, int layer) { return model.LayerLabels[std::clamp(layer, 0, kLayers - 1)]; }

const LayerLabelText& LayerLabel(const Model& model, int layer) {
    return model.LayerLabels[std::clamp(layer, 0, kLayers - 1)];
}

LayerLabelText DefaultLayerLabel(int layer) {
    return LayerLabelText(std::string(1, SwatchCharacter(layer)) + " Layer " + std::to_string(layer));
}

void CreateFaceArrays(Model& model, int16_t limit) {
    model.FaceLimit = limit;
    // One more than limit, since faces count from 1: a limit of 100 gives slots 0..100, and a
    // negative limit still leaves slot 0. The assigns below discard what the arrays held.
    size_t n = size_t(std::max<int16_t>(limit, 0)) + 1;
    model.FaceCorners.assign(n, FaceCornerSet{});
    model.FaceLayer.assign(n, 0);
    model.SelectedFaces.assign(n, 0);
}

void ResetLayers(Model& model) {
    for (int r = 0; r < kLayers; ++r) {
        LayerLabel(model, r) = DefaultLayerLabel(r);
        model.LayerEnabled[r] = 1;
    }
}

}  // namespace editor
