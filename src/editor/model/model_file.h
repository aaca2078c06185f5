// The .3DP model files: version 1 binary ("3DPKX"), version 2 ("3DP_2",
// recognised only) and version 0 text, the form of the hand-off file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor.h"
#include "model/model_format.h"

namespace editor {

constexpr int kModelText = 0, kModelBinary = 1;

// Loads the model from the file at the DOS path. All or nothing: unless
// the result is kModelFileOk the model and the selection are exactly as
// they were. On success SelectionCount is 0; ModelModified and
// ModelFileName are the caller's.
int16_t ReadModelFile(Editor& ed, const std::string& path);

// The same for a host path (the command line's, the desktop's): no DOS
// translation, no case folding.
int16_t ReadModelHostFile(Editor& ed, const std::string& nativePath);
// The same into a model alone, the system's reason for a failure in reason.
int16_t ReadModelHostFile(Model& model, const std::string& nativePath, std::string& reason);

// The same for the file's bytes, read already (never kModelFileUnreadable).
int16_t ReadModelBytes(Model& model, std::string_view bytes);
int16_t ReadModelBytes(Editor& ed, std::string_view bytes);

// Writes the whole model: format kModelText as version 0, any other value
// as version 1. The file is replaced in one step, so a failed write leaves
// any previous file as it was.
int16_t WriteModelFile(Editor& ed, const std::string& path, int format);
// The same for a host path.
int16_t WriteModelHostFile(Editor& ed, const std::string& nativePath, int format);
// The same for a model alone, with no machine to tell of the file.
int16_t WriteModelHostFile(const Model& model, const std::string& nativePath, int format, std::string& reason);

// The message box text for a result (lines separated by character 13),
// with the system's reason where there is one.
std::string ModelFileMessage(const Model& model, const std::string& reason, int16_t result);
std::string ModelFileMessage(const Editor& ed, int16_t result);

// The bytes WriteModelFile writes, for the writer and for checks.
std::string ModelFileBytes(const Model& model, int format);
std::string ModelFileBytes(Editor& ed, int format);

}  // namespace editor
