// The file formats written from an export mesh, each as the bytes of its
// file. They are ours rather than the mesh library's: its writers in the
// version Debian ships give wrong normals and split names with spaces, and
// a build without the library can still export.
#pragma once

#include <string>

#include "editor/exchange/export_mesh.h"

namespace editor {

// Wavefront OBJ: one "g" group and material per layer, quads kept; the
// materials are in the MTL file named mtlFile beside it.
std::string ObjText(const ExportMesh& mesh, const std::string& mtlFile);
std::string MtlText(const ExportMesh& mesh);
// STL and PLY are written +Z up, as 3D printing's programs read them; OBJ
// and glTF keep the mesh's +Y up. ZUp turns the mesh a quarter turn about
// x, (x, y, z) -> (x, -z, y), which keeps every winding.
MeshPoint ZUp(const MeshPoint& p);
std::array<double, 3> ZUp(const std::array<double, 3>& n);

// STL, binary: triangles with the normal of each.
std::string StlBytes(const ExportMesh& mesh);
// STL, ASCII: one "solid" per layer.
std::string StlText(const ExportMesh& mesh);
// PLY, ASCII: quads kept, each face with its layer's colour.
std::string PlyText(const ExportMesh& mesh);
// glTF 2.0 binary: one node, mesh and material per layer over one shared
// list of positions; the materials are double-sided, as faces are here.
std::string GlbBytes(const ExportMesh& mesh);

// The unit normal of a triangle, (b - a) x (c - a) made one long.
std::array<double, 3> TriangleNormal(const ExportMesh& mesh, const std::array<uint32_t, 3>& t);

}  // namespace editor
