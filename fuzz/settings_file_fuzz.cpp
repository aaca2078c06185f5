// The settings file as start-up meets it: a file without the magic ends
// the program with fatal error 101; any other leaves values the views can
// work with, saves as 112 bytes keeping the hand-off flag, the reserved
// bytes and the model name, and reads back to the same values. The bytes
// are given as the file's: the reads and replaces around them are the same
// for every input (and the fatal path cannot write a file at all).
#include <cstddef>
#include <cstdint>

#include "editor/app/settings_file.h"
#include "editor/views/edit_view.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

template <class Mode>
bool IsMode(Mode m) {
    return int(m) >= 1 && int(m) <= 3;
}

bool IsSwitch(OnOff s) { return s == OnOff::On || s == OnOff::Off; }

void CheckUsable(const Editor& ed) {
    ZEPT_FUZZ_CHECK(IsMode(ed.settings.IsoMode) && IsMode(ed.settings.GridMode) && IsMode(ed.settings.DragMode));
    ZEPT_FUZZ_CHECK(IsSwitch(ed.settings.IsoPoints) && IsSwitch(ed.settings.GuideLines));
    ZEPT_FUZZ_CHECK(ed.settings.GridSize >= 1 && IsMode(ed.settings.EditView));
    ZEPT_FUZZ_CHECK(ed.settings.IsoVisible == 1 || ed.settings.IsoVisible == -1);
    ZEPT_FUZZ_CHECK(ed.settings.IsoAutoRotate == 1 || ed.settings.IsoAutoRotate == -1);
    int active = 0;
    for (int b = 1; b <= 6; ++b) active += ed.IconButtons[b].active == 1;
    ZEPT_FUZZ_CHECK(active == 2);
}

std::string Values(const Editor& ed) {
    const SettingsState& s = ed.settings;
    return std::to_string(int(s.IsoMode)) + std::to_string(int(s.GridMode)) + std::to_string(int(s.DragMode)) +
           std::to_string(int(s.IsoPoints)) + std::to_string(int(s.GuideLines)) + std::to_string(s.GridSize) + "," +
           std::to_string(int(s.EditView)) + "," + std::to_string(s.RowOffset) + "," + std::to_string(s.ColumnOffset) +
           "," + s.Reserved.Str() + s.HandOffModelName.Str() + std::to_string(s.IsoVisible) +
           std::to_string(s.IsoAutoRotate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = [] {
        auto* e = new zept_fuzz::HeadlessEditor;
        // A few faces, so that offsets and grid sizes reach the drawing.
        for (int f = 0; f < 3; ++f) {
            int k = AppendFace(e->ed, f);
            for (int c = 1; c <= 4; ++c)
                e->ed.model.FaceCorners[k][c] = {int16_t(40 * c - 300 * f), int16_t(-7 * c), int16_t(f * c)};
        }
        return e;
    }();
    Editor& ed = h->ed;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    SetSettingsStartValues(ed);
    const size_t fatalBefore = h->machine.fatalReports;
    try {
        ReadSettingsFileBytes(ed, bytes, "zept.ini");
    } catch (const platform::ProgramEnded& e) {
        ZEPT_FUZZ_CHECK(e.status == 101 && bytes.substr(0, 4) != "INIT");
        ZEPT_FUZZ_CHECK(h->machine.fatalReports == fatalBefore + 1);
        return 0;
    }
    ZEPT_FUZZ_CHECK(bytes.substr(0, 4) == "INIT");
    CheckUsable(ed);

    const std::string saved = SettingsFileBytes(ed, std::string(bytes), true);
    ZEPT_FUZZ_CHECK(saved.size() == kSettingsLength && saved.substr(0, 4) == "INIT");
    if (bytes.size() > kHandOffFlagOffset) ZEPT_FUZZ_CHECK(saved[kHandOffFlagOffset] == bytes[kHandOffFlagOffset]);
    if (bytes.size() >= 96) ZEPT_FUZZ_CHECK(saved.substr(16, 80) == bytes.substr(16, 80));
    if (bytes.size() >= 108) ZEPT_FUZZ_CHECK(saved.substr(96, 12) == bytes.substr(96, 12));
    const std::string values = Values(ed);
    SetSettingsStartValues(ed);
    ReadSettings(ed, saved);
    ZEPT_FUZZ_CHECK(Values(ed) == values);

    // The grid and the faces as the settings place them, over what was drawn
    // before (the cleared view and the title bar do not depend on them).
    DrawEditView(ed, ViewPaint::Over, false);
    DrawIsoView(ed, ed.settings.RowOffset, ed.settings.ColumnOffset);
    return 0;
}
