// Single bytes of a file read and written in place, as the settings file's
// hand-off flag is: nothing else of the file is touched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace platform {

// Writes one byte at offset, creating the file if it does not exist (a
// shorter file grows to offset + 1 with zero bytes), and tells the machine.
// 0 or the system's error.
int WriteByteInPlace(Machine& machine, const std::string& nativePath, int64_t offset, uint8_t value);

// The byte at offset, or -1 when the file is shorter or cannot be read.
int ReadByteAt(const std::string& nativePath, int64_t offset);

}  // namespace platform
