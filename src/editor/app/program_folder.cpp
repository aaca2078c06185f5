#include "editor/app/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "editor/app/settings_file.h"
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

// Takes a numbered folder no running editor holds, made as needed; the lowest
// first, so a model left waiting in one is found again.
bool TakeInstanceFolder(Editor& ed, const fs::path& main, fs::path& taken, std::string& error) {
    for (const fs::path& base : InstanceBases(main)) {
        std::error_code ec;
        fs::create_directories(base, ec);
        if (ec) {
            error = ec.message();
            continue;
        }
        for (int n = kFirstInstance; n <= kLastInstance; ++n) {
            const fs::path folder = base / std::to_string(n);
            fs::create_directory(folder, ec);
            if (ec || !ed.machine.HoldFolder(folder.string())) continue;
            if (PrepareInstanceFolder(ed, main.string(), folder.string(), error)) {
                taken = folder;
                return true;
            }
        }
    }
    // A private folder of its own, not found again by a later start.
    std::error_code ec;
    fs::path tempFolder = fs::temp_directory_path(ec);
    if (ec) tempFolder = "/tmp";
    std::string temp = (tempFolder / "zept-XXXXXX").string();
    if (!::mkdtemp(temp.data())) {
        error = std::strerror(errno);
        return false;
    }
    if (!ed.machine.HoldFolder(temp) || !PrepareInstanceFolder(ed, main.string(), temp, error)) return false;
    taken = temp;
    return true;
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

std::string HoldProgramFolder(Editor& ed) {
    const std::string here = platform::DosToNative(ed.ProgramFolder);
    if (ed.machine.HoldFolder(here)) {
        // Started again by the launcher in an instance folder.
        const char* instance = std::getenv(kInstanceVariable);
        const char* main = std::getenv(kMainFolderVariable);
        std::error_code ec;
        if (instance && main && here == instance && fs::is_directory(main, ec)) return platform::NativeToDos(main);
        return ed.ProgramFolder;
    }
    fs::path folder;
    std::string error;
    if (!TakeInstanceFolder(ed, here, folder, error)) NoFolderOfItsOwn(ed, here, error);
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) NoFolderOfItsOwn(ed, here, ec.message());
    ::setenv(kInstanceVariable, platform::DosToNative(platform::NativeToDos(folder.string())).c_str(), 1);
    ::setenv(kMainFolderVariable, here.c_str(), 1);
    ed.ProgramFolder = platform::NativeToDos(folder.string());
    return platform::NativeToDos(here);
}

}  // namespace editor
