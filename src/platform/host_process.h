// Starting programs on the host: always by full path, never through a shell,
// so nothing typed or read from a file can become part of a command.
#pragma once

#include <string>

namespace platform {

// 0 when the file at path may be run as a program, else the system's
// error number.
int ProgramAccessError(const std::string& path);

// Replaces this process with the program; returns only on failure, with the
// system's error number.
int ExecProgram(const std::string& path);

// Runs the program as a child and waits for it. Returns its exit status
// (128 + the signal number when a signal ended it), or -1 with errorNumber
// set when it could not be started.
int RunProgram(const std::string& path, int& errorNumber);

}  // namespace platform
