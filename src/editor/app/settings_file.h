// The settings file zept.ini: 112 bytes beside the editor, "INIT", the
// hand-off flag, then the view and display choices (offsets 5..111).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace editor {

constexpr size_t kSettingsLength = 112;
constexpr size_t kHandOffFlagOffset = 4;
constexpr std::string_view kSettingsMagic = "INIT";

// The values held before the file is read, and the defaults of whatever a
// short file lacks.
void SetSettingsStartValues(Editor& ed);

// Reads offsets 5..111 of the file's bytes; a short file leaves the fields
// it lacks as they were. Values the editor cannot work with are put back to
// their defaults; the view and drag-mode icon buttons follow what was read.
void ReadSettings(Editor& ed, std::string_view file);

// Writes offsets 5..111 into the file's bytes, growing them to 112 bytes.
// Neither the magic nor the hand-off flag is written.
void WriteSettings(const Editor& ed, std::string& file);

// The native path of the settings file in the program folder.
std::string SettingsFilePath(const Editor& ed);

// Start-up: reads the settings file, first creating the default file when
// there is none. A file that does not begin with "INIT" ends the program
// with fatal error 101. Returns what the user must be told when the file
// cannot be created (empty when nothing); start-up shows it on the screen.
std::string LoadSettingsFile(Editor& ed);

// Rewrites offsets 5..111 and, with writeMagic, "INIT" at offset 0; the
// hand-off flag is kept. The file is replaced in one step. Returns true, or
// false with the system's reason in error.
bool SaveSettingsFile(const Editor& ed, bool writeMagic, std::string& error);

// Hands the machine what Exit would write, for a program left without it
// (the browser's tab closed).
void OfferSettingsOnLeaving(Editor& ed);

// The two halves of those that do not touch the file: the check and read of
// its bytes (fatal error 101 naming the native path without "INIT"), and the
// bytes a save writes over the file's present ones.
void ReadSettingsFileBytes(Editor& ed, std::string_view file, const std::string& path);
std::string SettingsFileBytes(const Editor& ed, std::string file, bool writeMagic);

}  // namespace editor
