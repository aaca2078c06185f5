// The export writers on models made of the input's bytes: the mesh keeps
// every face shown exactly once or counts it out, and each format's bytes
// read back whole, every index in range and every number finite.
//
// Input: a scale byte (coordinates are shifted left by its low 3 bits), two
// bytes of enabled layers (bit n for layer n) and one of choices (bit 0:
// enabled layers only), then 13 bytes a face: its layer, and 4 corners of
// x, y, z as signed bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>

#include "editor/exchange/export_mesh.h"
#include "editor/exchange/mesh_writers.h"
#include "editor/model/model_data.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

// Copies the bytes because offsets into a file need not be aligned. There is no bounds check, so
// callers must compare sizes first. The value is taken in the host's byte order, which matches the
// formats' little-endian fields only on a little-endian host.
uint32_t U32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

float F32(const std::string& b, size_t at) {
    float v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

size_t Triangles(const ExportMesh& mesh) {
    size_t n = 0;
    for (const MeshGroup& g : mesh.groups)
        for (const MeshPolygon& p : g.polygons) n += size_t(TriangleCount(p));
    return n;
}

using Wide = __int128;

// Widens each coordinate before subtracting, so the result is exact and its sign can be trusted
// without a tolerance. Coordinates here stay within 16384 of zero, so a component is below 2^31,
// but a Dot of two such vectors is bounded only by 3 * 2^62, past a signed 64-bit integer.
std::array<Wide, 3> Cross(const MeshPoint& o, const MeshPoint& a, const MeshPoint& b) {
    Wide u[3], v[3];
    for (int i = 0; i < 3; ++i) u[i] = Wide(a[i]) - o[i], v[i] = Wide(b[i]) - o[i];
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

Wide Dot(const std::array<Wide, 3>& a, const std::array<Wide, 3>& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A flat quad with exactly one corner pointing inward is cut through it:
// both triangles turn as the quad does.
void CheckSplit(const ExportMesh& mesh, const MeshPolygon& p) {
    if (p.count != 4) return;
    std::array<MeshPoint, 4> v;
    for (size_t k = 0; k < 4; ++k) v[k] = mesh.vertices[p.corners[k]];
    // The cross products of neighbouring corners, summed round the outline, give twice its area
    // vector wherever the origin lies. For (0,0,0), (5,-4,0), (10,0,0), (5,-10,0) the z parts are
    // 0 + 40 - 100 + 0 = -60.
    std::array<Wide, 3> normal{};
    for (size_t k = 0; k < 4; ++k) {
        auto c = Cross({0, 0, 0}, v[k], v[(k + 1) % 4]);
        for (size_t i = 0; i < 3; ++i) normal[i] += c[i];
    }
    const MeshPoint& o = v[0];
    // The triple product is zero only when all four corners share a plane. A bent quad has no
    // single normal to judge its corners by, so it is passed over.
    if (Dot(Cross(o, v[1], v[2]), {Wide(v[3][0]) - o[0], Wide(v[3][1]) - o[1], Wide(v[3][2]) - o[2]}) != 0) return;
    int inward = 0;
    // A corner points inward when its turn goes against the normal; k + 3 is the previous corner
    // without a negative index. In the example above, corner 1 turns by +40 against -60 and is the
    // only one counted.
    for (size_t k = 0; k < 4; ++k) inward += Dot(Cross(v[(k + 3) % 4], v[k], v[(k + 1) % 4]), normal) < 0;
    if (inward != 1) return;
    // These triangles share the diagonal from corner 0 to corner 2, so the inward corner must be
    // stored at position 0 or 2. Left at position 1, as in the example, the first triangle would
    // turn by +40 against -60 and fail here.
    ZEPT_FUZZ_CHECK(Dot(Cross(v[0], v[1], v[2]), normal) > 0);
    ZEPT_FUZZ_CHECK(Dot(Cross(v[0], v[2], v[3]), normal) > 0);
}

void CheckMesh(const ExportMesh& mesh, int shown) {
    ZEPT_FUZZ_CHECK(mesh.written + mesh.collapsed + mesh.duplicates == shown);
    int written = 0, lastLayer = -1;
    std::set<std::string> names;
    std::set<std::array<uint32_t, 4>> keys;
    std::vector<bool> used(mesh.vertices.size());
    for (const MeshGroup& g : mesh.groups) {
        // Layers must rise strictly, so no layer has two groups; starting from -1 lets layer 0
        // pass.
        ZEPT_FUZZ_CHECK(g.layer > lastLayer && g.layer < kLayers && !g.polygons.empty());
        lastLayer = g.layer;
        ZEPT_FUZZ_CHECK(!g.name.empty() && names.insert(g.name).second);
        // Names go into whitespace-separated text, where CheckObj reads them back as single words,
        // so a space would cut one short.
        for (char c : g.name) ZEPT_FUZZ_CHECK(c > ' ' && c <= '~');
        for (const MeshPolygon& p : g.polygons) {
            ++written;
            ZEPT_FUZZ_CHECK(p.count == 3 || p.count == 4);
            std::array<uint32_t, 4> key;
            // The filler keeps a triangle's key apart from any quad's: corners 5, 2, 9 sort to 2,
            // 5, 9, UINT32_MAX.
            key.fill(UINT32_MAX);
            for (int k = 0; k < p.count; ++k) {
                ZEPT_FUZZ_CHECK(p.corners[k] < mesh.vertices.size());
                used[p.corners[k]] = true;
                key[size_t(k)] = p.corners[k];
            }
            std::sort(key.begin(), key.end());
            ZEPT_FUZZ_CHECK(std::adjacent_find(key.begin(), key.end()) == key.end() || key[3] == UINT32_MAX);
            // Sorting drops the starting corner and the winding, so the same corners listed
            // backwards count as a repeat too.
            ZEPT_FUZZ_CHECK(keys.insert(key).second);
            CheckSplit(mesh, p);
        }
    }
    ZEPT_FUZZ_CHECK(written == mesh.written);
    // A vertex that no polygon uses must not be left in the list.
    for (bool u : used) ZEPT_FUZZ_CHECK(u);
}

void CheckStl(const ExportMesh& mesh, const std::string& b) {
    const size_t n = Triangles(mesh);
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes a triangle, so two triangles
    // make 184 bytes. The size is tested first because U32 reads without a check. A header
    // starting with "solid" could be taken for the text form.
    ZEPT_FUZZ_CHECK(b.size() == 84 + 50 * n && U32(b, 80) == n && b.compare(0, 5, "solid") != 0);
    std::set<MeshPoint> points;
    // The file holds the turned coordinates, so the mesh's vertices go through ZUp before the
    // comparison.
    for (const MeshPoint& v : mesh.vertices) points.insert(ZUp(v));
    for (size_t t = 0; t < n; ++t) {
        size_t at = 84 + 50 * t;
        double length = 0;
        for (int i = 0; i < 3; ++i) {
            float x = F32(b, at + 4 * size_t(i));
            ZEPT_FUZZ_CHECK(std::isfinite(x));
            length += double(x) * x;
        }
        ZEPT_FUZZ_CHECK(std::fabs(length - 1) < 1e-5);
        for (int k = 0; k < 3; ++k) {
            MeshPoint p;
            for (int i = 0; i < 3; ++i) {
                // Skips the 12-byte normal, then takes 12 bytes a corner: y of the last corner is
                // at + 12 + 24 + 4.
                float x = F32(b, at + 12 + 12 * size_t(k) + 4 * size_t(i));
                ZEPT_FUZZ_CHECK(std::isfinite(x) && x == std::nearbyint(x));
                p[size_t(i)] = int32_t(x);
            }
            ZEPT_FUZZ_CHECK(points.count(p));
        }
    }
}

void CheckStlText(const ExportMesh& mesh, const std::string& text) {
    size_t facets = 0, solids = 0;
    for (size_t at = 0; (at = text.find("facet normal", at)) != std::string::npos; ++at) ++facets;
    // Counts the closing keyword, since a search for "solid " would also match inside "endsolid ".
    for (size_t at = 0; (at = text.find("endsolid ", at)) != std::string::npos; ++at) ++solids;
    ZEPT_FUZZ_CHECK(facets == Triangles(mesh) && solids == mesh.groups.size());
    // The search covers the whole text, group names included, so it relies on names without these
    // letters.
    ZEPT_FUZZ_CHECK(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
}

void CheckPly(const ExportMesh& mesh, const std::string& text) {
    std::istringstream in(text);
    std::string word;
    size_t vertices = 0, faces = 0;
    while (in >> word && word != "end_header")
        if (word == "element") {
            in >> word;
            in >> (word == "vertex" ? vertices : faces);
        }
    ZEPT_FUZZ_CHECK(vertices == mesh.vertices.size() && faces == size_t(mesh.written));
    for (size_t v = 0; v < vertices; ++v) {
        MeshPoint p;
        in >> p[0] >> p[1] >> p[2];
        ZEPT_FUZZ_CHECK(in && p == ZUp(mesh.vertices[v]));
    }
    for (size_t f = 0; f < faces; ++f) {
        size_t n = 0, index = 0;
        int colour = 0;
        in >> n;
        // A failed read leaves n at 0, so a file that ends early is caught here as well.
        ZEPT_FUZZ_CHECK(n == 3 || n == 4);
        for (size_t k = 0; k < n; ++k) {
            in >> index;
            ZEPT_FUZZ_CHECK(in && index < vertices);
        }
        for (int c = 0; c < 3; ++c) {
            in >> colour;
            ZEPT_FUZZ_CHECK(in && colour >= 0 && colour <= 255);
        }
    }
    // Nothing may follow the last face.
    ZEPT_FUZZ_CHECK(!(in >> word));
}

void CheckObj(const ExportMesh& mesh, const std::string& obj, const std::string& mtl) {
    std::istringstream in(obj), materials(mtl);
    std::set<std::string> defined;
    std::string line, key, name;
    // The materials are collected first, so that each usemtl below can be looked up as it is met.
    while (std::getline(materials, line)) {
        std::istringstream l(line);
        if (l >> key && key == "newmtl" && l >> name) defined.insert(name);
    }
    size_t vertices = 0, faces = 0;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        if (!(l >> key)) continue;
        if (key == "v") {
            ++vertices;
        } else if (key == "usemtl") {
            ZEPT_FUZZ_CHECK(l >> name && defined.count(name));
        } else if (key == "f") {
            ++faces;
            size_t n = 0, index = 0;
            // Only plain indices pass: a corner written as 3/1 would stop the loop at the slash
            // and leave n too small. OBJ counts vertices from 1.
            while (l >> index) {
                ZEPT_FUZZ_CHECK(index >= 1 && index <= mesh.vertices.size());
                ++n;
            }
            ZEPT_FUZZ_CHECK(n == 3 || n == 4);
        }
    }
    ZEPT_FUZZ_CHECK(vertices == mesh.vertices.size() && faces == size_t(mesh.written));
    ZEPT_FUZZ_CHECK(defined.size() == mesh.groups.size());
}

void CheckGlb(const ExportMesh& mesh, const std::string& b) {
    ZEPT_FUZZ_CHECK(b.size() >= 28 && b.compare(0, 4, "glTF") == 0 && U32(b, 4) == 2 && U32(b, 8) == b.size());
    const size_t json = U32(b, 12);
    // Confirms that the second chunk's 8-byte header lies inside the file before its length is
    // read below.
    ZEPT_FUZZ_CHECK(json % 4 == 0 && U32(b, 16) == 0x4E4F534A && 20 + json + 8 <= b.size());
    const size_t binAt = 20 + json, bin = U32(b, binAt);
    // The explicit length keeps the zero byte, which would otherwise end the string after three
    // characters.
    ZEPT_FUZZ_CHECK(b.compare(binAt + 4, 4, std::string("BIN\0", 4)) == 0 && binAt + 8 + bin == b.size());
    const size_t nv = mesh.vertices.size(), indices = 3 * Triangles(mesh);
    // Positions take 12 bytes a vertex and indices 4 bytes each: 4 vertices and 2 triangles make
    // 48 + 24 = 72.
    ZEPT_FUZZ_CHECK(bin == 12 * nv + 4 * indices);
    const size_t at = binAt + 8;
    for (size_t v = 0; v < nv; ++v)
        for (size_t i = 0; i < 3; ++i) {
            // Positions are compared in the mesh's own axes and order, without the ZUp used for
            // STL and PLY.
            float x = F32(b, at + 12 * v + 4 * i);
            ZEPT_FUZZ_CHECK(std::isfinite(x) && x == float(mesh.vertices[v][i]));
        }
    for (size_t k = 0; k < indices; ++k) ZEPT_FUZZ_CHECK(U32(b, at + 12 * nv + 4 * k) < nv);
    const std::string text = b.substr(20, json);
    ZEPT_FUZZ_CHECK(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    Editor& ed = h->ed;
    if (size < 4) return 0;
    const int shift = data[0] & 7;
    const bool enabledOnly = data[3] & 1;
    // The editor is kept from one input to the next, so the previous model and layer settings must
    // be cleared first.
    ClearModel(ed);
    ResetLayers(ed);
    for (int layer = 0; layer < kLayers; ++layer) ed.model.LayerEnabled[layer] = ((data[1] | data[2] << 8) >> layer) & 1;
    int shown = 0;
    for (size_t at = 4; at + 13 <= size && ed.model.FaceCount < ed.model.FaceLimit; at += 13) {
        int f = AppendFace(ed, data[at] % kLayers);
        for (int c = 0; c < 4; ++c) {
            // Multiplying keeps the sign well defined for negative bytes. The widest results, -128
            // * 128 = -16384 and 127 * 128 = 16256, fit in 16 bits.
            auto coordinate = [&](int i) { return int16_t(int8_t(data[at + 1 + 3 * size_t(c) + size_t(i)]) * (1 << shift)); };
            ed.model.FaceCorners[f][c + 1] = {coordinate(0), coordinate(1), coordinate(2)};
        }
        shown += !enabledOnly || FaceShown(ed, f);
    }
    ExportMesh mesh = BuildExportMesh(ed, enabledOnly);
    CheckMesh(mesh, shown);
    // With every face collapsed or left out there is nothing to export, so the writers are not
    // called.
    if (mesh.written == 0) return 0;
    CheckStl(mesh, StlBytes(mesh));
    CheckStlText(mesh, StlText(mesh));
    CheckPly(mesh, PlyText(mesh));
    CheckObj(mesh, ObjText(mesh, "OUT.MTL"), MtlText(mesh));
    CheckGlb(mesh, GlbBytes(mesh));
    return 0;
}
