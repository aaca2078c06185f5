// The editor's side of the real-time preview: the settings and the model go
// into files, the launcher takes the editor's place, and the next start-up
// takes the model back.
#pragma once

#include <string>

#include "editor/editor.h"

namespace editor {

// The Render menu's "Preview In Real-time". Does not return when the
// launcher starts; when it cannot, the user is told and the editor goes on
// with its model and screen as they were.
void RenderHandOff(Editor& ed);

// At start-up, right after the settings are read: when the launcher has
// marked a waiting model, loads it from the hand-off file, clears the mark
// and takes back the model's name. Returns what the user must be told when
// the model could not be read back (empty when there is nothing to tell);
// start-up shows it once the screen is up.
std::string ResumeFromHandOff(Editor& ed);

// True when the launcher has marked a waiting model: this start is the
// way back from the preview, not a first start.
bool HandOffPending(const Editor& ed);

}  // namespace editor
