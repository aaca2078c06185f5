#include "editor/commands/hand_off.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/settings_file.h"
#include "editor/edit/history_file.h"
#include "editor/files/file_name.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "platform/file_bytes.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr const char* kHandOffFile = "ZEPTVIEW.TMP";
constexpr const char* kLauncherProgram = "zeptview";
// What the text model and the 12 characters of the settings cannot carry:
// the whole name and folder of the model, whether it has unsaved changes,
// and the layers' labels and states. Without it a preview would make
// unsaved changes count as saved, and Save would write into the program
// folder instead of the model's own file.
constexpr const char* kSessionFile = "ZEPTVIEW.SES";
constexpr std::string_view kSessionMagic = "ZEPTSES1";
// The undo history, so that the preview takes no change out of reach.
constexpr const char* kHistoryFile = "ZEPTVIEW.HIS";
constexpr size_t kLongestSessionText = 4096;
constexpr const char* kPreviewReportFile = "ZEPTVIEW.ERR";

std::string InProgramFolder(const Editor& ed, const char* name) { return ed.folders.ProgramFolder + "\\" + name; }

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
    void Restore(platform::Machine& m) const {
        m.SetVideoMode(mode);
        std::copy(frame.begin(), frame.end(), m.Frame());
        for (int i = 0; i < 256; ++i) m.SetPalette(i, palette[i].r, palette[i].g, palette[i].b);
    }
};

void PutSessionWord(std::string& out, int v) {
    out += char(uint16_t(v) & 0xFF);
    out += char(uint16_t(v) >> 8);
}

void PutSessionText(std::string& out, const std::string& text) {
    PutSessionWord(out, int(std::min(text.size(), kLongestSessionText)));
    out.append(text, 0, kLongestSessionText);
}

std::string SessionBytes(Editor& ed) {
    std::string out(kSessionMagic);
    PutSessionWord(out, ed.model.ModelModified);
    PutSessionWord(out, ed.model.FaceCount);
    for (int r = 0; r < kLayers; ++r) {
        const auto& label = LayerLabel(ed, r);
        out.append(label.bytes.begin(), label.bytes.end());
        PutSessionWord(out, ed.model.LayerEnabled[r]);
    }
    PutSessionText(out, ed.folders.ModelDrive);
    PutSessionText(out, ed.folders.ModelFolder);
    PutSessionText(out, ed.file.ModelFileName);
    return out;
}

class SessionReader {
public:
    explicit SessionReader(std::string_view bytes) : bytes_(bytes) {}
    bool Word(int16_t& v) {
        if (!Has(2)) return false;
        v = int16_t(uint8_t(bytes_[at_]) | uint8_t(bytes_[at_ + 1]) << 8);
        at_ += 2;
        return true;
    }
    bool Bytes(size_t n, std::string& text) {
        if (!Has(n)) return false;
        text.assign(bytes_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool Text(std::string& text) {
        int16_t n = 0;
        return Word(n) && n >= 0 && size_t(n) <= kLongestSessionText && Bytes(size_t(n), text);
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    bool Has(size_t n) const { return bytes_.size() - at_ >= n; }
    std::string_view bytes_;
    size_t at_ = 0;
};

// Takes back what the session file of this hand-off keeps, all or nothing.
// A file that is damaged, or of another model than the one read back, is
// ignored: the model then comes back as the text model alone brings it.
void TakeBackSession(Editor& ed) {
    const std::string path = platform::DosToNative(InProgramFolder(ed, kSessionFile));
    std::string bytes, error, magic, drive, folder, name;
    bool read = platform::ReadWholeFile(path, bytes, error, 64 * 1024);
    std::remove(path.c_str());
    if (!read) return;
    SessionReader in(bytes);
    int16_t modified = 0, faces = 0;
    std::array<toolkit::ListItem, kLayers> labels;
    std::array<int16_t, kLayers> enabled{};
    if (!in.Bytes(kSessionMagic.size(), magic) || magic != kSessionMagic || !in.Word(modified) ||
        !in.Word(faces) || faces != ed.model.FaceCount)
        return;
    for (int r = 0; r < kLayers; ++r) {
        std::string label;
        if (!in.Bytes(labels[r].bytes.size(), label) || !in.Word(enabled[r])) return;
        std::copy(label.begin(), label.end(), labels[r].bytes.begin());
    }
    if (!in.Text(drive) || !in.Text(folder) || !in.Text(name) || !in.AtEnd()) return;
    bool driveOk = drive.size() == 1 && std::isalpha(uint8_t(drive[0]));
    bool nameOk = name.find_first_of("\\/") == std::string::npos && name.find('\0') == std::string::npos &&
                  folder.find('\0') == std::string::npos;
    if (!driveOk || !nameOk || (modified != 1 && modified != -1)) return;
    for (int r = 0; r < kLayers; ++r) {
        LayerLabel(ed, r) = labels[r];
        ed.model.LayerEnabled[r] = enabled[r] ? 1 : 0;
    }
    ed.model.SetModified(modified == 1);
    ed.folders.ModelDrive = drive;
    ed.folders.ModelFolder = folder;
    ed.file.ModelFileName = name;
}

// What the launcher left when the renderer did not run or failed, taken
// once; shown as plain text, since the file could hold anything.
std::string TakePreviewReport(Editor& ed) {
    const std::string path = platform::DosToNative(InProgramFolder(ed, kPreviewReportFile));
    std::string bytes, error;
    bool read = platform::ReadWholeFile(path, bytes, error, 4096);
    std::remove(path.c_str());
    if (!read) return {};
    bytes.resize(std::min<size_t>(bytes.size(), 60));
    for (char& c : bytes)
        if (uint8_t(c) < 32 || uint8_t(c) > 126) c = '?';
    return bytes;
}

// The messages of one start-up, each after the one before.
void Tell(std::string& problem, const std::string& message) {
    problem += (problem.empty() ? "" : "\r\r") + message;
}

}  // namespace

void RenderHandOff(Editor& ed) {
    const std::string launcher = platform::DosToNative(InProgramFolder(ed, kLauncherProgram));
    // Found out before anything is written or the screen is left.
    if (int error = ed.machine.CheckProgram(launcher)) {
        PreviewFailed(ed, std::string(kLauncherProgram) + ": " + std::strerror(error));
        return;
    }

    const toolkit::FixedText<12> previousName = ed.settings.HandOffModelName;
    // A name cut to fit would name another file: such a model goes untitled,
    // and the session file carries its whole name.
    ed.settings.HandOffModelName.Set(ed.file.ModelFileName.size() <= 12 ? ed.file.ModelFileName : "");
    std::string error;
    if (!SaveSettingsFile(ed, false, error)) {
        ed.settings.HandOffModelName = previousName;
        PreviewFailed(ed, error);
        return;
    }
    if (int16_t result = WriteModelFile(ed, InProgramFolder(ed, kHandOffFile), kModelText)) {
        ed.settings.HandOffModelName = previousName;
        MessageBox(ed, ModelFileMessage(ed, result), "ZEPT Designer", kMessageOk);
        return;
    }
    // Without the session the preview still works; an old one must not
    // stand in for it.
    const std::string session = platform::DosToNative(InProgramFolder(ed, kSessionFile));
    if (!platform::ReplaceFile(ed.machine, session, SessionBytes(ed), error)) std::remove(session.c_str());
    const std::string history = platform::DosToNative(InProgramFolder(ed, kHistoryFile));
    if (!WriteHistoryFile(ed, history, error)) std::remove(history.c_str());

    const ScreenCopy screen(ed.machine);
    toolkit::HideMouse(ed);
    ed.machine.SetVideoMode(platform::VideoMode::Text80x25);
    ed.machine.PrintLine("Please wait...");
    int execError = ed.machine.ExecInPlace(launcher);

    screen.Restore(ed.machine);
    toolkit::ShowMouse(ed);
    ed.settings.HandOffModelName = previousName;
    PreviewFailed(ed, std::string(kLauncherProgram) + ": " + std::strerror(execError));
}

bool HandOffPending(const Editor& ed) { return platform::ReadByteAt(SettingsFilePath(ed), kHandOffFlagOffset) == 1; }

std::string ResumeFromHandOff(Editor& ed) {
    if (!HandOffPending(ed)) return {};
    const std::string settings = SettingsFilePath(ed);

    int16_t result = ReadModelFile(ed, InProgramFolder(ed, kHandOffFile));
    std::string problem;
    if (result != kModelFileOk) {
        // The read changed nothing: the editor starts with its empty model.
        ed.machine.PrintLine("The model of the real-time preview could not be read back from " +
                             std::string(kHandOffFile) + ".");
        Tell(problem, "The model of the real-time preview could\rnot be read back from " + std::string(kHandOffFile) +
                          ":\r" + ModelFileMessage(ed, result));
    }
    if (int e = platform::WriteByteInPlace(ed.machine, settings, kHandOffFlagOffset, 0)) {
        ed.machine.PrintLine("zept.ini: the preview mark cannot be cleared (" + std::string(std::strerror(e)) + ")");
        Tell(problem, "The preview mark in zept.ini cannot be\rcleared (" + std::string(std::strerror(e)) +
                          "):\rthe next start reads this model again.");
    }
    if (std::string reason = TakePreviewReport(ed); !reason.empty())
        Tell(problem, "The real-time preview did not run:\r" + reason);

    // The name is the file Save would write: a damaged or hand-edited one
    // (a wildcard, a folder, no 8.3 name) leaves the model untitled.
    std::string name = ed.settings.HandOffModelName.Str();
    name.erase(name.find_last_not_of(' ') + 1);
    if (!ValidFileName(name) || name.find(' ') != std::string::npos) name.clear();
    ed.file.ModelFileName = result == kModelFileOk ? name : "";
    const std::string history = platform::DosToNative(InProgramFolder(ed, kHistoryFile));
    if (result == kModelFileOk) {
        TakeBackSession(ed);
        TakeBackHistory(ed, history);
    } else {
        std::remove(history.c_str());
    }
    return problem;
}

}  // namespace editor
