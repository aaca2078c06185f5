// The import child's answer as our side reads it: the strict reader takes
// it or refuses it, whatever it holds; what it takes maps to faces inside
// the model's bounds, is added all or nothing, and exports cleanly.
#include <cstddef>
#include <cstdint>
#include <set>

#include "editor/exchange/export_mesh.h"
#include "editor/exchange/import_mapping.h"
#include "editor/exchange/mesh_writers.h"
#include "editor/exchange/model_import.h"
#include "editor/model/model_file.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

// Corners are read from index 1 to 4 and layers from 0 to kLayers - 1. A face may only use a layer
// that the mapping has also marked in filled.
void CheckFaces(const ImportedFaces& in) {
    ZEPT_FUZZ_CHECK(in.layers >= 0 && in.layers <= kLayers);
    for (const ImportFace& f : in.faces) {
        ZEPT_FUZZ_CHECK(f.layer >= 0 && f.layer < kLayers && in.filled[f.layer]);
        // The set drops repeated corners, so a triangle stored with its fourth corner equal to its
        // third still counts three and passes, while a face shrunk to a line or a point counts two
        // or one and fails.
        std::set<std::array<int, 3>> corners;
        for (int c = 1; c <= 4; ++c) corners.insert({f.corners[c].x, f.corners[c].y, f.corners[c].z});
        ZEPT_FUZZ_CHECK(corners.size() >= 3);
    }
    for (const std::string& name : in.names) {
        ZEPT_FUZZ_CHECK(name.size() <= 22);
        for (char c : name) ZEPT_FUZZ_CHECK(c >= ' ' && c <= '~');
    }
}

void CheckMesh(const ExportMesh& mesh) {
    for (const MeshGroup& g : mesh.groups)
        for (const MeshPolygon& p : g.polygons) {
            ZEPT_FUZZ_CHECK(p.count == 3 || p.count == 4);
            for (int k = 0; k < p.count; ++k) ZEPT_FUZZ_CHECK(p.corners[k] < mesh.vertices.size());
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor(1500 + 54 * 300);
    Editor& ed = h->ed;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImportedModel model;
    model.name = "IN.OBJ";
    std::string reason;
    if (!ReadPlainFaces(bytes, model.plain, reason)) {
        ZEPT_FUZZ_CHECK(!reason.empty());
        return 0;
    }
    // The input's length picks the axis here and the scale further down, so the pairings repeat
    // every six bytes: length 6 gives Z and Fit, 7 gives Y and Keep, 8 Y and Fit, 9 Z and Keep.
    model.up = size % 3 ? MeshUp::Y : MeshUp::Z;
    model.fit = FitPlacement(model.plain, model.up);
    model.keepLoses = KeepingLoses(model.plain, model.up, model.fit);
    const std::vector<int> free{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    for (const Placement& place : {Placement{}, model.fit}) CheckFaces(MapPlainFaces(model.plain, model.up, place, free));

    // The editor outlives the input, so the faces of the one before are cleared first; the
    // snapshot is taken after that, as the state a refused import must leave.
    ClearModel(ed);
    ResetLayers(ed);
    const std::string before = ModelFileBytes(ed, kModelBinary);
    std::string message;
    if (!AddImportedFaces(ed, model, size % 2 ? ImportScale::Keep : ImportScale::Fit, message)) {
        ZEPT_FUZZ_CHECK(ModelFileBytes(ed, kModelBinary) == before);
        return 0;
    }
    ZEPT_FUZZ_CHECK(ed.model.FaceCount > 0 && ed.model.FaceCount <= ed.model.FaceLimit);
    ExportMesh mesh = BuildExportMesh(ed, false);
    CheckMesh(mesh);
    // Each face of the model falls under exactly one of the three counts, so none is lost
    // unreported.
    ZEPT_FUZZ_CHECK(mesh.written + mesh.collapsed + mesh.duplicates == ed.model.FaceCount);
    if (mesh.written > 0) {
        // A binary STL starts with an 80-byte header and a 4-byte triangle count, hence at least
        // 84 bytes.
        ZEPT_FUZZ_CHECK(StlBytes(mesh).size() >= 84);
        ZEPT_FUZZ_CHECK(!GlbBytes(mesh).empty());
        ZEPT_FUZZ_CHECK(!ObjText(mesh, "IN.MTL").empty() && !PlyText(mesh).empty());
    }
    return 0;
}
