// DOS paths on Linux. Drive C is the root of the file system and H the
// home folder; names are matched case-insensitively when the exact name
// does not exist, so DATA\zept.hfl and *.3DP behave as on DOS.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The native folder a drive letter stands for ("" for an unknown drive).
std::string DriveRoot(char drive);
// "C:\HOME\U\ZEPT" -> "/home/u/zept": each component resolved against
// what exists, case-insensitively; components that do not exist are kept
// as given (so new files are created with the name typed).
std::string DosToNative(std::string_view dosPath);
// "/home/u/zept" -> "C:\home\u\zept" (under the home folder it stays on C).
std::string NativeToDos(std::string_view nativePath);
// The entry of folder whose name equals name, exactly or else ignoring
// case; "" when there is none.
std::string FindEntryCaseInsensitive(const std::string& folder, std::string_view name);
// DOS wildcard match of a file name against a pattern ("*.3DP", "BOX?.*"),
// ignoring case. A pattern without a dot matches names without an
// extension, as on DOS.
bool MatchDosPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
