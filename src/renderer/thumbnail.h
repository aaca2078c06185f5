// zeptfx --thumbnail: a model file drawn as the preview draws it, for the
// file managers' previews. Runs without a window or a display.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/model.h"
#include "renderer/renderer_state.h"

namespace renderer {

// Largest edge a thumbnail may ask for: far beyond what file managers use.
constexpr int kLargestThumbnail = 2048;
// A hostile file must not keep a file manager's thumbnailer waiting.
constexpr unsigned kThumbnailSeconds = 10;

// The renderer thumbnails are drawn with, on no machine: made once for any
// number of them. Null with a report when there is no memory for it.
std::unique_ptr<Renderer> MakeThumbnailRenderer(std::string& report);

// The PNG of a model file's bytes (name for the report); empty with a
// one-line report when there is none to make.
std::string ThumbnailPng(Renderer& r, std::string_view bytes, const std::string& name, int size, std::string& report);
// The same for a model: all its faces, whatever their layers' flags.
std::string ThumbnailPng(Renderer& r, const editor::Model& model, const std::string& name, int size,
                         std::string& report);

// Draws the model file at inPath (version 1 or 0) turned to a fixed angle,
// grey by depth on a transparent ground, fitted into a size x size PNG at
// outPath. 0; or 1 with a one-line report, and outPath is not touched.
int MakeThumbnail(const std::string& inPath, const std::string& outPath, int size, std::string& report);

// The command: the size as given, the running time limited. Reports go to
// standard error; the exit status.
int RunThumbnailCommand(const std::string& inPath, const std::string& outPath, const std::string& size);

}  // namespace renderer
