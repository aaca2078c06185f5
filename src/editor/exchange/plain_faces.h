// Faces as the import child hands them back: named groups and polygons of
// finite corners in the file's own axes, nothing else. The parent trusts no
// byte of it: ReadPlainFaces checks every count and number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct PlainPolygon {
    uint32_t group = 0;
    std::vector<std::array<double, 3>> corners;
};

struct PlainFaces {
    std::vector<std::string> groups;  // names, in the file's order
    std::vector<PlainPolygon> polygons;
    uint32_t leftOut = 0;  // faces the file gave corners that are no numbers (NaN, infinite)
};

// Limits of the form; a file beyond them is absurd for a model of at most
// 32767 faces.
constexpr uint32_t kMaxPlainGroups = 4096;
constexpr uint32_t kMaxPlainNameLength = 256;
constexpr uint32_t kMaxPlainPolygons = 1u << 20;
constexpr uint32_t kMaxPlainCorners = 256;
constexpr uint32_t kMaxPlainMessageLength = 1024;

// The bytes of faces read, or of a failure to read with its reason.
std::string PlainFacesBytes(const PlainFaces& faces);
std::string PlainFailureBytes(const std::string& reason);

// True with faces filled when bytes are faces within the limits: every
// group number in range, at least three corners a polygon, every number
// finite, nothing left over. Otherwise false with the reason: the child's
// own, or what is wrong with the bytes.
bool ReadPlainFaces(std::string_view bytes, PlainFaces& faces, std::string& reason);

}  // namespace editor
