// Whole-file writes that never leave a damaged file behind: the bytes go to
// a temporary file beside the target, are flushed to the disk, and only
// then take the target's place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace platform {

// Replaces (or creates) the file at nativePath with bytes, and tells the
// machine. Only a plain file, a missing name or a symbolic link is
// replaced; a link becomes the plain file (its target is not touched), a
// folder, device, pipe or socket is refused. On failure the previous file
// is untouched, no temporary file is left, and error holds the reason; a
// machine that could not keep the written file fails it too, with its own.
bool ReplaceFile(Machine& machine, const std::string& nativePath, std::string_view bytes, std::string& error);
// The same where no machine runs (the command line's work): nobody to tell.
bool ReplaceFile(const std::string& nativePath, std::string_view bytes, std::string& error);

// The whole file into bytes; false (error set) when it cannot be read or
// holds more than limit bytes.
bool ReadWholeFile(const std::string& nativePath, std::string& bytes, std::string& error, size_t limit);

// The first count bytes of a plain file (fewer when it is shorter); false
// (error set) when it cannot be read or is no plain file.
bool ReadFileStart(const std::string& nativePath, std::string& bytes, size_t count, std::string& error);

// The current folder, the program folder of every program of the suite.
// False (error set) when it is gone or cannot be named; folder then holds
// the name it had, when the system still knows it.
bool CurrentNativeFolder(std::string& folder, std::string& error);

}  // namespace platform
