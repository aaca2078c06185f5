/*
 * Reads a file through Assimp, flattens its scene into plain polygons and packs them, or the
 * reason for a failure, into bytes. ParseForeignFile settles byMaterial before the walk starts,
 * because the keys of groupOf are material or mesh numbers depending on it. SceneWalk then goes
 * down the node tree, multiplying transforms and adding to the caller's PlainFaces until it is
 * done or tooMany stops it. The importer owns the scene, so the walk has to finish while the
 * importer lives.
 */
#include "editor/exchange/foreign_file.h"

#include "editor/exchange/polygon_cut.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>

namespace editor {

namespace {

struct SceneWalk {
    SceneWalk(const aiScene& s, PlainFaces& f) : scene(s), faces(f) {}
    const aiScene& scene;
    PlainFaces& faces;
    bool byMaterial = false;
    std::map<unsigned, uint32_t> groupOf;  // material or mesh number -> group
    bool tooMany = false;

    // Mesh asks for the group before it looks at a face, so a mesh with no usable faces still
    // takes one.
    uint32_t Group(unsigned meshNumber) {
        const aiMesh& mesh = *scene.mMeshes[meshNumber];
        unsigned key = byMaterial ? mesh.mMaterialIndex : meshNumber;
        // Groups beyond the form's limit share its last, as layers do.
        const uint32_t next = std::min<uint32_t>(uint32_t(faces.groups.size()), kMaxPlainGroups - 1);
        // A known key keeps its group. Once the limit is reached, next is the last group and
        // differs from groups.size(), so a new key maps there and adds no name.
        auto [it, added] = groupOf.try_emplace(key, next);
        if (added && next == faces.groups.size()) {
            aiString name = mesh.mName, material;
            if (mesh.mMaterialIndex < scene.mNumMaterials)
                scene.mMaterials[mesh.mMaterialIndex]->Get(AI_MATKEY_NAME, material);
            // A lone mesh is named after its material when that has a name
            // of its own: the library names unnamed OBJ objects itself.
            bool own = material.length > 0 && std::string(material.C_Str()) != AI_DEFAULT_MATERIAL_NAME;
            if (byMaterial || (scene.mNumMeshes == 1 && own)) name = material;
            faces.groups.push_back(std::string(name.C_Str()).substr(0, kMaxPlainNameLength));
        }
        return it->second;
    }

    // A mesh that several nodes refer to is added once for each, every time into the same group.
    void Mesh(unsigned meshNumber, const aiMatrix4x4& place) {
        const aiMesh& mesh = *scene.mMeshes[meshNumber];
        uint32_t group = Group(meshNumber);
        for (unsigned f = 0; f < mesh.mNumFaces && !tooMany; ++f) {
            const aiFace& face = mesh.mFaces[f];
            // Points and lines have one or two indices; they are passed over without counting as
            // left out.
            if (face.mNumIndices < 3) continue;
            PlainPolygon p;
            p.group = group;
            bool finite = true;
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                if (face.mIndices[k] >= mesh.mNumVertices) return;
                aiVector3D v = place * mesh.mVertices[face.mIndices[k]];
                // Tested after the transform, so a coordinate that overflows in the multiplication
                // is caught too.
                finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
                p.corners.push_back({double(v.x), double(v.y), double(v.z)});
            }
            if (!finite) {
                ++faces.leftOut;
                continue;
            }
            // Larger polygons are cut along their inside; one that cannot
            // be cut (it crosses itself) goes whole, to be fanned.
            std::vector<std::array<size_t, 3>> cut;
            if (p.corners.size() > 4) cut = CutPolygon(p.corners);
            // Checked before anything is added, so the list stays within the limit and no polygon
            // goes in half cut. A polygon cut into four needs room for four; an empty cut means
            // the polygon goes whole and needs one.
            if (faces.polygons.size() + std::max<size_t>(cut.size(), 1) > kMaxPlainPolygons) {
                tooMany = true;
                return;
            }
            for (const auto& t : cut)
                faces.polygons.push_back({group, {p.corners[t[0]], p.corners[t[1]], p.corners[t[2]]}});
            if (cut.empty()) {
                if (p.corners.size() > kMaxPlainCorners) p.corners.resize(kMaxPlainCorners);
                faces.polygons.push_back(std::move(p));
            }
        }
    }

    void Node(const aiNode& node, const aiMatrix4x4& parent, int depth) {
        // The root is at depth 0. Nodes below depth 256 are skipped without an error, which bounds
        // the recursion.
        if (depth > 256 || tooMany) return;
        // The order matters: a vertex goes through its own node's transform first, then through
        // the parents'.
        aiMatrix4x4 place = parent * node.mTransformation;
        for (unsigned i = 0; i < node.mNumMeshes; ++i)
            if (node.mMeshes[i] < scene.mNumMeshes) Mesh(node.mMeshes[i], place);
        for (unsigned i = 0; i < node.mNumChildren; ++i) Node(*node.mChildren[i], place, depth + 1);
    }
};

// "2 GiB", "256 MiB"
std::string MemoryText(uint64_t bytes) {
    // Only whole GiB are written as such: 1.5 GiB comes out as "1536 MiB".
    if (bytes >= (1ull << 30) && bytes % (1ull << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

bool ParseForeignFile(const std::string& nativePath, PlainFaces& faces, std::string& reason) {
    Assimp::Importer importer;
    // Validation is the only step asked for. Without the library's triangulation quads arrive as
    // quads, and Mesh cuts the larger polygons itself.
    const aiScene* scene = importer.ReadFile(nativePath, aiProcess_ValidateDataStructure);
    if (scene == nullptr || scene->mRootNode == nullptr) {
        reason = importer.GetErrorString();
        // The library turns a failed allocation into its text.
        if (reason == std::bad_alloc().what()) throw std::bad_alloc();
        if (reason.empty()) reason = "the file holds no scene";
        return false;
    }
    SceneWalk walk(*scene, faces);
    std::set<unsigned> materials;
    // Counts the materials that meshes use, so one that is listed but unused does not switch the
    // grouping.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) materials.insert(scene->mMeshes[m]->mMaterialIndex);
    walk.byMaterial = materials.size() > 1;
    walk.Node(*scene->mRootNode, aiMatrix4x4(), 0);
    // Faces added before the limit are still in the list, so the caller must not use it after
    // false.
    if (walk.tooMany) {
        reason = "it holds more than " + std::to_string(kMaxPlainPolygons) + " faces";
        return false;
    }
    return true;
}

// Packing the faces happens inside the try as well, so running out of memory there also becomes a
// failure answer. memoryBytes only goes into the message; no limit is set here.
std::string ImporterAnswer(const std::string& nativePath, ForeignParser parse, uint64_t memoryBytes) {
    try {
        PlainFaces faces;
        std::string reason;
        return parse(nativePath, faces, reason) ? PlainFacesBytes(faces) : PlainFailureBytes(reason);
    } catch (const std::bad_alloc&) {
        return PlainFailureBytes("it needs more memory than the " + MemoryText(memoryBytes) + " allowed");
    } catch (...) {
        return PlainFailureBytes("the mesh library failed on it");
    }
}

}  // namespace editor
