/*
 * Turns plain faces, or the reason there are none, into one string of bytes and back. Both forms
 * open with the same magic and a kind; the faces form then holds the groups, the polygons and the
 * left-out count, in an order that writer and reader must change together. The reader holds counts
 * to their limits before making room for them, and hands over its result only once everything has
 * been read and no byte remains.
 */
#include "editor/exchange/plain_faces.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace editor {

namespace {

constexpr char kMagic[8] = {'Z', 'E', 'P', 'T', 'P', 'F', '1', '\n'};
constexpr uint32_t kFaces = 0, kFailure = 1;

void Put32(std::string& out, uint32_t v) {
    // Low byte first whatever the machine: 0x0102 becomes 02 01 00 00. Reader::U32 undoes this by
    // going from the last byte down.
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& s) {
    Put32(out, uint32_t(s.size()));
    out += s;
}

std::string Start(uint32_t kind) {
    std::string out(kMagic, sizeof kMagic);
    Put32(out, kind);
    return out;
}

// Reads the form front to back; every read fails once the bytes run out.
struct Reader {
    std::string_view rest;
    bool U32(uint32_t& v) {
        if (rest.size() < 4) return false;
        v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(rest[i]);
        rest.remove_prefix(4);
        return true;
    }
    bool Real(double& v) {
        if (rest.size() < 8) return false;
        std::memcpy(&v, rest.data(), 8);
        rest.remove_prefix(8);
        // Infinities and NaN fail the read, so every corner that gets through is a finite number.
        return std::isfinite(v);
    }
    bool Text(std::string& s, uint32_t limit) {
        uint32_t n;
        if (!U32(n) || n > limit || rest.size() < n) return false;
        s.assign(rest.substr(0, n));
        rest.remove_prefix(n);
        return true;
    }
};

}  // namespace

// Limits are not applied here: a name or count above its kMaxPlain limit is written as it is, and
// ReadPlainFaces then refuses the whole.
std::string PlainFacesBytes(const PlainFaces& faces) {
    std::string out = Start(kFaces);
    Put32(out, uint32_t(faces.groups.size()));
    for (const std::string& name : faces.groups) PutText(out, name);
    Put32(out, uint32_t(faces.polygons.size()));
    for (const PlainPolygon& p : faces.polygons) {
        Put32(out, p.group);
        Put32(out, uint32_t(p.corners.size()));
        for (const auto& c : p.corners) {
            char bytes[24];
            // The three doubles are copied in the machine's own layout, unlike the counts, so both
            // ends must share it.
            std::memcpy(bytes, c.data(), 24);
            out.append(bytes, 24);
        }
    }
    Put32(out, faces.leftOut);
    return out;
}

std::string PlainFailureBytes(const std::string& reason) {
    std::string out = Start(kFailure);
    // Cut to the longest text the reader accepts; a longer one would be reported as damage and the
    // reason lost.
    PutText(out, reason.substr(0, kMaxPlainMessageLength));
    return out;
}

bool ReadPlainFaces(std::string_view bytes, PlainFaces& result, std::string& reason) {
    PlainFaces faces;
    // Set ahead so that each early return below already carries it; a failure message replaces it
    // and success clears it.
    reason = "the importer's answer is damaged";
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
    Reader in{bytes.substr(sizeof kMagic)};
    uint32_t kind, groups, polygons;
    if (!in.U32(kind)) return false;
    if (kind == kFailure) {
        std::string said;
        if (!in.Text(said, kMaxPlainMessageLength) || !in.rest.empty()) return false;
        // Control characters become spaces, "\r" among them, so the reason cannot break lines in a
        // message. The cast keeps bytes above 127 from counting as below a space.
        for (char& c : said)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        reason = said.empty() ? "the importer gave no reason" : said;
        return false;
    }
    if (kind != kFaces || !in.U32(groups) || groups > kMaxPlainGroups) return false;
    faces.groups.resize(groups);
    for (std::string& name : faces.groups)
        if (!in.Text(name, kMaxPlainNameLength)) return false;
    if (!in.U32(polygons) || polygons > kMaxPlainPolygons) return false;
    // Each polygon takes at least 8 + 3 x 24 bytes: a count beyond the
    // bytes there are is refused before anything is made for it.
    if (uint64_t(polygons) * 80 > in.rest.size()) return false;
    faces.polygons.resize(polygons);
    for (PlainPolygon& p : faces.polygons) {
        uint32_t corners;
        // Group indexes start at 0, so with no groups no polygon can pass.
        if (!in.U32(p.group) || p.group >= groups || !in.U32(corners)) return false;
        if (corners < 3 || corners > kMaxPlainCorners || uint64_t(corners) * 24 > in.rest.size()) return false;
        p.corners.resize(corners);
        for (auto& c : p.corners)
            for (double& v : c)
                if (!in.Real(v)) return false;
    }
    // Bytes left over count as damage too.
    if (!in.U32(faces.leftOut) || faces.leftOut > kMaxPlainPolygons || !in.rest.empty()) return false;
    reason.clear();
    result = std::move(faces);
    return true;
}

}  // namespace editor
