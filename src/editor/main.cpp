/*
 * Runs the command that the arguments ask for, or else opens the SDL machine and starts the editor
 * on it.
 */
#include <string>
#include <vector>

#include "editor/app/command_line.h"
#include "editor/app/editor_main.h"
#include "platform/sdl/sdl_machine.h"

int main(int argc, char** argv) {
    const editor::CommandLine line = editor::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Commands return before the machine is made.
    if (line.action != editor::CommandAction::Edit) return editor::RunCommand(line);
    auto machine = platform::MakeSdlMachine("ZEPT Designer");
    editor::RunEditor(*machine, line.from);
}
