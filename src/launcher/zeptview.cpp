#include "launcher/zeptview.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/dos_path.h"
#include "platform/file_bytes.h"

namespace launcher {

namespace {

// A program or file of the program folder by its full path; an existing
// entry is matched ignoring case.
std::string InProgramFolder(const std::string& name) {
    std::string folder = std::filesystem::current_path().string();
    std::string found = platform::FindEntryCaseInsensitive(folder, name);
    return (std::filesystem::path(folder) / (found.empty() ? name : found)).string();
}

std::string SystemError(int error) { return std::string(std::strerror(error)); }

// A renderer that is missing or is no program is reported and passed over,
// as a command processor does; other failures (no memory, no process left)
// mean that no child program could be run at all.
bool NoChildCanRun(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case EACCES:
        case ENOEXEC:
        case ELOOP:
        case ENAMETOOLONG:
        case EISDIR: return false;
        default: return true;
    }
}

}  // namespace

int RunLauncher(platform::Machine& machine) {
    // The flag goes first, so the editor reloads the model however the
    // renderer ends.
    if (int error = platform::WriteByteInPlace(machine, InProgramFolder(kSettingsFile), kHandOffFlagOffset, 1))
        machine.PrintLine("zeptview: cannot mark the hand-off in zept.ini (" + SystemError(error) +
                          "); the model is kept in ZEPTVIEW.TMP");

    const std::string renderer = InProgramFolder(kRendererProgram);
    int childError = 0;
    int status = machine.RunChild(renderer, childError);
    if (status < 0) {
        machine.PrintLine("zeptview: cannot run " + renderer + " (" + SystemError(childError) + ")");
        if (NoChildCanRun(childError)) {
            machine.PrintLine("zeptview: the editor is not started; the model waits in ZEPTVIEW.TMP");
            return childError != 0 ? childError : 1;
        }
    } else if (status > 0)
        machine.PrintLine("zeptview: the renderer ended with error " + std::to_string(status));

    const std::string editor = InProgramFolder(kEditorProgram);
    int error = machine.ExecInPlace(editor);
    machine.PrintLine("zeptview: cannot start " + editor + " (" + SystemError(error) + ")");
    return error != 0 ? error : 1;
}

}  // namespace launcher
