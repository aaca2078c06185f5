// The import's mapping of plain faces to the model's, on faces made from
// the input's bytes (the strict reader of the child's answer is another
// target's): the fit stays on the grid and keeps what the units would,
// joining triangles into quads keeps every triangle, groups fill only
// free layers or the one they share, and a layer that holds faces keeps
// its label.
//
// Bytes: two of the layers that hold faces before; one of flags (bit 0
// +Z up, bit 1 fitted, bits 2..5 the unit, 2^-3 .. 2^12); one of the
// group count; then per polygon a byte (group, corner count 3..6) and
// three signed bytes per corner.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "editor/exchange/import_mapping.h"
#include "editor/exchange/model_import.h"
#include "editor/model/model_file.h"
#include "fuzz_support.h"

namespace {

using namespace editor;
using Triangle = std::array<std::array<int, 3>, 3>;

Triangle Sorted(const CornerRec& a, const CornerRec& b, const CornerRec& c) {
    Triangle t{{{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}}};
    std::sort(t.begin(), t.end());
    return t;
}

bool Same(const CornerRec& a, const CornerRec& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The triangles a face is written as: (1, 2, 3), and (1, 3, 4) unless the
// fourth corner repeats the third.
void AddTriangles(const FaceCornerSet& f, std::map<Triangle, int>& out) {
    ++out[Sorted(f[1], f[2], f[3])];
    if (!Same(f[3], f[4])) ++out[Sorted(f[1], f[3], f[4])];
}

// Three distinct corners off one line, as the import keeps a face.
bool HasArea(const FaceCornerSet& f) {
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            for (int c = b + 1; c <= 4; ++c) {
                const int64_t u[3] = {f[b].x - f[a].x, f[b].y - f[a].y, f[b].z - f[a].z};
                const int64_t v[3] = {f[c].x - f[a].x, f[c].y - f[a].y, f[c].z - f[a].z};
                if (u[1] * v[2] - u[2] * v[1] != 0 || u[2] * v[0] - u[0] * v[2] != 0 || u[0] * v[1] - u[1] * v[0] != 0)
                    return true;
            }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor(1500 + 54 * 300);
    if (size < 4) return 0;
    const unsigned held = data[0] | unsigned(data[1]) << 8;
    const MeshUp up = data[2] & 1 ? MeshUp::Z : MeshUp::Y;
    const bool fitted = data[2] & 2;
    const int power = int((data[2] >> 2) & 15) - 3;
    const double unit = std::ldexp(1.0, power);
    PlainFaces plain;
    const uint32_t groups = data[3] % 24 + 1;
    for (uint32_t g = 0; g < groups; ++g)
        plain.groups.push_back(g % 3 == 0 ? "Layer_" + std::to_string(g % 17) : "group " + std::to_string(g));
    for (size_t at = 4; at < size;) {
        PlainPolygon p;
        p.group = data[at] % groups;
        const size_t corners = 3 + (data[at] >> 6);
        ++at;
        if (at + 3 * corners > size) break;
        for (size_t c = 0; c < corners; ++c, at += 3)
            p.corners.push_back({int8_t(data[at]) * unit, int8_t(data[at + 1]) * unit, int8_t(data[at + 2]) * unit});
        plain.polygons.push_back(p);
    }

    const Placement fit = FitPlacement(plain, up);
    ZEPT_FUZZ_CHECK(fit.factor > 0 && std::isfinite(fit.factor));
    const bool keepLoses = KeepingLoses(plain, up, fit);
    if (!keepLoses) ZEPT_FUZZ_CHECK(LossAt(plain, up, Placement{}).collapsed <= LossAt(plain, up, fit).collapsed);
    const Placement place = fitted ? fit : Placement{};

    std::vector<int> free, named;
    for (int layer = 1; layer < kLayers; ++layer)
        if (!(held >> layer & 1)) free.push_back(layer);
    if (!(held & 1)) (free.empty() ? free : named).push_back(0);
    const ImportedFaces in = MapPlainFaces(plain, up, place, free, named);
    ZEPT_FUZZ_CHECK(in.collapsed == LossAt(plain, up, place).collapsed);
    for (const ImportFace& f : in.faces) {
        const bool isFree = std::find(free.begin(), free.end(), f.layer) != free.end() ||
                            std::find(named.begin(), named.end(), f.layer) != named.end();
        ZEPT_FUZZ_CHECK(isFree || (f.layer == in.shared && in.sharedHoldsFaces));
        ZEPT_FUZZ_CHECK(in.filled[f.layer]);
    }
    for (int layer = 0; layer < kLayers; ++layer)
        if (!in.names[layer].empty()) ZEPT_FUZZ_CHECK(std::find(free.begin(), free.end(), layer) != free.end());
    if (in.filled[0] && !named.empty()) ZEPT_FUZZ_CHECK(in.names[0].empty());  // only Layer_0 goes there

    // Kept units on whole numbers in range: every corner is the file's own, so the
    // triangles that come out are exactly those that went in with an area.
    if (!fitted && power >= 0 && power <= 7) {
        std::map<Triangle, int> before, after;
        for (const PlainPolygon& p : plain.polygons) {
            std::vector<CornerRec> c;
            for (const auto& v : p.corners) {
                const double m[3] = {v[0], up == MeshUp::Z ? -v[2] : -v[1], up == MeshUp::Z ? v[1] : -v[2]};
                c.push_back({int16_t(m[0]), int16_t(m[1]), int16_t(m[2])});
            }
            std::vector<FaceCornerSet> pieces;
            if (c.size() == 4)
                pieces.push_back({CornerRec{}, c[0], c[1], c[2], c[3]});
            else
                for (size_t k = 1; k + 1 < c.size(); ++k) pieces.push_back({CornerRec{}, c[0], c[k], c[k + 1], c[k + 1]});
            for (const FaceCornerSet& f : pieces)
                if (HasArea(f)) AddTriangles(f, before);
        }
        for (const ImportFace& f : in.faces) AddTriangles(f.corners, after);
        ZEPT_FUZZ_CHECK(before == after);
    }

    // Added to a model with faces on the held layers: their labels stay.
    Editor& ed = h->ed;
    ClearModel(ed);
    ResetLayers(ed);
    for (int layer = 0; layer < kLayers; ++layer)
        if (held >> layer & 1) {
            const int f = AppendFace(ed, layer);
            ed.model.FaceCorners[f][2].x = 1;
            ed.model.FaceCorners[f][3].y = 1;
            LayerLabel(ed, layer) = toolkit::ListItem(std::string(1, SwatchCharacter(layer)) + " held");
        }
    const int before = ed.model.FaceCount;
    const std::string bytes = ModelFileBytes(ed, kModelBinary);
    ImportedModel model;
    model.name = "IN.OBJ";
    model.plain = plain;
    model.up = up;
    model.fit = fit;
    model.keepLoses = keepLoses;
    std::string message;
    if (!AddImportedFaces(ed, model, fitted ? ImportScale::Fit : ImportScale::Keep, message)) {
        ZEPT_FUZZ_CHECK(ModelFileBytes(ed, kModelBinary) == bytes);
        return 0;
    }
    ZEPT_FUZZ_CHECK(ed.model.FaceCount == before + int(in.faces.size()));
    for (int layer = 0; layer < kLayers; ++layer)
        if (held >> layer & 1) ZEPT_FUZZ_CHECK(LayerLabel(ed, layer).Trimmed().substr(1) == " held");
    return 0;
}
