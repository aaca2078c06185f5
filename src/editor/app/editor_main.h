// The editor program from its first statement to its end.
#pragma once

#include <string>

#include "editor/editor.h"
#include "platform/machine.h"

namespace editor {

// The program's entry. It ends through the machine: Exit to OS, a fatal
// error or the hand-off to the launcher.
[[noreturn]] void RunEditor(platform::Machine& machine);

// Everything prepared while the splash picture shows, up to the revealed
// main screen.
void StartUp(Editor& ed);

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
