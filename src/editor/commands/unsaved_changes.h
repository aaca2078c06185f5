// The question that guards unsaved work: New, Load, Revert and Exit ask it.
#pragma once

#include "editor/editor.h"

namespace editor {

// When the model has unsaved changes, asks whether to lose them: 1 when
// the caller must stop (No), 0 when it may go on (Yes, or nothing to lose).
int ConfirmDiscardChanges(Editor& ed);

}  // namespace editor
