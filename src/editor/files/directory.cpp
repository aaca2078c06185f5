/*
 * Answers questions about the real file system in DOS terms: what matches a search path, whether
 * it exists, and what a list or the drive drop-down shows. A search path is split into folder and
 * pattern, the folder is mapped to a native one, and its matching entries come back described and
 * in name order. FindFirstName and FileExists take the first entry their mask allows, while
 * ListDirectory filters by mode and fills two parallel lists, shown texts and real names.
 * ListCount is set by both ListDirectory and BuildDriveList, so it describes whichever ran last.
 */
#include "editor/files/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/dos_path.h"
#include "toolkit/lists.h"

namespace editor {

namespace {

struct DirEntry {
    std::string name;
    int attributes = 0;
    uint64_t size = 0;
};

// A search path split into its folder (a DOS path, "" for the current
// directory) and its last component, the name or pattern.
struct SearchPath {
    std::string folder, pattern;
    bool root = false;  // the folder is a drive's root
};

// The separator stays with the folder: "C:\MODELS\*.3DP" gives "C:\MODELS\" and "*.3DP". Without a
// separator a drive prefix is still split off, so "C:*.3DP" gives "C:" and "*.3DP", and that
// folder counts as a root.
SearchPath Split(const std::string& search) {
    SearchPath s;
    size_t cut = search.find_last_of("\\/");
    if (cut != std::string::npos) {
        s.folder = search.substr(0, cut + 1);
        s.pattern = search.substr(cut + 1);
    } else if (search.size() >= 2 && search[1] == ':') {
        s.folder = search.substr(0, 2);
        s.pattern = search.substr(2);
    } else {
        s.pattern = search;
    }
    bool hasDrive = s.folder.size() >= 2 && s.folder[1] == ':';
    s.root = hasDrive && s.folder.find_first_not_of("\\/", 2) == std::string::npos;
    return s;
}

// The native folder of a search path's folder part; "" when it names no drive.
std::string NativeFolder(const SearchPath& s) {
    // A drive that is not mapped gives "", which MatchingEntries takes as a folder without
    // entries.
    if (s.folder.size() >= 2 && s.folder[1] == ':' && platform::DriveRoot(s.folder[0]).empty()) return {};
    return platform::DosToNative(s.folder);
}

bool HasWildcard(const std::string& pattern) { return pattern.find_first_of("*?") != std::string::npos; }

// Directory from the file system (links followed), hidden for names
// beginning with ".", read-only when not writable. Devices, pipes and
// broken links are no entries: opening one could hang or fail.
bool Describe(const std::string& folder, const std::string& name, DirEntry& e) {
    // Needs a folder and a name that are not empty; MatchingEntries returns early when the folder
    // is.
    std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    bool dir = S_ISDIR(st.st_mode);
    if (!dir && !S_ISREG(st.st_mode)) return false;
    e.name = name;
    e.attributes = 0;
    if (dir) e.attributes |= kAttrDirectory;
    if (name[0] == '.' && name != "." && name != "..") e.attributes |= kAttrHidden;
    if (::access(path.c_str(), W_OK) != 0) e.attributes |= kAttrReadOnly;
    e.size = dir ? 0 : uint64_t(st.st_size);
    return true;
}

// Case-insensitive name order, exact order between names equal but for case.
bool NameBefore(const DirEntry& a, const DirEntry& b) {
    auto upper = [](const std::string& s) {
        std::string u = s;
        for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
        return u;
    };
    std::string ua = upper(a.name), ub = upper(b.name);
    // The second comparison keeps the order the same from call to call when two names differ only
    // in case, whatever order the file system hands them out in.
    return ua != ub ? ua < ub : a.name < b.name;
}

// Every entry of the search path's folder matching its last component, in name
// order; empty when the folder is missing or unreadable.
std::vector<DirEntry> MatchingEntries(const SearchPath& s) {
    std::vector<DirEntry> found;
    if (s.pattern.empty()) return found;
    std::string folder = NativeFolder(s);
    if (folder.empty()) return found;
    DirEntry e;
    // A plain name is looked up directly instead of scanning with the pattern matcher, so it gives
    // at most one entry, under the spelling it has on disk.
    if (!HasWildcard(s.pattern)) {
        std::string real = platform::FindEntryCaseInsensitive(folder, s.pattern);
        if (!real.empty() && Describe(folder, real, e)) found.push_back(e);
        return found;
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) return found;
    while (dirent* de = ::readdir(d)) {
        std::string name = de->d_name;
        if (platform::MatchDosPattern(s.pattern, name) && Describe(folder, name, e)) found.push_back(e);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), NameBefore);
    return found;
}

// An entry passes when each of its hidden, system and directory bits is also in mask; read-only
// never bars one. Mask 0 thus finds only plain visible files. The result points into entries and
// is good only as long as they live.
const DirEntry* FirstAllowed(const std::vector<DirEntry>& entries, int mask) {
    mask |= kAttrReadOnly;
    for (const DirEntry& e : entries)
        if ((e.attributes & (kAttrHidden | kAttrSystem | kAttrDirectory) & ~mask) == 0) return &e;
    return nullptr;
}

std::string PadTo(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// Names are padded to 13 columns and sizes set flush right in 7: 1536 bytes give four spaces, then
// "1.5 Kb". A size text of 8 or more characters is left off, which also keeps the padding count
// from going below zero.
std::string ItemText(const DirEntry& e) {
    std::string name = PadTo(ShownName(e.name), 13);
    if (e.attributes & kAttrDirectory) return name + "      <DIR>";
    std::string size = SizeText(e.size);
    if (size.size() >= 8) return name;
    return name + std::string(7 - size.size(), ' ') + size + " Kb";
}

// The current directory as a DOS path, "C:\home\u\zept".
std::string CurrentDosPath() {
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("C:") : platform::NativeToDos(cwd.string());
}

}  // namespace

std::string GetDefaultDrive() { return CurrentDosPath().substr(0, 1); }

std::string GetDefaultDir() {
    std::string path = CurrentDosPath();
    // Skips the drive, colon and backslash: "C:\HOME\U" gives "HOME\U". A path of three characters
    // or fewer is the root.
    return path.size() > 3 ? path.substr(3) : std::string();
}

std::string DialogFilePath(const Editor& ed, const std::string& name) {
    if (ed.folders.CurrentFolder.empty()) return ed.folders.CurrentDrive + ":\\" + name;
    return ed.folders.CurrentDrive + ":\\" + ed.folders.CurrentFolder + "\\" + name;
}

std::string FolderPath(const std::string& drive, const std::string& folder) {
    return folder.empty() ? drive + ":" : drive + ":\\" + folder;
}

std::string FindFirstName(const std::string& search, int mask) {
    std::vector<DirEntry> entries = MatchingEntries(Split(search));
    const DirEntry* e = FirstAllowed(entries, mask);
    return e ? e->name : std::string();
}

int16_t FileExists(const std::string& search) {
    std::vector<DirEntry> entries = MatchingEntries(Split(search));
    const DirEntry* e = FirstAllowed(entries, kFileExistsMask);
    if (!e) return 0;
    return (e->attributes & kAttrDirectory) ? 2 : 1;
}

std::string SizeText(uint64_t bytes) {
    float kb = float(bytes) / 1024.0f;
    float whole = std::floor(kb);
    char text[64];
    if (kb == whole) {
        std::snprintf(text, sizeof text, "%.0f", double(whole));
    } else {
        // The decimal is cut, not rounded: 1023 bytes are 0.999 Kb and show as "0.9", 1536 bytes
        // as "1.5".
        int tenth = std::min(9, int((kb - whole) * 10.0f));
        std::snprintf(text, sizeof text, "%.0f.%d", double(whole), tenth);
    }
    return text;
}

// Works byte by byte and keeps the length, so a character of two UTF-8 bytes shows as two
// underscores.
std::string PrintableText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < ' ' || u >= 127) c = '_';
    }
    return shown;
}

std::string ShownName(const std::string& name) {
    std::string shown = PrintableText(name);
    for (char& c : shown)
        if (c == ' ') c = '_';
    if (shown.size() <= 12) return shown;
    // Keep a short extension visible: "verylongname.3dp" -> "verylon~.3dp".
    size_t dot = shown.rfind('.');
    // Only one to three characters after the last dot count as an extension, and a dot at the very
    // start does not begin one. Other long names keep their first 11 characters. Two names can end
    // up with the same shown text, which is why ListDirectory keeps the real ones as well.
    if (dot != std::string::npos && dot > 0 && shown.size() - dot - 1 >= 1 && shown.size() - dot - 1 <= 3) {
        std::string ext = shown.substr(dot);
        return shown.substr(0, 12 - ext.size() - 1) + "~" + ext;
    }
    return shown.substr(0, 11) + "~";
}

int16_t ListDirectory(Editor& ed, int list, const std::string& search, int mode) {
    ed.directory.ListCount = 0;
    size_t end = search.find_last_not_of(' ');
    // Trailing spaces are no part of the pattern; a search of nothing but spaces matches nothing.
    SearchPath s = Split(end == std::string::npos ? std::string() : search.substr(0, end + 1));
    std::vector<DirEntry> entries = MatchingEntries(s);
    // A folder that cannot be read (gone, or closed to this user) still
    // offers the way up, so the dialogs never strand the user in it.
    bool up = std::any_of(entries.begin(), entries.end(), [](const DirEntry& e) { return e.name == ".."; });
    if (mode == kListFolders && !s.root && !up && platform::MatchDosPattern(s.pattern, ".."))
        entries.insert(entries.begin(), DirEntry{"..", kAttrDirectory, 0});
    // Holds pointers into entries, so entries must not grow or be reordered from here on.
    std::vector<const DirEntry*> counted;
    for (const DirEntry& e : entries) {
        bool dir = (e.attributes & kAttrDirectory) != 0;
        if (mode == kListFolders) {
            // "." leads nowhere new, and a drive's root offers no way up. Hidden entries are
            // listed in either mode.
            if (!dir || e.name == "." || (e.name == ".." && s.root)) continue;
        } else if (dir) {
            continue;
        }
        counted.push_back(&e);
    }
    // Every count is 16 bits: a folder with more entries lists the first 32767.
    size_t n = std::min<size_t>(counted.size(), std::numeric_limits<int16_t>::max());

    auto& items = ed.ListItems[list];
    auto& names = ed.directory.ListNames[list];
    // Items past 100 belonged to an earlier, longer listing.
    items.resize(std::max<size_t>(101, n + 1), toolkit::EmptyListItem());
    names.assign(items.size(), std::string());
    for (size_t k = 1; k <= n; ++k) {
        items[k].Set(ItemText(*counted[k - 1]));
        names[k] = counted[k - 1]->name;
    }
    ed.directory.ListCount = int16_t(n);
    return ed.directory.ListCount;
}

std::string ListEntryName(const Editor& ed, int list, int k) {
    const auto& names = ed.directory.ListNames[list];
    // Numbers outside the list give "" too, so a caller may pass a selection without checking it
    // first.
    if (k < 1 || size_t(k) >= names.size() || toolkit::ListItemEmpty(ed, list, k)) return {};
    return names[k];
}

// count is the number the next drive will get. With drives A and C present and C current, the
// items are "Drive A|Drive C|", item 2 is selected and ListCount is 2. The first item stays
// selected when the current drive is not among them.
int16_t BuildDriveList(Editor& ed, int n) {
    std::string items;
    int count = 1;
    std::string current = GetDefaultDrive();
    ed.DropLists[n].selected = 1;
    for (char d = 'A'; d <= 'Z'; ++d) {
        std::string root = platform::DriveRoot(d);
        std::error_code ec;
        if (root.empty() || !std::filesystem::is_directory(root, ec)) continue;
        items += std::string("Drive ") + d + "|";
        if (current[0] == d) ed.DropLists[n].selected = int16_t(count);
        ++count;
    }
    ed.directory.ListCount = int16_t(count - 1);
    ed.DropLists[n].items.Set(items);
    return ed.directory.ListCount;
}

}  // namespace editor
