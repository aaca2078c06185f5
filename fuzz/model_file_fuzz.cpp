// Model files of every version: a read is all or nothing, leaves the model
// inside the arrays' bounds, survives a write and re-read unchanged, and
// whatever it loads can be drawn in both views. The reader is given the
// bytes: the file it would read them from is the same for every input.
#include <cstddef>
#include <cstdint>

#include "editor/model/model_file.h"
#include "editor/views/edit_view.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

// Everything a read may change.
std::string Snapshot(Editor& ed) {
    std::string s = ModelFileBytes(ed, kModelBinary) + char(ed.model.SelectionCount);
    for (int16_t e : ed.model.LayerEnabled) s += char(e);
    return s;
}

void CheckBounds(Editor& ed) {
    ZEPT_FUZZ_CHECK(ed.model.FaceCount >= 0 && ed.model.FaceCount <= ed.model.FaceLimit);
    ZEPT_FUZZ_CHECK(ed.model.SelectionCount == 0);
    for (int f = 1; f <= ed.model.FaceCount; ++f) ZEPT_FUZZ_CHECK(ed.model.FaceLayer[f] >= 0 && ed.model.FaceLayer[f] < 16);
    for (int r = 0; r < 16; ++r)
        ZEPT_FUZZ_CHECK(ed.model.LayerEnabled[r] == (LayerLabel(ed, r)[0] == ' ' ? 0 : 1));
}

// Written in the format and read back, the model is what it was. The bytes
// are those a save writes; the file around them is the same replace and
// read for every file, and costs more than the model itself.
void CheckRoundTrip(Editor& ed, int format) {
    const std::string before = ModelFileBytes(ed, format);
    ZEPT_FUZZ_CHECK(ReadModelBytes(ed, before) == kModelFileOk);
    ZEPT_FUZZ_CHECK(ModelFileBytes(ed, format) == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    Editor& ed = h->ed;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string before = Snapshot(ed);
    const int16_t result = ReadModelBytes(ed, bytes);
    if (result != kModelFileOk) {
        ZEPT_FUZZ_CHECK(Snapshot(ed) == before);
        ZEPT_FUZZ_CHECK(!ModelFileMessage(ed, result).empty());
        return 0;
    }
    CheckBounds(ed);
    if (ModelFileVersion(bytes) == 1) CheckRoundTrip(ed, kModelBinary);
    CheckRoundTrip(ed, kModelText);

    // Any coordinates a file can hold are drawn without harm: the faces, over
    // what was drawn before (the cleared view, the grid and the title bar do
    // not depend on the file).
    const uint8_t pick = size ? data[size - 1] : 0;
    ed.settings.EditView = ViewDirection(1 + pick % 3);
    ed.view.HideDisabledLayers = pick & 8 ? 1 : -1;
    DrawEditView(ed, ViewPaint::FacesOnly, false);
    DrawIsoView(ed, pick, 3 * pick);
    return 0;
}
