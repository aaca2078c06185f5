/*
 * Packs an export mesh into one binary glTF 2.0 string: a header, a JSON chunk and a binary chunk.
 * The binary data is gathered first, all vertices and then each group's triangle indices, because
 * the JSON quotes its offsets and lengths. All groups share one position accessor, while each has
 * its own index view, accessor, mesh, material and node. The mesh needs at least one vertex, since
 * the bounds start from the first.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/exchange/mesh_writers.h"

namespace editor {

namespace {

// Codes that glTF takes over from OpenGL; the values are part of the format.
constexpr uint32_t kFloat = 5126, kUnsignedInt = 5125;
constexpr uint32_t kArrayBuffer = 34962, kElementArrayBuffer = 34963;
constexpr int kTriangles = 4;

// Lowest byte first whatever the host's order, as glTF demands: 5126 (0x1406) becomes 06 14 00 00.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, float f) {
    // Copying the bits avoids reading a float through an integer pointer, which the language does
    // not allow.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}

// Escapes only quotes and backslashes. Control characters would make the JSON invalid, so names
// must be printable, as MeshGroup promises.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// glTF colours are linear; the screen's are sRGB.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The items must already be JSON text; no items give "[]".
std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

void PadTo4(std::string& s, char with) {
    while (s.size() % 4 != 0) s += with;
}

}  // namespace

std::string GlbBytes(const ExportMesh& mesh) {
    std::string bin;
    // glTF requires bounds for positions. Kept as integers they print exactly, and they match the
    // stored floats up to 2^24, where floats stop holding every integer.
    MeshPoint low = mesh.vertices.front(), high = mesh.vertices.front();
    for (const MeshPoint& v : mesh.vertices)
        for (size_t i = 0; i < 3; ++i) {
            PutFloat(bin, float(v[i]));
            low[i] = std::min(low[i], v[i]);
            high[i] = std::max(high[i], v[i]);
        }
    std::vector<std::string> nodes, meshes, materials, sceneNodes;
    std::vector<std::string> accessors{"{\"bufferView\":0,\"componentType\":" + std::to_string(kFloat) +
                                       ",\"count\":" + std::to_string(mesh.vertices.size()) +
                                       ",\"type\":\"VEC3\",\"min\":[" + std::to_string(low[0]) + "," +
                                       std::to_string(low[1]) + "," + std::to_string(low[2]) + "],\"max\":[" +
                                       std::to_string(high[0]) + "," + std::to_string(high[1]) + "," +
                                       std::to_string(high[2]) + "]}"};
    // Has to come before any index is added, while bin holds nothing but vertices: 8 of them give
    // 96 bytes.
    std::vector<std::string> views{"{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + std::to_string(bin.size()) +
                                   ",\"target\":" + std::to_string(kArrayBuffer) + "}"};
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
        const MeshGroup& group = mesh.groups[g];
        // Everything so far is four bytes wide, so the offset is aligned for indices. After 8
        // vertices, a group of 6 quads starts at 96 with 36 indices in 144 bytes, and the next
        // group starts at 240.
        size_t offset = bin.size(), count = 0;
        for (const MeshPolygon& p : group.polygons)
            for (int t = 0; t < TriangleCount(p); ++t)
                for (uint32_t v : Triangle(p, t)) {
                    Put32(bin, v);
                    ++count;
                }
        std::string n = std::to_string(g);
        // View and accessor 0 are the positions, so those of group g are number g + 1, while its
        // mesh and material are number g.
        std::string k = std::to_string(g + 1);
        views.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                        ",\"byteLength\":" + std::to_string(bin.size() - offset) +
                        ",\"target\":" + std::to_string(kElementArrayBuffer) + "}");
        accessors.push_back("{\"bufferView\":" + k + ",\"componentType\":" + std::to_string(kUnsignedInt) +
                            ",\"count\":" + std::to_string(count) + ",\"type\":\"SCALAR\"}");
        meshes.push_back("{\"name\":" + Quoted(group.name) + ",\"primitives\":[{\"attributes\":{\"POSITION\":0}," +
                         "\"indices\":" + k + ",\"material\":" + n + ",\"mode\":" + std::to_string(kTriangles) + "}]}");
        materials.push_back("{\"name\":" + Quoted(group.name) + ",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
                            Number(Linear(group.colour[0])) + "," + Number(Linear(group.colour[1])) + "," +
                            Number(Linear(group.colour[2])) + ",1],\"metallicFactor\":0,\"roughnessFactor\":1},\"doubleSided\":true}");
        nodes.push_back("{\"name\":" + Quoted(group.name) + ",\"mesh\":" + n + "}");
        sceneNodes.push_back(n);
    }
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"ZEPT Designer\"},\"scene\":0,\"scenes\":[{\"nodes\":" +
                       List(sceneNodes) + "}],\"nodes\":" + List(nodes) + ",\"meshes\":" + List(meshes) +
                       ",\"materials\":" + List(materials) + ",\"accessors\":" + List(accessors) +
                       ",\"bufferViews\":" + List(views) + ",\"buffers\":[{\"byteLength\":" +
                       std::to_string(bin.size()) + "}]}";
    // Chunks must end on a multiple of four. JSON is padded with spaces because a parser ignores
    // them, where zero bytes would be invalid.
    PadTo4(json, ' ');
    PadTo4(bin, '\0');
    std::string out = "glTF";
    Put32(out, 2);
    // The 12-byte header, then 8 bytes of length and type before each padded chunk: 1000 bytes of
    // JSON and 240 of data make 1268.
    Put32(out, uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    Put32(out, uint32_t(json.size()));
    out += "JSON";
    out += json;
    Put32(out, uint32_t(bin.size()));
    // The length is given because a plain literal would end at the zero byte and leave the type
    // one byte short.
    out += std::string("BIN\0", 4);
    out += bin;
    return out;
}

}  // namespace editor
