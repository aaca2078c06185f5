// The editor's command line, read before any machine exists: with no
// arguments the editor starts, given one model file it starts with that
// model open; --export, --import and --help do their work without a window
// and end.
#pragma once

#include <string>
#include <vector>

namespace editor {

enum class CommandAction { Edit, Export, Import, Help, Wrong };

struct CommandLine {
    CommandAction action = CommandAction::Edit;
    std::string from, to;  // the files read and written, as given; Edit's model in from
    bool asciiStl = false, enabledLayersOnly = false, fitToGrid = false;
    bool force = false;  // an OBJ's MTL may replace a file of its name
    bool keepUnits = false, allowLoss = false;  // --import: units kept even at a loss, and that loss taken
    std::string wrong;  // why the arguments were refused
};

CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The files a command writes, as given (an OBJ's MTL after the OBJ).
std::vector<std::string> FilesToWrite(const CommandLine& line);

// Runs a command other than Edit; the status to end with. The outcome goes
// to standard output, a failure as one line to standard error.
int RunCommand(const CommandLine& line);

}  // namespace editor
