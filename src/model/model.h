// The model as a value of its own: fixed arrays of four-cornered faces on 16
// layers with their labels, the layer new faces go on, what is selected, and
// whether it differs from its file. Slot 0 of every face array exists and is
// never part of the model.
#pragma once

#include "model/corners.h"
#include "platform/int_index.h"
#include "toolkit/fixed_text.h"
#include <cstdint>

namespace editor {

constexpr int kFaceCeiling = 32767;  // every count is 16 bits, so is the file's

// A layer's label as the file keeps it: the swatch character (a space when
// the layer is disabled), a space, the name.
using LayerLabelText = toolkit::FixedText<24>;

struct Model {
    int16_t FaceCount = 0;
    int16_t FaceLimit = 0;
    platform::IntVector<FaceCornerSet> FaceCorners;  // 0..FaceLimit
    platform::IntVector<int16_t> FaceLayer;          // 0..FaceLimit
    platform::IntArray<int16_t, kLayers + 1> LayerEnabled{};
    platform::IntArray<LayerLabelText, kLayers> LayerLabels{};
    int16_t CurrentLayer = 0;  // 0..15
    platform::IntVector<int16_t> SelectedFaces;  // 0..FaceLimit
    int16_t SelectionCount = 0;
    int16_t ModelModified = -1;  // 1 unsaved changes, -1 none, as the hand-off file keeps it

    bool Modified() const { return ModelModified == 1; }
    void SetModified(bool modified) { ModelModified = modified ? 1 : -1; }
};

// The label of layer r (0..15), a number out of range taken as the nearest.
LayerLabelText& LayerLabel(Model& model, int layer);
const LayerLabelText& LayerLabel(const Model& model, int layer);
LayerLabelText DefaultLayerLabel(int layer);
// The swatch character of layer r, drawn as a small square of colour r.
constexpr char SwatchCharacter(int layer) { return char(200 + layer); }

// Creates the model's per-face arrays for limit faces.
void CreateFaceArrays(Model& model, int16_t limit);
// Every layer enabled, with its default label.
void ResetLayers(Model& model);

}  // namespace editor
