#include "editor/app/settings_file.h"

#include <filesystem>

#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/fatal_error.h"

namespace editor {

namespace {

constexpr size_t kIsoMode = 5, kGridMode = 6, kDragMode = 7, kIsoPoints = 8, kGuideLines = 9, kGridSize = 10,
                 kEditView = 11, kRowOffset = 12, kColumnOffset = 14, kReserved = 16, kHandOffName = 96,
                 kIsoVisible = 108, kIsoAutoRotate = 110;
constexpr int kDefaultGridSize = 10, kLargestGridSize = 30;
// Anything bigger is no settings file of ours.
constexpr size_t kLargestSettingsFile = 4096;

class SettingsReader {
public:
    explicit SettingsReader(std::string_view file) : file_(file) {}
    bool Has(size_t offset, size_t size) const { return file_.size() >= offset + size; }
    void Char(size_t offset, std::string& value) const {
        if (Has(offset, 1)) value = std::string(1, file_[offset]);
    }
    void Switch(size_t offset, std::string& value) const {
        if (Has(offset, 1)) value = file_[offset] == 1 ? "on" : "off";
    }
    void Byte(size_t offset, int16_t& value) const {
        if (Has(offset, 1)) value = int16_t(uint8_t(file_[offset]));
    }
    void Word(size_t offset, int16_t& value) const {
        if (Has(offset, 2)) value = int16_t(uint8_t(file_[offset]) | uint8_t(file_[offset + 1]) << 8);
    }
    template <size_t N>
    void Text(size_t offset, toolkit::FixedText<N>& value) const {
        if (Has(offset, N)) std::copy_n(file_.begin() + ptrdiff_t(offset), N, value.bytes.begin());
    }

private:
    std::string_view file_;
};

void PutWord(std::string& file, size_t offset, int16_t value) {
    file[offset] = char(uint16_t(value) & 0xFF);
    file[offset + 1] = char(uint16_t(value) >> 8);
}

char ModeCharacter(const std::string& mode) { return mode.empty() ? '1' : mode[0]; }

void ResetUnlessMode(std::string& mode) {
    if (mode.size() != 1 || mode[0] < '1' || mode[0] > '3') mode = "1";
}

void ResetUnlessFlag(int16_t& flag, int16_t fallback) {
    if (flag != 1 && flag != -1) flag = fallback;
}

// Makes button `active` the one marked button of the three from `first`.
void ActivateOneOfThree(Editor& ed, int first, int active) {
    for (int b = first; b < first + 3; ++b) ed.IconButtons[b].active = b == active ? 1 : 0;
}

}  // namespace

void SetSettingsStartValues(Editor& ed) {
    SettingsState& s = ed;
    s = SettingsState{};
    s.Reserved.Fill('\0');
}

void ReadSettings(Editor& ed, std::string_view file) {
    SettingsReader in(file);
    in.Char(kIsoMode, ed.IsoMode);
    in.Char(kGridMode, ed.GridMode);
    in.Char(kDragMode, ed.DragMode);
    in.Switch(kIsoPoints, ed.IsoPoints);
    in.Switch(kGuideLines, ed.GuideLines);
    in.Byte(kGridSize, ed.GridSize);
    in.Byte(kEditView, ed.EditView);
    in.Word(kRowOffset, ed.RowOffset);
    in.Word(kColumnOffset, ed.ColumnOffset);
    in.Text(kReserved, ed.Reserved);
    in.Text(kHandOffName, ed.HandOffModelName);
    in.Word(kIsoVisible, ed.IsoVisible);
    in.Word(kIsoAutoRotate, ed.IsoAutoRotate);

    // The views divide by the grid size and index by the modes: a damaged
    // or hand-edited file must not reach them.
    ResetUnlessMode(ed.IsoMode);
    ResetUnlessMode(ed.GridMode);
    ResetUnlessMode(ed.DragMode);
    if (ed.GridSize < 1 || ed.GridSize > kLargestGridSize) ed.GridSize = kDefaultGridSize;
    if (ed.EditView < 1 || ed.EditView > 3) ed.EditView = 1;
    ResetUnlessFlag(ed.IsoVisible, 1);
    ResetUnlessFlag(ed.IsoAutoRotate, -1);

    ActivateOneOfThree(ed, 4, 3 + (ed.DragMode[0] - '0'));
    ActivateOneOfThree(ed, 1, ed.EditView);
}

void WriteSettings(const Editor& ed, std::string& file) {
    if (file.size() < kSettingsLength) file.resize(kSettingsLength, '\0');
    file[kIsoMode] = ModeCharacter(ed.IsoMode);
    file[kGridMode] = ModeCharacter(ed.GridMode);
    file[kDragMode] = ModeCharacter(ed.DragMode);
    file[kIsoPoints] = ed.IsoPoints == "on" ? 1 : 0;
    file[kGuideLines] = ed.GuideLines == "on" ? 1 : 0;
    file[kGridSize] = char(uint8_t(ed.GridSize));
    file[kEditView] = char(uint8_t(ed.EditView));
    PutWord(file, kRowOffset, ed.RowOffset);
    PutWord(file, kColumnOffset, ed.ColumnOffset);
    std::copy(ed.Reserved.bytes.begin(), ed.Reserved.bytes.end(), file.begin() + kReserved);
    std::copy(ed.HandOffModelName.bytes.begin(), ed.HandOffModelName.bytes.end(), file.begin() + kHandOffName);
    PutWord(file, kIsoVisible, ed.IsoVisible);
    PutWord(file, kIsoAutoRotate, ed.IsoAutoRotate);
}

std::string SettingsFilePath(const Editor& ed) { return platform::DosToNative(ed.ProgramFolder + "\\zept.ini"); }

std::string LoadSettingsFile(Editor& ed) {
    const std::string path = SettingsFilePath(ed);
    std::string file, error;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // A first run: the default file, so that a later hand-off finds "INIT".
        // Coordinate 0 starts in the middle of the view, as Home puts it, so
        // the first face added is not three quarters outside the view.
        ed.RowOffset = int16_t(ed.EditViewHeight / ed.GridSize / 2);
        ed.ColumnOffset = int16_t(ed.EditViewWidth / ed.GridSize / 2);
        file = std::string(kSettingsMagic) + '\0';
        WriteSettings(ed, file);
        if (platform::ReplaceFile(ed.machine, path, file, error)) return {};
        ed.machine.PrintLine("zept: cannot create zept.ini (" + error + ")");
        return "The settings file zept.ini cannot be\rcreated (" + error + "):\rthe settings will not be kept.";
    }
    if (!platform::ReadWholeFile(path, file, error, kLargestSettingsFile))
        toolkit::FatalError(ed, 101, platform::NativeToDos(path) + ": " + error);
    ReadSettingsFileBytes(ed, file, path);
    return {};
}

void ReadSettingsFileBytes(Editor& ed, std::string_view file, const std::string& path) {
    if (file.substr(0, kSettingsMagic.size()) != kSettingsMagic)
        toolkit::FatalError(ed, 101, platform::NativeToDos(path) + ": does not begin with INIT");
    ReadSettings(ed, file);
}

bool SaveSettingsFile(const Editor& ed, bool writeMagic, std::string& error) {
    const std::string path = SettingsFilePath(ed);
    std::string file;
    std::string ignored;
    if (!platform::ReadWholeFile(path, file, ignored, kLargestSettingsFile)) file.clear();
    return platform::ReplaceFile(ed.machine, path, SettingsFileBytes(ed, file, writeMagic), error);
}

void OfferSettingsOnLeaving(Editor& ed) {
    const std::string path = SettingsFilePath(ed);
    std::string file, ignored;
    if (!platform::ReadWholeFile(path, file, ignored, kLargestSettingsFile)) file.clear();
    ed.machine.WriteOnLeaving(path, SettingsFileBytes(ed, file, true));
}

std::string SettingsFileBytes(const Editor& ed, std::string file, bool writeMagic) {
    if (file.size() < kIsoMode) file = std::string(kSettingsMagic) + '\0';
    file.resize(kSettingsLength, '\0');
    if (writeMagic) std::copy(kSettingsMagic.begin(), kSettingsMagic.end(), file.begin());
    WriteSettings(ed, file);
    return file;
}

}  // namespace editor
