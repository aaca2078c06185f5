#include "launcher/zeptview.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/dos_path.h"
#include "platform/file_bytes.h"
#include "platform/host_files.h"

namespace launcher {

namespace {

// A program or file of the program folder by its full path; an existing
// entry is matched ignoring case. Empty when the folder is gone.
std::string InProgramFolder(const std::string& name, std::string& problem) {
    std::string folder, error;
    if (!platform::CurrentNativeFolder(folder, error)) {
        problem = "zeptview: the program folder " + (folder.empty() ? std::string() : folder + " ") +
                  "cannot be found (" + error + ")";
        return {};
    }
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

// The editor comes back without a window of the preview; it shows why,
// from this file, in a box a desktop user sees.
void TellEditor(platform::Machine& machine, const std::string& report, const std::string& reason) {
    std::string error;
    if (!platform::ReplaceFile(machine, report, reason, error))
        machine.PrintLine("zeptview: cannot write " + std::string(kPreviewReportFile) + " (" + error + ")");
}

}  // namespace

int RunLauncher(platform::Machine& machine) {
    // Without its folder nothing can be run, nor the editor started again:
    // said also in a box, since a desktop user never sees this terminal.
    std::string problem;
    auto goneFolder = [&] {
        machine.PrintLine(problem);
        machine.ShowFatalReport(problem + "; the editor cannot be started");
        return ENOENT;
    };
    const std::string settings = InProgramFolder(kSettingsFile, problem);
    if (settings.empty()) return goneFolder();
    // The flag goes first, so the editor reloads the model however the
    // renderer ends.
    if (int error = platform::WriteByteInPlace(machine, settings, kHandOffFlagOffset, 1))
        machine.PrintLine("zeptview: cannot mark the hand-off in zept.ini (" + SystemError(error) +
                          "); the model is kept in ZEPTVIEW.TMP");

    const std::string report = InProgramFolder(kPreviewReportFile, problem);
    const std::string renderer = InProgramFolder(kRendererProgram, problem);
    if (report.empty() || renderer.empty()) return goneFolder();
    // One left by an earlier preview must not speak for this one.
    std::remove(report.c_str());
    int childError = 0;
    int status = machine.RunChild(renderer, childError);
    if (status < 0) {
        machine.PrintLine("zeptview: cannot run " + renderer + " (" + SystemError(childError) + ")");
        if (NoChildCanRun(childError)) {
            machine.PrintLine("zeptview: the editor is not started; the model waits in ZEPTVIEW.TMP");
            return childError != 0 ? childError : 1;
        }
        TellEditor(machine, report, std::string(kRendererProgram) + ": " + SystemError(childError));
    } else if (status > 0) {
        machine.PrintLine("zeptview: the renderer ended with error " + std::to_string(status));
        TellEditor(machine, report, std::string(kRendererProgram) + " ended with error " + std::to_string(status));
    }

    const std::string editor = InProgramFolder(kEditorProgram, problem);
    if (editor.empty()) return goneFolder();
    int error = machine.ExecInPlace(editor);
    machine.PrintLine("zeptview: cannot start " + editor + " (" + SystemError(error) + ")");
    return error != 0 ? error : 1;
}

}  // namespace launcher
