#include "editor/app/program_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "editor/app/settings_file.h"
#include "editor/files/directory.h"
#include "platform/dos_path.h"
#include "platform/file_bytes.h"
#include "platform/host_files.h"

namespace editor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kInstanceFolders = ".zept-instances";
constexpr int kFirstInstance = 2, kLastInstance = 99;
// An instance and its main folder, for the editor the preview relay starts
// again in that instance.
constexpr const char* kInstanceVariable = "ZEPT_INSTANCE_FOLDER";
constexpr const char* kMainFolderVariable = "ZEPT_MAIN_FOLDER";

// Where numbered instance folders can go: inside the main folder, else (a
// read-only one) in the user's runtime folder, named after the main folder.
std::vector<fs::path> InstanceBases(const fs::path& main) {
    std::vector<fs::path> bases{main / kInstanceFolders};
    struct stat st {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && ::stat(main.c_str(), &st) == 0)
        bases.push_back(fs::path(runtime) / "zept-instances" /
                        (std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino)));
    return bases;
}

// The link `name` in the folder points at the main folder's entry.
bool LinkToMain(const fs::path& main, const fs::path& folder, const char* name, std::string& error) {
    std::error_code ec;
    const fs::path link = folder / name, target = main / name;
    if (fs::is_symlink(link, ec)) {
        if (fs::read_symlink(link, ec) == target && !ec) return true;
        fs::remove(link, ec);
    } else if (fs::exists(fs::symlink_status(link, ec))) {
        return true;  // a file of the user's own: used as it is
    }
    fs::create_symlink(target, link, ec);
    if (ec) error = ec.message();
    return !ec;
}

[[noreturn]] void NoFolderOfItsOwn(Editor& ed, const std::string& main, const std::string& error) {
    const std::string report = "ZEPT Designer is already running in " + platform::NativeToDos(main) +
                               ",\nand no folder of its own could be made for this one (" + error + ").";
    ed.machine.PrintLine(report);
    ed.machine.ShowFatalReport(report);
    ed.machine.EndProgram(1);
    std::abort();  // not reached: the compiler cannot see through the virtual call
}

// A real folder of this user's at name in the open folder at, never one
// reached through a link: its descriptor, or -1.
int OwnFolderAt(int at, const char* name) {
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// The folder at path is still the one open as fd, held by this editor.
bool SameFolder(const std::string& path, int fd) {
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode) && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

constexpr std::string_view kTempPrefix = "zept-";

// "zept-" and the six letters or digits mkdtemp puts in.
bool IsTempInstanceName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + 6 || !name.starts_with(kTempPrefix)) return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

fs::path TempBase() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

// Takes a numbered folder no running editor holds, made as needed; the lowest
// first, so a model left waiting in one is found again. fd is the folder,
// opened when it was checked.
bool TakeInstanceFolder(Editor& ed, const fs::path& main, fs::path& taken, int& fd, std::string& error) {
    for (const fs::path& base : InstanceBases(main)) {
        std::error_code ec;
        fs::create_directories(base, ec);
        if (ec) {
            error = ec.message();
            continue;
        }
        const int baseFd = OwnFolderAt(AT_FDCWD, base.c_str());
        if (baseFd < 0) {
            error = base.string() + " is no folder of this user's own";
            continue;
        }
        for (int n = kFirstInstance; n <= kLastInstance; ++n) {
            const std::string name = std::to_string(n);
            const fs::path folder = base / name;
            ::mkdirat(baseFd, name.c_str(), 0777);
            fd = OwnFolderAt(baseFd, name.c_str());
            if (fd < 0) continue;
            if (ed.machine.HoldFolder(folder.string()) && SameFolder(folder.string(), fd) &&
                PrepareInstanceFolder(ed, main.string(), folder.string(), error)) {
                ::close(baseFd);
                taken = folder;
                return true;
            }
            ::close(fd);
        }
        ::close(baseFd);
    }
    // A private folder of its own, removed when this editor ends.
    std::string temp = (TempBase() / (std::string(kTempPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(temp.data())) {
        error = std::strerror(errno);
        return false;
    }
    fd = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !ed.machine.HoldFolder(temp) || !PrepareInstanceFolder(ed, main.string(), temp, error)) return false;
    taken = temp;
    return true;
}

// Temporary instances of editors that ended without removing theirs (a
// kill, a crash): this user's, made by an editor (they hold its links),
// and held by no running program.
void RemoveStaleTempInstances() {
    const fs::path base = TempBase();
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsTempInstanceName(e->d_name)) continue;
        const int fd = OwnFolderAt(::dirfd(dir), e->d_name);
        if (fd < 0) continue;
        struct stat link {};
        if (::fstatat(fd, "zeptview", &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            fs::remove_all(base / e->d_name, ignored);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// The window says which instance it is: " [2]" for the second editor.
void NameInstance(Editor& ed, const fs::path& folder) {
    ed.machine.SetTitle("ZEPT Designer [" + folder.filename().string() + "]");
}

}  // namespace

bool PrepareInstanceFolder(Editor& ed, const std::string& mainFolder, const std::string& folder, std::string& error) {
    for (const char* name : {"zept", "zeptview", "zeptfx", "DATA"})
        if (!LinkToMain(mainFolder, folder, name, error)) return false;
    const std::string settings = (fs::path(folder) / "zept.ini").string();
    if (platform::ReadByteAt(settings, kHandOffFlagOffset) == 1) return true;
    std::string bytes, ignored;
    if (!platform::ReadWholeFile((fs::path(mainFolder) / "zept.ini").string(), bytes, ignored, 4096)) {
        std::remove(settings.c_str());  // the defaults then, as the main folder has them
        return true;
    }
    if (bytes.size() > kHandOffFlagOffset) bytes[kHandOffFlagOffset] = 0;
    return platform::ReplaceFile(ed.machine, settings, bytes, error);
}

std::string GetDefaultPath() {
    std::string dir = GetDefaultDir();
    return GetDefaultDrive() + ":" + (dir.empty() ? "" : "\\" + dir);
}

std::string HoldProgramFolder(Editor& ed) {
    const std::string here = platform::DosToNative(ed.folders.ProgramFolder);
    if (ed.machine.HoldFolder(here)) {
        // Started again by the launcher in an instance folder.
        const char* instance = std::getenv(kInstanceVariable);
        const char* main = std::getenv(kMainFolderVariable);
        std::error_code ec;
        if (instance && main && here == instance && fs::is_directory(main, ec)) {
            NameInstance(ed, here);
            return platform::NativeToDos(main);
        }
        return ed.folders.ProgramFolder;
    }
    // Held with a model handed off: the preview of an editor that is gone
    // (killed while it ran) holds the folder, and the model comes back only
    // through it.
    if (platform::ReadByteAt((fs::path(here) / "zept.ini").string(), kHandOffFlagOffset) == 1) {
        const std::string report = "a preview is still open with the model: close it to get the model back";
        ed.machine.PrintLine("zept: " + report);
        ed.machine.ShowFatalReport(report);
        ed.machine.EndProgram(1);
    }
    RemoveStaleTempInstances();
    fs::path folder;
    std::string error;
    int fd = -1;
    if (!TakeInstanceFolder(ed, here, folder, fd, error)) NoFolderOfItsOwn(ed, here, error);
    // Into the folder that was checked, not whatever its name leads to now.
    const bool moved = ::fchdir(fd) == 0;
    const int why = errno;
    ::close(fd);
    if (!moved) NoFolderOfItsOwn(ed, here, std::strerror(why));
    ::setenv(kInstanceVariable, platform::DosToNative(platform::NativeToDos(folder.string())).c_str(), 1);
    ::setenv(kMainFolderVariable, here.c_str(), 1);
    ed.folders.ProgramFolder = platform::NativeToDos(folder.string());
    NameInstance(ed, folder.string());
    return platform::NativeToDos(here);
}

void LeaveProgramFolder(Editor& ed) {
    const fs::path here = platform::DosToNative(ed.folders.ProgramFolder);
    const char* instance = std::getenv(kInstanceVariable);
    const char* main = std::getenv(kMainFolderVariable);
    if (!instance || !main || here != instance || !IsTempInstanceName(here.filename().string()) ||
        here.parent_path() != TempBase())
        return;
    std::error_code ignored;
    fs::current_path(main, ignored);
    fs::remove_all(here, ignored);
}

}  // namespace editor
