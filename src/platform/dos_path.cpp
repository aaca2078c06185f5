/*
 * Translates between DOS and native paths and matches file names against DOS wildcards.
 * DosToNative picks a root from the drive or leading separator, then looks up each component in
 * the folder built so far, so the result depends on what is on disk at that moment. NativeToDos
 * works on the text alone.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// lstat does not follow links, so a link whose target is gone still counts as an existing entry.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Glob-style match where '*' spans any run and '?' one character.
bool Wild(std::string_view p, std::string_view s) {
    // star and mark remember the last '*' and where its run ends in s. On a mismatch the run grows
    // by one character and matching resumes after the '*'. For "*AB" against "AAB", the first try
    // fails at the second A, the run becomes "A", and "AB" then fits.
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || SameIgnoringCase(p.substr(pi, 1), s.substr(si, 1)))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    // A leading dot starts a name, not an extension: ".profile" is all base.
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}
}  // namespace

std::string DriveRoot(char drive) {
    switch (std::toupper(static_cast<unsigned char>(drive))) {
        case 'C': return "/";
        case 'H': {
            const char* home = std::getenv("HOME");
            return home && *home ? std::string(home) : std::string();
        }
        default: return {};
    }
}

std::string FindEntryCaseInsensitive(const std::string& folder, std::string_view name) {
    std::string dir = folder.empty() ? "." : folder;
    std::string exact = dir + (dir.back() == '/' ? "" : "/") + std::string(name);
    // The exact name wins over entries that differ only in case; without one, the first match in
    // directory order is taken.
    if (Exists(exact)) return std::string(name);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (SameIgnoringCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::string DosToNative(std::string_view dosPath) {
    std::string root;
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        root = DriveRoot(rest[0]);
        rest.remove_prefix(2);
        // An unknown drive, or H without HOME, falls back to the root of the file system. A path
        // after a drive letter is absolute even without a separator: "C:DATA" starts at "/".
        if (root.empty()) root = "/";
    } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
        root = "/";
    }
    std::string native = root;
    bool relative = root.empty();
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find_first_of("\\/", i);
        if (j == std::string_view::npos) j = rest.size();
        std::string_view part = rest.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        std::string folder = native.empty() ? "." : native;
        // ".." is passed on for the system to resolve; it does not remove the component before it.
        std::string real = part == ".." ? std::string("..") : FindEntryCaseInsensitive(folder, part);
        // Components below a missing one are not found either, so the rest of the path keeps its
        // spelling.
        if (real.empty()) real = std::string(part);
        if (!native.empty() && native.back() != '/') native += '/';
        native += real;
    }
    if (native.empty()) native = relative ? "." : "/";
    return native;
}

// The path is taken as starting at the root, and repeated slashes collapse. "/" gives "C:", which
// DosToNative turns back into "/".
std::string NativeToDos(std::string_view nativePath) {
    std::string dos = "C:";
    size_t i = 0;
    while (i < nativePath.size()) {
        size_t j = nativePath.find('/', i);
        if (j == std::string_view::npos) j = nativePath.size();
        std::string_view part = nativePath.substr(i, j - i);
        if (!part.empty()) {
            dos += '\\';
            dos += part;
        }
        i = j + 1;
    }
    return dos;
}

bool MatchDosPattern(std::string_view pattern, std::string_view name) {
    // These two also match names without an extension, which the split comparison below would
    // refuse for a pattern such as "*.3DP".
    if (pattern == "*.*" || pattern == "*") return true;
    auto [pBase, pExt] = SplitExtension(pattern);
    auto [nBase, nExt] = SplitExtension(name);
    bool patternHasDot = pattern.find('.') != std::string_view::npos && pattern.front() != '.';
    if (!patternHasDot) return Wild(pattern, name) && (nExt.empty() || pattern.find('*') != std::string_view::npos);
    return Wild(pBase, nBase) && Wild(pExt, nExt);
}

}  // namespace platform
