/*
 * Rewrites the model's selection, a list counted from 1 whose valid length is SelectionCount. The
 * commands set that count to zero and, except for the one that empties the selection, append the
 * faces passing their test in ascending order. SelectedFaceList reads the list instead, dropping
 * repeats and stale numbers. The two band functions share one rule, so the count for a band agrees
 * with what it selects.
 */
#include "editor/edit/select.h"

#include <algorithm>

#include "editor/model/model_data.h"

namespace editor {

std::vector<int> SelectedFaceList(const Model& model) {
    // Indexed by face number, hence one element more than there are faces. With 5 faces and the
    // entries 3, 3, 9, 1 the result is 3, 1.
    std::vector<bool> seen(size_t(std::max<int>(model.FaceCount, 0)) + 1, false);
    std::vector<int> faces;
    for (int i = 1; i <= model.SelectionCount; ++i) {
        int f = model.SelectedFaces[i];
        if (f < 1 || f > model.FaceCount || seen[size_t(f)]) continue;
        seen[size_t(f)] = true;
        faces.push_back(f);
    }
    return faces;
}

void SelectAll(Model& model) {
    model.SelectionCount = 0;
    for (int f = 1; f <= model.FaceCount; ++f)
        if (FaceShown(model, f)) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
}

void SelectNone(Model& model) { model.SelectionCount = 0; }

void InvertSelection(Model& model) {
    // The old selection goes into flags before the count is cleared, since SelectedFaceList reads
    // up to that count.
    std::vector<bool> selected(size_t(std::max<int>(model.FaceCount, 0)) + 1, false);
    for (int f : SelectedFaceList(model)) selected[size_t(f)] = true;
    model.SelectionCount = 0;
    for (int f = 1; f <= model.FaceCount; ++f)
        if (!selected[size_t(f)] && FaceShown(model, f)) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
}

bool SelectLayer(Model& model, int layer) {
    if (layer < 0 || layer >= kLayers || model.LayerEnabled[layer] != 1) return false;
    model.SelectionCount = 0;
    for (int f = 1; f <= model.FaceCount; ++f)
        if (model.FaceLayer[f] == layer) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
    return true;
}

namespace {

// The band's rule: a face that can be picked, with all four corners inside
// the band, edges included.
struct Band {
    // A band may be drawn in any direction: (8, 2) to (3, 6) gives h from 3 to 8 and v from 2 to
    // 6.
    int hMin, hMax, vMin, vMax;
    Band(int h0, int v0, int h1, int v1)
        : hMin(std::min(h0, h1)), hMax(std::max(h0, h1)), vMin(std::min(v0, v1)), vMax(std::max(v0, v1)) {}
    bool Takes(const Model& model, ViewAxes axes, int f) const {
        if (!FaceShown(model, f)) return false;
        for (size_t k = 1; k <= 4; ++k) {
            const CornerRec& c = model.FaceCorners[f][k];
            // The axes are pointers to members that pick which two coordinates are compared; one
            // corner outside rejects the face.
            if (c.*axes.h < hMin || c.*axes.h > hMax || c.*axes.v < vMin || c.*axes.v > vMax) return false;
        }
        return true;
    }
};

}  // namespace

int CountFacesInBand(const Model& model, ViewAxes axes, int h0, int v0, int h1, int v1) {
    const Band band(h0, v0, h1, v1);
    int count = 0;
    for (int f = 1; f <= model.FaceCount; ++f) count += band.Takes(model, axes, f) ? 1 : 0;
    return count;
}

void SelectFacesInBand(Model& model, ViewAxes axes, int h0, int v0, int h1, int v1) {
    const Band band(h0, v0, h1, v1);
    model.SelectionCount = 0;
    for (int f = 1; f <= model.FaceCount; ++f)
        if (band.Takes(model, axes, f)) model.SelectedFaces[++model.SelectionCount] = int16_t(f);
}

}  // namespace editor
