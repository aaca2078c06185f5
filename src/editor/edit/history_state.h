// The history of the model's changes, for undo and redo: each step keeps
// what one user action changed.
#pragma once

#include "platform/int_index.h"
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/model.h"
#include "toolkit/toolkit.h"

namespace editor {

// One face as the model files keep it: four corners and the layer.
struct FaceRecord {
    std::array<std::array<int16_t, 3>, 4> corners{};
    int16_t layer = 0;
    bool operator==(const FaceRecord&) const = default;
};

struct LayerRecord {
    std::array<toolkit::ListItem, kLayers> labels;
    platform::IntArray<int16_t, kLayers + 1> enabled{};
    bool operator==(const LayerRecord&) const = default;
};

struct HistoryStep {
    std::string name;
    int16_t oldCount = 0, newCount = 0;
    // Either the changed faces, their numbers ascending in `faces` with one
    // record before and after each, or (`whole`) faces 1..oldCount before
    // and 1..newCount after, when that takes less room.
    bool whole = false;
    std::vector<int16_t> faces;
    std::vector<FaceRecord> before, after;
    bool layersChanged = false;
    LayerRecord layersBefore, layersAfter;
    std::vector<int16_t> selectionBefore, selectionAfter;
};

constexpr int kHistoryStepCap = 100;
constexpr size_t kHistoryByteCap = 16u << 20;

struct HistoryState {
    // Steps 1..HistoryPosition are done; the ones after it can be redone.
    std::deque<HistoryStep> HistorySteps;
    int HistoryPosition = 0;
    // The position at which the model equals its file; -1 when that state
    // is no longer in the history.
    int SavedPosition = 0;
    size_t HistoryBytes = 0;
    // The step being recorded: how the model was when it began.
    int StepDepth = 0;
    std::string StepName;
    int16_t StepCountBefore = 0;
    std::vector<FaceRecord> StepFacesBefore;
    LayerRecord StepLayersBefore;
    std::vector<int16_t> StepSelectionBefore;
};

}  // namespace editor
