// Exported mesh files read back by the tests' own small readers, and the
// checks every exported file must pass.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace zept_test {

struct CheckedMesh {
    std::vector<std::array<double, 3>> vertices;
    struct Polygon {
        std::vector<size_t> corners;
        int group = 0;
    };
    std::vector<Polygon> polygons;
    std::vector<std::string> groupNames;
    std::vector<std::array<double, 3>> groupColours;  // 0..1
    std::string problem;                              // what the reader found wrong
};

CheckedMesh ReadObj(const std::string& path);
CheckedMesh ReadPly(const std::string& path);
// STL binary: header count and normals are checked as it is read; equal
// corners are made one vertex.
CheckedMesh ReadBinaryStl(const std::string& path);
CheckedMesh ReadGlb(const std::string& path);

// "" when every index is in range and no polygon repeats a corner or has
// a triangle without area; otherwise what is wrong.
std::string IndexAndAreaProblem(const CheckedMesh& m);
// "" when every edge is used exactly twice, once in each direction.
std::string ClosedProblem(const CheckedMesh& m);
double SignedVolume(const CheckedMesh& m);

// Output of a shell command and its exit status.
std::string Shell(const std::string& command, int& status);
// The number admesh prints after "label :" in its first column; -1 when
// the label is missing.
int AdmeshFigure(const std::string& report, const std::string& label);
double AdmeshNumber(const std::string& report, const std::string& label);

}  // namespace zept_test
