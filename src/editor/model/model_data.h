// The shared operations on the model arrays.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace editor {

// The label of layer r (0..15), a number out of range taken as the nearest.
LayerLabelText& LayerLabel(Editor& ed, int layer);
const LayerLabelText& LayerLabel(const Editor& ed, int layer);

// FaceLimit from free memory: floor((free - 1500) / 53.6), at most 32767.
int16_t FaceLimitFor(uint64_t freeBytes);
// Computes FaceLimit from the machine's memory and creates the per-face
// arrays, the model's and the views'. With room for no face at all it
// prints the memory message and ends the program.
void CreateFaceArrays(Editor& ed);

// 1 (refused, after telling the user) when n more faces do not fit, else
// 0. Every operation that adds faces asks first and does nothing when
// refused.
int16_t EnsureRoomForFaces(Editor& ed, int32_t n);
// The message of that refusal, for operations that find out for themselves.
void TellNoRoomForFaces(Editor& ed);

// Adds face FaceCount + 1 on the layer and returns its number; the caller
// fills its four corners. Returns 0 (the slot that is never part of the
// model) when the arrays are full, which a caller that made room first
// never sees.
int16_t AppendFace(Model& model, int layer);
int16_t AppendFace(Editor& ed, int layer);
// The layer new faces go on (0..15).
int16_t CurrentLayer(const Model& model);
int16_t CurrentLayer(const Editor& ed);
void RemoveFace(Editor& ed, int k);
void ClearModel(Editor& ed);
// Every layer enabled, with its default label.
void ResetLayers(Editor& ed);
bool FaceShown(const Model& model, int f);
bool FaceShown(const Editor& ed, int f);
// The layer panel's enable toggle: position 1 of the label and
// LayerEnabled always agree.
void ToggleLayerEnabled(Model& model, int layer);
void ToggleLayerEnabled(Editor& ed, int layer);

}  // namespace editor
