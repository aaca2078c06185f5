// The scene store's loader and the choice of the set the frame works on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "renderer/renderer_state.h"

namespace renderer {

// Error numbers the renderer ends with.
constexpr int kFileNotFound = 2;
constexpr int kBadNumber = 106;
constexpr int kNoFrameBuffer = 203;

// Reads a text model file into set Index. Returns 0, or the error number
// with a one-line report in report. The name is matched ignoring case in
// the current directory.
int LoadFile(Renderer& r, const std::string& FileName, int16_t Index, std::string& report);

// The same for a file open already; FileName names it in the report.
int LoadStream(Renderer& r, std::FILE* file, const std::string& FileName, int16_t Index, std::string& report);

void SelectSet(Renderer& r, int16_t Index);

}  // namespace renderer
