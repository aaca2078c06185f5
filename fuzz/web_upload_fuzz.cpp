// A model file given from outside the screen, as the web page gives an
// upload (and the desktop a file to open): its bytes are put in the program
// folder and opened by their host path. All or nothing: a refused file
// leaves the model as it was and says why; an opened one is the model,
// unmodified, named as the file, and can be drawn.
#include <cstddef>
#include <cstdint>

#include "editor/commands/file_commands.h"
#include "editor/model/model_file.h"
#include "editor/views/edit_view.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

// Names the page can give a file (its own clean-up keeps no folders in
// them); the last byte of the input picks one.
constexpr const char* kNames[] = {"MODEL.3DP", "cup.3dp", "my model (2).3DP", "a\\b.3dp", "\xe4\xf6.3DP"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    Editor& ed = h->ed;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = kNames[(size ? data[size - 1] : 0) % std::size(kNames)];
    const std::string path = zept_fuzz::WriteInput(name, bytes);

    ed.file.ModelFileName = "KEPT.3DP";
    ed.model.ModelModified = 1;
    const std::string before = ModelFileBytes(ed, kModelBinary);
    const std::string problem = OpenModelFile(ed, path);
    std::remove(path.c_str());
    if (!problem.empty()) {
        ZEPT_FUZZ_CHECK(ModelFileBytes(ed, kModelBinary) == before);
        ZEPT_FUZZ_CHECK(ed.file.ModelFileName == "KEPT.3DP" && ed.model.ModelModified == 1);
        return 0;
    }
    ZEPT_FUZZ_CHECK(ed.model.FaceCount >= 0 && ed.model.FaceCount <= ed.model.FaceLimit);
    for (int f = 1; f <= ed.model.FaceCount; ++f) ZEPT_FUZZ_CHECK(ed.model.FaceLayer[f] >= 0 && ed.model.FaceLayer[f] < 16);
    ZEPT_FUZZ_CHECK(ed.model.ModelModified == -1);
    // Saved back under its own name only where the DOS name leads to it.
    ZEPT_FUZZ_CHECK(ed.file.ModelFileName == (name.find('\\') == std::string::npos ? name : ""));
    ZEPT_FUZZ_CHECK(ReadModelBytes(ed, bytes) == kModelFileOk);
    DrawEditView(ed, ViewPaint::FacesOnly, false);
    return 0;
}
