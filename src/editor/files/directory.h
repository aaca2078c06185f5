// Directory, drive and file-exists services over the real file system.
// Paths are DOS paths (C:\HOME\U\MODELS\*.3DP), mapped onto the native
// file system by platform::DosToNative.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace editor {

// Attribute bits of a directory entry and of a search mask.
constexpr int kAttrReadOnly = 0x01, kAttrHidden = 0x02, kAttrSystem = 0x04, kAttrDirectory = 0x10;
constexpr int kFileExistsMask = 0x77, kListMask = 0x37;
// ListDirectory modes.
constexpr int kListFolders = 1, kListFiles = 0;

// The drive letter of the process's current directory.
std::string GetDefaultDrive();
// The current directory below its drive's root, no leading backslash; "" at the root.
std::string GetDefaultDir();
// name inside the dialogs' folder (CurrentDrive, CurrentFolder).
std::string DialogFilePath(const Editor& ed, const std::string& name);
// "C:" for the root, else "C:\MODELS": the folder a model lives in.
std::string FolderPath(const std::string& drive, const std::string& folder);

// The name of the first entry (in name order) matching the search path, whose last
// component may be a DOS pattern; hidden entries and directories only when
// mask holds their bit. "" when nothing matches.
std::string FindFirstName(const std::string& search, int mask);
// 0 nothing matches the search path; 1 the first match is a file; 2 a directory.
int16_t FileExists(const std::string& search);

// The size column of a file item: Kb cut after one decimal ("1.5", "0.9", "2").
std::string SizeText(uint64_t bytes);
// text with every byte the font cannot show (control codes, and codes of
// 127 and above, which could be UTF-8 or draw as colour swatches) as "_".
std::string PrintableText(std::string_view text);
// The text an entry's name is shown as: the name itself when it fits an
// item (12 characters, printable, no space), else a shortened stand-in.
std::string ShownName(const std::string& name);
// Lists into ListItems[list] from item 1, sorted by name: mode kListFolders
// the subdirectories matching the search path, any other mode the plain files. A
// folder with more than 100 entries makes the list grow. Returns ListCount.
int16_t ListDirectory(Editor& ed, int list, const std::string& search, int mode);
// The real name of item k of a list filled by ListDirectory; "" when the
// item is no entry.
std::string ListEntryName(const Editor& ed, int list, int k);
// One "Drive X|" per available drive into drop-down list n, the current
// drive selected. Returns ListCount.
int16_t BuildDriveList(Editor& ed, int n);

}  // namespace editor
