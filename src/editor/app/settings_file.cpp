/*
 * Keeps the editor's settings in zept.ini, a binary file with each value at a fixed offset behind
 * a leading mark. Loading checks the mark, then SettingsReader takes the values the file is long
 * enough to hold and ReadSettings forces the risky ones into range. Saving starts from the bytes
 * already on disk and lays the current values over them, so leading bytes that WriteSettings does
 * not set survive. SetSettingsStartValues has to run before a load, because values missing from a
 * short file stay as they were.
 */
#include "editor/app/settings_file.h"

#include <filesystem>

#include "editor/screen/main_screen_slots.h"
#include "editor/views/four_views.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/fatal_error.h"

namespace editor {

namespace {

// Byte offsets in the file, shared by ReadSettings and WriteSettings; moving one makes existing
// files read wrongly. The two offsets and the two flags at the end take two bytes each, low byte
// first.
constexpr size_t kIsoMode = 5, kGridMode = 6, kDragMode = 7, kIsoPoints = 8, kGuideLines = 9, kGridSize = 10,
                 kEditView = 11, kRowOffset = 12, kColumnOffset = 14, kReserved = 16, kHandOffName = 96,
                 kIsoVisible = 108, kIsoAutoRotate = 110;
constexpr int kDefaultGridSize = 10, kLargestGridSize = 30;
// Anything bigger is no settings file of ours.
constexpr size_t kLargestSettingsFile = 4096;

// Reads single values out of the file's bytes. A value that lies wholly or partly past the end
// leaves its target untouched. The bytes are only viewed, so the buffer must outlive the reader.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view file) : file_(file) {}
    bool Has(size_t offset, size_t size) const { return file_.size() >= offset + size; }
    // A digit '1' to '3'; any other character is the first mode, so that
    // the views never index by a damaged one.
    template <class Mode>
    void Digit(size_t offset, Mode& value) const {
        if (Has(offset, 1)) value = file_[offset] >= '1' && file_[offset] <= '3' ? Mode(file_[offset] - '0') : Mode(1);
    }
    // The byte value 1 means on, not the character '1'; anything else is off.
    void Switch(size_t offset, OnOff& value) const {
        if (Has(offset, 1)) value = file_[offset] == 1 ? OnOff::On : OnOff::Off;
    }
    void Byte(size_t offset, int16_t& value) const {
        // Going through uint8_t keeps a byte above 127 positive: 200 stays 200 instead of becoming
        // -56.
        if (Has(offset, 1)) value = int16_t(uint8_t(file_[offset]));
    }
    void Word(size_t offset, int16_t& value) const {
        // Low byte first: 0x2C followed by 0x01 gives 300, and two bytes of 0xFF give -1.
        if (Has(offset, 2)) value = int16_t(uint8_t(file_[offset]) | uint8_t(file_[offset + 1]) << 8);
    }
    template <size_t N>
    void Text(size_t offset, toolkit::FixedText<N>& value) const {
        if (Has(offset, N)) std::copy_n(file_.begin() + ptrdiff_t(offset), N, value.bytes.begin());
    }

private:
    std::string_view file_;
};

// The counterpart of SettingsReader::Word. Shifting the unsigned value keeps negatives intact: -2
// is stored as 0xFE, 0xFF. The file must already reach offset + 1.
void PutWord(std::string& file, size_t offset, int16_t value) {
    file[offset] = char(uint16_t(value) & 0xFF);
    file[offset + 1] = char(uint16_t(value) >> 8);
}

template <class Mode>
char ModeCharacter(Mode mode) {
    return char('0' + int(mode));
}

char SwitchByte(OnOff value) { return value == OnOff::On ? 1 : 0; }

// These flags hold 1 or -1, so a 0 from a damaged file is replaced as well.
void ResetUnlessFlag(int16_t& flag, int16_t fallback) {
    if (flag != 1 && flag != -1) flag = fallback;
}

// Makes button `active` the one marked button of the three from `first`.
void ActivateOneOfThree(Editor& ed, int first, int active) {
    for (int b = first; b < first + 3; ++b) ed.IconButtons[b].active = b == active ? 1 : 0;
}

}  // namespace

void SetSettingsStartValues(Editor& ed) {
    SettingsState& s = ed.settings;
    s = SettingsState{};
    // Reserved is written to the file byte for byte, so it starts as zero bytes.
    s.Reserved.Fill('\0');
}

void ReadSettings(Editor& ed, std::string_view file) {
    SettingsReader in(file);
    in.Digit(kIsoMode, ed.settings.IsoMode);
    in.Digit(kGridMode, ed.settings.GridMode);
    in.Digit(kDragMode, ed.settings.DragMode);
    in.Switch(kIsoPoints, ed.settings.IsoPoints);
    in.Switch(kGuideLines, ed.settings.GuideLines);
    in.Byte(kGridSize, ed.settings.GridSize);
    // The view is read into a plain number first, so that it can be checked before it becomes a
    // ViewDirection.
    int16_t view = int16_t(ed.settings.EditView);
    in.Byte(kEditView, view);
    in.Word(kRowOffset, ed.settings.RowOffset);
    in.Word(kColumnOffset, ed.settings.ColumnOffset);
    in.Text(kReserved, ed.settings.Reserved);
    in.Text(kHandOffName, ed.settings.HandOffModelName);
    in.Word(kIsoVisible, ed.settings.IsoVisible);
    in.Word(kIsoAutoRotate, ed.settings.IsoAutoRotate);

    // The views divide by the grid size: a damaged or hand-edited file must
    // not reach them.
    if (ed.settings.GridSize < 1 || ed.settings.GridSize > kLargestGridSize) ed.settings.GridSize = kDefaultGridSize;
    ed.settings.EditView = view >= 1 && view <= 3 ? ViewDirection(view) : ViewDirection::Front;
    ResetUnlessFlag(ed.settings.IsoVisible, 1);
    ResetUnlessFlag(ed.settings.IsoAutoRotate, -1);

    // Modes count from 1 and buttons from the first icon, hence the -1: drag mode 2 marks the
    // button after kDragCornerIcon. This comes after the range checks, so the marked view button
    // agrees with the corrected view.
    ActivateOneOfThree(ed, kDragCornerIcon, kDragCornerIcon + int(ed.settings.DragMode) - 1);
    ActivateOneOfThree(ed, kFrontViewIcon, kFrontViewIcon + int(ed.settings.EditView) - 1);
}

void WriteSettings(const Editor& ed, std::string& file) {
    // Only ever lengthens the file, so that the fixed offsets below are within it. Bytes before
    // kIsoMode are left to the caller.
    if (file.size() < kSettingsLength) file.resize(kSettingsLength, '\0');
    file[kIsoMode] = ModeCharacter(ed.settings.IsoMode);
    file[kGridMode] = ModeCharacter(ed.settings.GridMode);
    file[kDragMode] = ModeCharacter(ed.settings.DragMode);
    file[kIsoPoints] = SwitchByte(ed.settings.IsoPoints);
    file[kGuideLines] = SwitchByte(ed.settings.GuideLines);
    file[kGridSize] = char(uint8_t(ed.settings.GridSize));
    // The four-view layout is not kept: the one view it would turn into is.
    const EditPane one = OneViewPane(ed);
    file[kEditView] = char(uint8_t(one.View));
    PutWord(file, kRowOffset, one.RowOffset);
    PutWord(file, kColumnOffset, one.ColumnOffset);
    // Written back as it was read, so whatever this range held survives a load and a save.
    std::copy(ed.settings.Reserved.bytes.begin(), ed.settings.Reserved.bytes.end(), file.begin() + kReserved);
    std::copy(ed.settings.HandOffModelName.bytes.begin(), ed.settings.HandOffModelName.bytes.end(), file.begin() + kHandOffName);
    PutWord(file, kIsoVisible, ed.settings.IsoVisible);
    PutWord(file, kIsoAutoRotate, ed.settings.IsoAutoRotate);
}

std::string SettingsFilePath(const Editor& ed) { return platform::DosToNative(ed.folders.ProgramFolder + "\\zept.ini"); }

std::string LoadSettingsFile(Editor& ed) {
    const std::string path = SettingsFilePath(ed);
    std::string file, error;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // A first run: the default file, so that a later hand-off finds "INIT".
        // Coordinate 0 starts in the middle of the view, as Home puts it, so
        // the first face added is not three quarters outside the view.
        ed.settings.RowOffset = int16_t(ed.view.EditViewHeight / ed.settings.GridSize / 2);
        ed.settings.ColumnOffset = int16_t(ed.view.EditViewWidth / ed.settings.GridSize / 2);
        file = std::string(kSettingsMagic) + '\0';
        WriteSettings(ed, file);
        if (platform::ReplaceFile(ed.machine, path, file, error)) return {};
        ed.machine.PrintLine("zept: cannot create zept.ini (" + error + ")");
        // Failing to create the file does not stop the editor; the text goes back to the caller to
        // be shown later. A file that exists but cannot be read is a fatal error instead.
        return "The settings file zept.ini cannot be\rcreated (" + error + "):\rthe settings will not be kept.";
    }
    if (!platform::ReadWholeFile(path, file, error, kLargestSettingsFile))
        toolkit::FatalError(ed, 101, platform::NativeToDos(path) + ": " + error);
    ReadSettingsFileBytes(ed, file, path);
    return {};
}

void ReadSettingsFileBytes(Editor& ed, std::string_view file, const std::string& path) {
    // The mark is checked before any value is taken; substr also copes with a file shorter than
    // the mark, which then fails the comparison.
    if (file.substr(0, kSettingsMagic.size()) != kSettingsMagic)
        toolkit::FatalError(ed, 101, platform::NativeToDos(path) + ": does not begin with INIT");
    ReadSettings(ed, file);
}

bool SaveSettingsFile(const Editor& ed, bool writeMagic, std::string& error) {
    const std::string path = SettingsFilePath(ed);
    std::string file;
    std::string ignored;
    // With no readable file the bytes start empty, and SettingsFileBytes then begins a new file.
    if (!platform::ReadWholeFile(path, file, ignored, kLargestSettingsFile)) file.clear();
    return platform::ReplaceFile(ed.machine, path, SettingsFileBytes(ed, file, writeMagic), error);
}

// Prepares the bytes and hands them to the machine with their path, without replacing the file
// here. The main loop calls this on each pass, so the machine gets the settings as they stand
// then.
void OfferSettingsOnLeaving(Editor& ed) {
    const std::string path = SettingsFilePath(ed);
    std::string file, ignored;
    if (!platform::ReadWholeFile(path, file, ignored, kLargestSettingsFile)) file.clear();
    ed.machine.WriteOnLeaving(path, SettingsFileBytes(ed, file, true));
}

std::string SettingsFileBytes(const Editor& ed, std::string file, bool writeMagic) {
    // Too short to reach the first setting, so the mark and a zero byte replace it, even when
    // writeMagic is false.
    if (file.size() < kIsoMode) file = std::string(kSettingsMagic) + '\0';
    // Pads a short file with zeros and cuts a long one, so the result is kSettingsLength bytes.
    file.resize(kSettingsLength, '\0');
    // Without writeMagic the leading bytes stay as the given file had them.
    if (writeMagic) std::copy(kSettingsMagic.begin(), kSettingsMagic.end(), file.begin());
    WriteSettings(ed, file);
    return file;
}

}  // namespace editor
