// Polygons of more than four corners cut into triangles that cover their
// outline exactly, concave or not. It runs in the import child, beside the
// mesh library, whose own cutting folds some concave outlines back.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace editor {

// Triangles as corner numbers, each running the polygon's way round; empty
// when the outline cannot be cut into triangles of its own corners (it
// crosses itself, or has no area).
std::vector<std::array<size_t, 3>> CutPolygon(const std::vector<std::array<double, 3>>& corners);

}  // namespace editor
