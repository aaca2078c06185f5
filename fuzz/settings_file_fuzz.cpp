// The settings file as start-up meets it: a file without the magic ends
// the program with fatal error 101 and is left alone; any other leaves
// values the views can work with, saves as 112 bytes keeping the hand-off
// flag and the reserved bytes, and reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "editor/app/settings_file.h"
#include "editor/views/edit_view.h"
#include "fuzz_support.h"
#include "platform/dos_path.h"

namespace {

using namespace editor;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsMode(const std::string& m) { return m.size() == 1 && m[0] >= '1' && m[0] <= '3'; }

void CheckUsable(const Editor& ed) {
    ZEPT_FUZZ_CHECK(IsMode(ed.IsoMode) && IsMode(ed.GridMode) && IsMode(ed.DragMode));
    ZEPT_FUZZ_CHECK(ed.IsoPoints == "on" || ed.IsoPoints == "off");
    ZEPT_FUZZ_CHECK(ed.GuideLines == "on" || ed.GuideLines == "off");
    ZEPT_FUZZ_CHECK(ed.GridSize >= 1 && ed.EditView >= 1 && ed.EditView <= 3);
    ZEPT_FUZZ_CHECK(ed.IsoVisible == 1 || ed.IsoVisible == -1);
    ZEPT_FUZZ_CHECK(ed.IsoAutoRotate == 1 || ed.IsoAutoRotate == -1);
    int active = 0;
    for (int b = 1; b <= 6; ++b) active += ed.IconButtons[size_t(b)].active == 1;
    ZEPT_FUZZ_CHECK(active == 2);
}

std::string Values(const Editor& ed) {
    const SettingsState& s = ed;
    return s.IsoMode + s.GridMode + s.DragMode + s.IsoPoints + s.GuideLines + std::to_string(s.GridSize) + "," +
           std::to_string(s.EditView) + "," + std::to_string(s.RowOffset) + "," + std::to_string(s.ColumnOffset) +
           "," + s.Reserved.Str() + s.HandOffModelName.Str() + std::to_string(s.IsoVisible) +
           std::to_string(s.IsoAutoRotate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = [] {
        auto* e = new zept_fuzz::HeadlessEditor;
        e->ed.ProgramFolder = platform::NativeToDos(zept_fuzz::ScratchFolder().string());
        // A few faces, so that offsets and grid sizes reach the drawing.
        for (int f = 0; f < 3; ++f) {
            int k = AppendFace(e->ed, f);
            for (int c = 1; c <= 4; ++c)
                e->ed.FaceCorners[size_t(k)][size_t(c)] = {int16_t(40 * c - 300 * f), int16_t(-7 * c), int16_t(f * c)};
        }
        return e;
    }();
    Editor& ed = h->ed;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = zept_fuzz::WriteInput("zept.ini", bytes);

    SetSettingsStartValues(ed);
    const size_t fatalBefore = h->machine.fatalReports;
    try {
        LoadSettingsFile(ed);
    } catch (const platform::ProgramEnded& e) {
        ZEPT_FUZZ_CHECK(e.status == 101 && bytes.substr(0, 4) != "INIT");
        ZEPT_FUZZ_CHECK(h->machine.fatalReports == fatalBefore + 1);
        ZEPT_FUZZ_CHECK(Slurp(path) == bytes);
        return 0;
    }
    ZEPT_FUZZ_CHECK(bytes.substr(0, 4) == "INIT");
    CheckUsable(ed);

    std::string error;
    ZEPT_FUZZ_CHECK(SaveSettingsFile(ed, true, error));
    const std::string saved = Slurp(path);
    ZEPT_FUZZ_CHECK(saved.size() == kSettingsLength && saved.substr(0, 4) == "INIT");
    if (bytes.size() > kHandOffFlagOffset) ZEPT_FUZZ_CHECK(saved[kHandOffFlagOffset] == bytes[kHandOffFlagOffset]);
    if (bytes.size() >= 96) ZEPT_FUZZ_CHECK(saved.substr(16, 80) == bytes.substr(16, 80));
    const std::string values = Values(ed);
    SetSettingsStartValues(ed);
    ReadSettings(ed, saved);
    ZEPT_FUZZ_CHECK(Values(ed) == values);

    DrawEditView(ed, 0, 1);
    DrawIsoView(ed, ed.RowOffset, ed.ColumnOffset);
    return 0;
}
