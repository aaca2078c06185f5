// The editor program from its first statement to its end.
#pragma once

#include <string>

#include "editor/editor.h"
#include "platform/machine.h"

namespace editor {

// The program's entry. It ends through the machine: Exit to OS, a fatal
// error or the hand-off to the launcher. modelPath names a model file to
// open (a native path, relative to the current folder); empty for none.
[[noreturn]] void RunEditor(platform::Machine& machine, const std::string& modelPath = "");

// Everything prepared while the splash picture shows, up to the revealed
// main screen, with the model at modelPath loaded when one is named.
void StartUp(Editor& ed, const std::string& modelPath = "");

// One pass per tick until the program ends.
[[noreturn]] void MainLoop(Editor& ed);

// One pass of the main loop.
void MainLoopPass(Editor& ed);

// The File menu's "Exit to OS": writes the settings and ends the program,
// unless the user keeps unsaved changes.
void ExitToOs(Editor& ed);

// A file of the DATA folder beside the program, as a native path.
std::string DataFilePath(const Editor& ed, const std::string& name);

}  // namespace editor
