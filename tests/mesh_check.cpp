/*
 * Reads exported models back from disk and tests their geometry without using the editor's own
 * code. Each reader turns one format into a CheckedMesh with corners counted from 0, and notes
 * trouble in its problem text, so that text should be looked at before the mesh is used.
 * IndexAndAreaProblem then proves the indices, which SignedVolume uses unchecked; ClosedProblem
 * compares the edges of neighbouring polygons. Both checks return an empty string when they find
 * nothing. The last functions run an outside command and pick single figures out of its printed
 * report.
 */
#include "mesh_check.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "file_bytes.h"

namespace zept_test {

namespace {

std::array<double, 3> Sub(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Copying the bytes allows an offset that is not a multiple of four. The value comes out in the
// machine's own byte order, and the caller must make sure that four bytes are there.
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

}  // namespace

// The MTL file is read first, so that the colours are known when usemtl names a material. Groups
// are numbered in the order of their first use, and a polygon before any usemtl keeps group -1.
CheckedMesh ReadObj(const std::string& path) {
    CheckedMesh m;
    std::map<std::string, int> groupOf;
    // The case of the last letter decides the name of the companion file: FACE.OBJ looks for
    // FACE.MTL, face.obj for face.mtl.
    bool upper = std::isupper(static_cast<unsigned char>(path.back()));
    std::ifstream mtl(path.substr(0, path.size() - 3) + (upper ? "MTL" : "mtl"));
    std::string line, current;
    std::map<std::string, std::array<double, 3>> colours;
    while (std::getline(mtl, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "newmtl") in >> current;
        if (key == "Kd") in >> colours[current][0] >> colours[current][1] >> colours[current][2];
    }
    std::ifstream obj(path);
    int group = -1;
    while (std::getline(obj, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "v") {
            std::array<double, 3> v;
            in >> v[0] >> v[1] >> v[2];
            m.vertices.push_back(v);
        } else if (key == "usemtl") {
            std::string name;
            in >> name;
            if (!groupOf.count(name)) {
                groupOf[name] = int(m.groupNames.size());
                m.groupNames.push_back(name);
                // For an unknown material the lookup below adds black, which keeps names and
                // colours equally long.
                if (!colours.count(name)) m.problem = "material " + name + " is not in the MTL file";
                m.groupColours.push_back(colours[name]);
            }
            group = groupOf[name];
        } else if (key == "f") {
            CheckedMesh::Polygon p;
            p.group = group;
            // OBJ counts from 1, so "f 1 2 3 4" becomes 0 1 2 3. A 0 in the file wraps to a huge
            // index, which IndexAndAreaProblem reports as out of range.
            long k;
            while (in >> k) p.corners.push_back(size_t(k - 1));
            m.polygons.push_back(p);
        }
    }
    return m;
}

// Reads the text form with a fixed layout: three numbers per vertex, then per face a corner count,
// the indices and three colour bytes. Any element other than vertex is taken as the faces. The
// format has no material names here, so each distinct colour becomes a group and groupNames stays
// empty.
CheckedMesh ReadPly(const std::string& path) {
    CheckedMesh m;
    std::ifstream in(path);
    std::string word;
    size_t vertices = 0, faces = 0;
    while (in >> word && word != "end_header") {
        if (word == "element") {
            std::string what;
            in >> what;
            (what == "vertex" ? vertices : faces) = 0;
            in >> (what == "vertex" ? vertices : faces);
        }
    }
    for (size_t i = 0; i < vertices; ++i) {
        std::array<double, 3> v;
        in >> v[0] >> v[1] >> v[2];
        m.vertices.push_back(v);
    }
    std::map<std::array<double, 3>, int> groupOf;
    for (size_t f = 0; f < faces; ++f) {
        CheckedMesh::Polygon p;
        size_t n;
        in >> n;
        p.corners.resize(n);
        for (size_t& c : p.corners) in >> c;
        std::array<double, 3> colour;
        for (double& c : colour) {
            int byte;
            in >> byte;
            // Bytes are brought to the 0 to 1 scale, so 255 gives 1.0. Equal bytes give exactly
            // equal quotients, which lets the colour serve as a map key.
            c = byte / 255.0;
        }
        if (!groupOf.count(colour)) {
            groupOf[colour] = int(m.groupColours.size());
            m.groupColours.push_back(colour);
        }
        p.group = groupOf[colour];
        m.polygons.push_back(p);
    }
    // A failed read leaves the stream failed, so one test here covers the loops above as well as a
    // file that did not open.
    if (!in) m.problem = "the file ends early";
    return m;
}

// STL repeats the position of every corner, so equal positions are merged into one vertex; without
// that ClosedProblem would find no shared edges. No groups are filled in.
CheckedMesh ReadBinaryStl(const std::string& path) {
    CheckedMesh m;
    std::string b = ReadAll(path);
    if (b.size() < 84) {
        m.problem = "shorter than a header";
        return m;
    }
    uint32_t n = U32(b, 80);
    // After 84 bytes of header and count, each triangle takes 50 bytes, so 12 triangles need
    // exactly 684. The widening to size_t keeps a large count from overflowing.
    if (b.size() != 84 + size_t(n) * 50) {
        m.problem = "the header counts " + std::to_string(n) + " triangles, the file holds " +
                    std::to_string((b.size() - 84) / 50.0);
        return m;
    }
    std::map<std::array<double, 3>, size_t> vertexOf;
    for (uint32_t t = 0; t < n; ++t) {
        size_t at = 84 + size_t(t) * 50;
        std::array<double, 3> normal{F32(b, at), F32(b, at + 4), F32(b, at + 8)};
        CheckedMesh::Polygon p;
        std::array<std::array<double, 3>, 3> corners;
        for (size_t k = 0; k < 3; ++k) {
            // The normal takes the first 12 bytes and each corner 12 more: y of the last corner
            // lies at 12 + 24 + 4 = 40.
            for (size_t i = 0; i < 3; ++i) corners[k][i] = F32(b, at + 12 + 12 * k + 4 * i);
            auto [it, added] = vertexOf.try_emplace(corners[k], m.vertices.size());
            if (added) m.vertices.push_back(corners[k]);
            p.corners.push_back(it->second);
        }
        auto c = Cross(Sub(corners[1], corners[0]), Sub(corners[2], corners[0]));
        // The expected normal follows from the corner order, so a reversed triangle fails too. A
        // length of zero is tested before the division and counts as wrong; the small tolerance
        // allows for normals stored as floats.
        double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (size_t i = 0; i < 3; ++i)
            if (length == 0 || std::fabs(normal[i] - c[i] / length) > 1e-6)
                m.problem = "triangle " + std::to_string(t) + " has a wrong normal";
        m.polygons.push_back(p);
    }
    return m;
}

CheckedMesh ReadGlb(const std::string& path) {
    CheckedMesh m;
    std::string b = ReadAll(path);
    if (b.size() < 28 || b.compare(0, 4, "glTF") != 0 || U32(b, 4) != 2 || U32(b, 8) != b.size()) {
        m.problem = "no glTF 2 header with the file's length";
        return m;
    }
    uint32_t jsonLength = U32(b, 12);
    std::string json = b.substr(20, jsonLength);
    // The JSON text starts at 20, after the 12-byte file header and an 8-byte chunk header.
    size_t binAt = 20 + jsonLength;
    // The size test must come before the compare, which throws when its start lies past the end.
    // The length 4 is given because the tag ends in a zero byte that would otherwise cut it short.
    if (U32(b, 16) != 0x4E4F534A || binAt + 8 > b.size() || b.compare(binAt + 4, 4, std::string("BIN\0", 4)) != 0) {
        m.problem = "the chunks are not JSON then BIN";
        return m;
    }
    std::string bin = b.substr(binAt + 8, U32(b, binAt));
    // The writer's own layout: accessor 0 the positions, then one index
    // accessor per mesh, each in the buffer view of its number.
    std::regex view("\\{\"buffer\":0,\"byteOffset\":(\\d+),\"byteLength\":(\\d+)");
    std::regex accessor("\"count\":(\\d+)");
    std::regex material("\"name\":\"([^\"]+)\",\"pbrMetallicRoughness\":\\{\"baseColorFactor\":\\[([^,]+),([^,]+),([^,]+),");
    std::vector<std::pair<size_t, size_t>> views;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), view); it != std::sregex_iterator(); ++it)
        views.push_back({std::stoul((*it)[1]), std::stoul((*it)[2])});
    std::vector<size_t> counts;
    size_t accessorsAt = json.find("\"accessors\"");
    // Counts are searched only between these two keys, so a count elsewhere in the JSON cannot mix
    // in.
    std::string accessors = json.substr(accessorsAt, json.find("\"bufferViews\"") - accessorsAt);
    for (auto it = std::sregex_iterator(accessors.begin(), accessors.end(), accessor); it != std::sregex_iterator(); ++it)
        counts.push_back(std::stoul((*it)[1]));
    for (auto it = std::sregex_iterator(json.begin(), json.end(), material); it != std::sregex_iterator(); ++it) {
        m.groupNames.push_back((*it)[1]);
        m.groupColours.push_back({std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    // View 0 holds the positions, hence one view more than materials: two materials need three
    // views and three accessors. This also guarantees that counts[0] exists.
    if (views.empty() || views.size() != counts.size() || views.size() != m.groupNames.size() + 1) {
        m.problem = "views, accessors and materials do not match";
        return m;
    }
    for (size_t v = 0; v < counts[0]; ++v)
        m.vertices.push_back({F32(bin, views[0].first + 12 * v), F32(bin, views[0].first + 12 * v + 4),
                              F32(bin, views[0].first + 12 * v + 8)});
    for (size_t g = 1; g < views.size(); ++g) {
        // Indices are four bytes each and come in threes, so two triangles make a count of 6 and a
        // view of 24 bytes.
        if (views[g].second != counts[g] * 4 || counts[g] % 3 != 0) m.problem = "an index view has a wrong length";
        for (size_t t = 0; t < counts[g] / 3; ++t) {
            CheckedMesh::Polygon p;
            p.group = int(g - 1);
            for (size_t k = 0; k < 3; ++k) p.corners.push_back(U32(bin, views[g].first + 12 * t + 4 * k));
            m.polygons.push_back(p);
        }
    }
    return m;
}

// Returns the first problem found. The range test comes before the positions are compared, and the
// earlier corners j have already passed it.
std::string IndexAndAreaProblem(const CheckedMesh& m) {
    for (size_t f = 0; f < m.polygons.size(); ++f) {
        const auto& c = m.polygons[f].corners;
        std::string which = "polygon " + std::to_string(f);
        if (c.size() < 3) return which + " has under three corners";
        for (size_t k = 0; k < c.size(); ++k) {
            if (c[k] >= m.vertices.size()) return which + " has an index out of range";
            for (size_t j = 0; j < k; ++j)
                if (c[j] == c[k] || m.vertices[c[j]] == m.vertices[c[k]]) return which + " repeats a corner";
        }
        // The polygon is split as a fan from its first corner: 0 1 2 3 gives 0 1 2 and 0 2 3. Only
        // an area of exactly zero is reported, not a very thin triangle.
        for (size_t k = 1; k + 1 < c.size(); ++k) {
            auto n = Cross(Sub(m.vertices[c[k]], m.vertices[c[0]]), Sub(m.vertices[c[k + 1]], m.vertices[c[0]]));
            if (n[0] == 0 && n[1] == 0 && n[2] == 0) return which + " has a triangle without area";
        }
    }
    return {};
}

// In a closed surface with one winding, each edge is used once in each direction: if one polygon
// runs 0-1, its neighbour runs 1-0. Edges are compared by index, so two vertices at the same
// position count as different. A mesh without polygons passes.
std::string ClosedProblem(const CheckedMesh& m) {
    std::map<std::pair<size_t, size_t>, int> uses;
    for (const auto& p : m.polygons)
        for (size_t k = 0; k < p.corners.size(); ++k) ++uses[{p.corners[k], p.corners[(k + 1) % p.corners.size()]}];
    for (const auto& [edge, n] : uses) {
        auto back = uses.find({edge.second, edge.first});
        if (n != 1 || back == uses.end() || back->second != 1)
            return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " is used " +
                   std::to_string(n) + " times this way and " +
                   std::to_string(back == uses.end() ? 0 : back->second) + " the other";
    }
    return {};
}

// Adds up the tetrahedra between the origin and each fan triangle. For a closed mesh the origin's
// place does not matter, and the sum is positive when corners run counter-clockwise seen from
// outside. The triangle (1,0,0), (0,1,0), (0,0,1) adds 1, which gives 1/6.
double SignedVolume(const CheckedMesh& m) {
    double v = 0;
    for (const auto& p : m.polygons)
        for (size_t k = 1; k + 1 < p.corners.size(); ++k) {
            const auto &a = m.vertices[p.corners[0]], &b = m.vertices[p.corners[k]], &c = m.vertices[p.corners[k + 1]];
            auto n = Cross(b, c);
            v += a[0] * n[0] + a[1] * n[1] + a[2] * n[2];
        }
    return v / 6;
}

// Error output is joined to the normal output; in a line of several commands the redirection
// applies to the last. The status is the raw one from pclose, not the plain exit code.
std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    // The output is read to its end before pclose, so that the command can finish writing.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    status = pclose(p);
    return out;
}

// Takes the whole number after the first colon that follows the label, so "Parts : 2" gives 2. A
// missing label gives -1, which no count can be.
int AdmeshFigure(const std::string& report, const std::string& label) {
    size_t at = report.find(label);
    if (at == std::string::npos) return -1;
    return std::atoi(report.c_str() + report.find(':', at) + 1);
}

double AdmeshNumber(const std::string& report, const std::string& label) {
    size_t at = report.find(label);
    if (at == std::string::npos) return -1;
    return std::atof(report.c_str() + report.find(':', at) + 1);
}

}  // namespace zept_test
