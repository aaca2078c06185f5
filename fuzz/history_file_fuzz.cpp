// History files across the preview: whatever a file holds, taking it back
// leaves the history empty and the model as it was, or gives a history in
// which every step back and forth keeps the model and the selection inside
// the arrays, and undoing all and redoing all comes back to the same model.
// The input is the file after its checksums; the target seals it with the
// checksums of the whole and of the model, as a forger could, so that the
// fuzzer reaches the checks behind them.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "editor/edit/history.h"
#include "editor/edit/history_file.h"
#include "editor/model/model_file.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

void PutLong(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void CheckBounds(const Editor& ed) {
    ZEPT_FUZZ_CHECK(ed.model.FaceCount >= 0 && ed.model.FaceCount <= ed.model.FaceLimit);
    ZEPT_FUZZ_CHECK(ed.model.SelectionCount >= 0 && ed.model.SelectionCount <= ed.model.FaceCount);
    for (int i = 1; i <= ed.model.SelectionCount; ++i)
        ZEPT_FUZZ_CHECK(ed.model.SelectedFaces[i] >= 1 && ed.model.SelectedFaces[i] <= ed.model.FaceCount);
    for (int f = 1; f <= ed.model.FaceCount; ++f) ZEPT_FUZZ_CHECK(ed.model.FaceLayer[f] >= 0 && ed.model.FaceLayer[f] < 16);
}

// Takes back the sealed input and walks the history it gives.
void CheckTakenBack(Editor& ed, const uint8_t* data, size_t size) {
    ed.model.ModelModified = -1;
    StartHistory(ed);
    const std::string model = ModelFileBytes(ed, kModelBinary);

    // "ZEPTHIS1", the checksum of the rest, the model's checksum: taken from
    // the file of the empty history, which ends at this model.
    const std::string empty = HistoryFileBytes(ed);
    std::string body = empty.substr(12, 4) + std::string(reinterpret_cast<const char*>(data), size);
    std::string file = empty.substr(0, 8);
    PutLong(file, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    TakeBackHistoryBytes(ed, file + body);

    if (ed.history.HistorySteps.empty()) {
        ZEPT_FUZZ_CHECK(ModelFileBytes(ed, kModelBinary) == model);
        return;
    }
    // The steps without Undo's and Redo's redraw: redrawing up to 32767
    // faces was most of the cost, and it draws the model as it draws any
    // other, which the model target does with every model it reads.
    const int position = ed.history.HistoryPosition;
    while (StepBack(ed)) CheckBounds(ed);
    ZEPT_FUZZ_CHECK(ed.history.HistoryPosition == 0 && UndoName(ed).empty());
    while (StepForward(ed)) CheckBounds(ed);
    ZEPT_FUZZ_CHECK(ed.history.HistoryPosition == int(ed.history.HistorySteps.size()) && RedoName(ed).empty());
    while (ed.history.HistoryPosition > position) StepBack(ed);
    ZEPT_FUZZ_CHECK(ModelFileBytes(ed, kModelBinary) == model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = [] {
        auto* made = new zept_fuzz::HeadlessEditor;
        zept_fuzz::SampleModel(made->ed);
        return made;
    }();
    CheckTakenBack(h->ed, data, size);
    // Steps kept until the next input would look to libFuzzer like a leak,
    // and it runs every such input a second time to look for one.
    StartHistory(h->ed);
    return 0;
}
