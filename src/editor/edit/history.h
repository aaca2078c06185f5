// Undo and redo. Commands are wrapped where they are dispatched: a step
// begins before the command and ends after it, and what changed between
// the two is recorded; a command that changed nothing records nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace editor {

void BeginStep(Editor& ed, std::string_view name);
void EndStep(Editor& ed);
// BeginStep, the command, EndStep, then the redraws it asked for.
void RunStep(Editor& ed, std::string_view name, void (*command)(Editor&));

// An empty history whose start is the saved state: New, Load.
void StartHistory(Editor& ed);

// Take back the last done step, or do again the one after it: the model,
// its layers and the selection as they were, the unsaved mark as the
// position says, and the views redrawn.
void Undo(Editor& ed);
void Redo(Editor& ed);
// Undo and Redo without the redrawing: false when there is no such step.
bool StepBack(Editor& ed);
bool StepForward(Editor& ed);
// What Undo and Redo would take back or do again; empty when nothing.
std::string UndoName(const Editor& ed);
std::string RedoName(const Editor& ed);

// Face f of the model as a record; the layers' labels and states.
FaceRecord FaceRecordOf(const Model& model, int f);
FaceRecord FaceRecordOf(const Editor& ed, int f);
LayerRecord LayerRecordOf(const Model& model);
LayerRecord LayerRecordOf(Editor& ed);
// The room a step takes in memory.
size_t StepBytes(const HistoryStep& s);

}  // namespace editor
