/*
 * Hands the model to an external preview program and takes it back on a later start. RenderHandOff
 * saves the settings and a text copy of the model in the program folder, then lets the launcher
 * take the editor's place, so its last lines run only when that fails. ResumeFromHandOff checks a
 * mark byte in the settings file and, if it is set, loads the copy. The two communicate through
 * those files, not through memory.
 */
#include "editor/model/hand_off.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/settings_file.h"
#include "editor/model/model_file.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "platform/file_bytes.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr const char* kHandOffFile = "ZEPTVIEW.TMP";
constexpr const char* kLauncherProgram = "zeptview";

std::string InProgramFolder(const Editor& ed, const char* name) { return ed.ProgramFolder + "\\" + name; }

void PreviewFailed(Editor& ed, const std::string& reason) {
    MessageBox(ed, "The real-time preview could not be started:\r" + reason, "ZEPT Designer", kMessageOk);
}

// What the screen showed before the text screen, to come back to it when
// the launcher cannot take over.
struct ScreenCopy {
    platform::VideoMode mode;
    std::vector<uint8_t> frame;
    std::vector<platform::Rgb6> palette;

    explicit ScreenCopy(platform::Machine& m)
        : mode(m.Mode()), frame(m.Frame(), m.Frame() + size_t(m.Width()) * size_t(m.Height())) {
        for (int i = 0; i < 256; ++i) palette.push_back(m.Palette(i));
    }
    // The mode goes first, because the saved frame has that mode's width times height.
    void Restore(platform::Machine& m) const {
        m.SetVideoMode(mode);
        std::copy(frame.begin(), frame.end(), m.Frame());
        for (int i = 0; i < 256; ++i) m.SetPalette(i, palette[size_t(i)].r, palette[size_t(i)].g, palette[size_t(i)].b);
    }
};

}  // namespace

void RenderHandOff(Editor& ed) {
    const std::string launcher = platform::DosToNative(InProgramFolder(ed, kLauncherProgram));
    // Found out before anything is written or the screen is left.
    if (::access(launcher.c_str(), X_OK) != 0) {
        PreviewFailed(ed, std::string(kLauncherProgram) + ": " + std::strerror(errno));
        return;
    }

    // Kept so that each path on which the preview does not start puts the field back as it was.
    const toolkit::FixedText<12> previousName = ed.HandOffModelName;
    ed.HandOffModelName.Set(ed.ModelFileName);
    std::string error;
    if (!SaveSettingsFile(ed, false, error)) {
        ed.HandOffModelName = previousName;
        PreviewFailed(ed, error);
        return;
    }
    // Any nonzero result counts as failure, so this test relies on kModelFileOk being 0.
    if (int16_t result = WriteModelFile(ed, InProgramFolder(ed, kHandOffFile), kModelText)) {
        ed.HandOffModelName = previousName;
        MessageBox(ed, ModelFileMessage(ed, result), "ZEPT Designer", kMessageOk);
        return;
    }

    const ScreenCopy screen(ed.machine);
    toolkit::HideMouse(ed);
    ed.machine.SetVideoMode(platform::VideoMode::Text80x25);
    ed.machine.PrintLine("Please wait...");
    // Returns only on failure, with an errno value; the screen, mouse and name are then restored
    // before the message box is drawn.
    int execError = ed.machine.ExecInPlace(launcher);

    screen.Restore(ed.machine);
    toolkit::ShowMouse(ed);
    ed.HandOffModelName = previousName;
    PreviewFailed(ed, std::string(kLauncherProgram) + ": " + std::strerror(execError));
}

std::string ResumeFromHandOff(Editor& ed) {
    const std::string settings = SettingsFilePath(ed);
    // Any byte but 1 means no hand-off is pending, and the empty result is the same as after a
    // successful resume.
    if (platform::ReadByteAt(settings, kHandOffFlagOffset) != 1) return {};

    int16_t result = ReadModelFile(ed, InProgramFolder(ed, kHandOffFile));
    std::string problem;
    if (result != kModelFileOk) {
        // The read changed nothing: the editor starts with its empty model.
        ed.machine.PrintLine("The model of the real-time preview could not be read back from " +
                             std::string(kHandOffFile) + ".");
        problem = "The model of the real-time preview could\rnot be read back from " + std::string(kHandOffFile) +
                  ":\r" + ModelFileMessage(ed, result);
    }
    // Cleared after a failed read too, so that the next start does not try the same hand-off
    // again.
    if (int e = platform::WriteByteInPlace(settings, kHandOffFlagOffset, 0))
        ed.machine.PrintLine("zept.ini: the preview mark cannot be cleared (" + std::string(std::strerror(e)) + ")");

    std::string name = ed.HandOffModelName.Str();
    // Drops the padding: "CUBE.3DP" and four blanks become "CUBE.3DP". For an all-blank name the
    // search gives npos, and npos + 1 is 0, so everything is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    ed.ModelFileName = result == kModelFileOk ? name : "";
    return problem;
}

}  // namespace editor
