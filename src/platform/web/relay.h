// The relay of the three programs on a machine without processes: each
// program is an entry function, and starting one in place of another, or
// as a child, is a call.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/machine.h"

namespace platform {

using EntryFunction = int (*)(Machine&);

struct Program {
    std::string_view name;  // the file name in the program folder
    EntryFunction entry;
};

// Thrown by the machine's exec in place: the running program ends here and
// the named one starts in its place.
struct StartInPlace {
    const Program* program;
};

// The program that path names in the program folder: its file name,
// ignoring case, with or without ".exe". nullptr when there is none.
const Program* ProgramAt(std::span<const Program> programs, std::string_view programFolder, std::string_view path);

// Runs the program, then each one started in its place, until one ends:
// that one's status. fresh gives each program the machine as a new process
// finds it.
int RunInPlaceChain(Machine& machine, const Program& first, const std::function<void()>& fresh);

}  // namespace platform
