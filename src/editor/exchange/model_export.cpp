/*
 * Writes a model to a mesh file whose format the path's extension decides. The Editor overload
 * only passes its model and machine to the general one, which builds the export mesh, lets that
 * format's writer turn it into bytes and stores them through Write. An unknown extension or a mesh
 * with no faces is refused before any file is touched. The message ends up holding either the
 * reason for a failure or the summary of the export.
 */
#include "editor/exchange/model_export.h"

#include <cctype>

#include "editor/exchange/export_mesh.h"
#include "editor/exchange/mesh_writers.h"
#include "platform/host_files.h"

namespace editor {

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Of a host path: a backslash is part of a name there.
std::string Extension(const std::string& name) {
    // Only a dot after the last slash counts: "/a.b/model" has no extension, while
    // "/a.b/model.OBJ" gives "OBJ", without the dot and in its own case.
    size_t dot = name.rfind('.'), slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return name.substr(dot + 1);
}


std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The message is set only on failure and the path is recorded only on success, so written lists
// just the files that were really replaced.
bool Write(platform::Machine* machine, const std::string& path, const std::string& bytes, std::string& message,
           std::vector<std::string>* written) {
    std::string error;
    if (machine ? platform::ReplaceFile(*machine, path, bytes, error) : platform::ReplaceFile(path, bytes, error)) {
        if (written) written->push_back(path);
        return true;
    }
    message = BaseName(path) + " could not be written (" + error + ")";
    return false;
}

}  // namespace

std::string CompanionFile(const std::string& nativePath) {
    if (MeshFormatOf(nativePath) != MeshFormat::Obj) return {};
    std::string ext = Extension(nativePath);
    // The format test above leaves ext with exactly three letters, so ext[0] exists. It alone sets
    // the case: "a.OBJ" and "a.Obj" both give "a.MTL".
    bool upper = std::isupper(static_cast<unsigned char>(ext[0]));
    return nativePath.substr(0, nativePath.size() - ext.size()) + (upper ? "MTL" : "mtl");
}

MeshFormat MeshFormatOf(const std::string& fileName) {
    std::string ext = Lower(Extension(fileName));
    if (ext == "obj") return MeshFormat::Obj;
    if (ext == "stl") return MeshFormat::Stl;
    if (ext == "ply") return MeshFormat::Ply;
    if (ext == "glb") return MeshFormat::Glb;
    return MeshFormat::Unknown;
}

bool ExportModelFile(const Model& model, platform::Machine* machine, const std::string& nativePath,
                     const ExportChoice& choice, std::string& message, std::vector<std::string>* written) {
    MeshFormat format = MeshFormatOf(nativePath);
    if (format == MeshFormat::Unknown) {
        message = BaseName(nativePath) + ": the name must end in .obj, .stl, .ply or .glb";
        return false;
    }
    ExportMesh mesh = BuildExportMesh(model, choice.enabledLayersOnly);
    if (mesh.written == 0) {
        message = "There are no faces to export";
        if (mesh.collapsed > 0) message += ", " + std::to_string(mesh.collapsed) + " collapsed faces left out";
        return false;
    }
    bool ok = false;
    switch (format) {
        case MeshFormat::Obj: {
            std::string mtl = CompanionFile(nativePath);
            // The MTL goes first, and if it fails the OBJ is not attempted. If the OBJ then fails,
            // the new MTL stays and is the one path in written. The OBJ names it without a folder,
            // since the two lie side by side.
            ok = Write(machine, mtl, MtlText(mesh), message, written) &&
                 Write(machine, nativePath, ObjText(mesh, BaseName(mtl)), message, written);
            break;
        }
        case MeshFormat::Stl:
            ok = Write(machine, nativePath, choice.asciiStl ? StlText(mesh) : StlBytes(mesh), message, written);
            break;
        case MeshFormat::Ply: ok = Write(machine, nativePath, PlyText(mesh), message, written); break;
        case MeshFormat::Glb: ok = Write(machine, nativePath, GlbBytes(mesh), message, written); break;
        case MeshFormat::Unknown: break;
    }
    if (ok) message = ExportSummary(mesh);
    return ok;
}

bool ExportModelFile(const Editor& ed, const std::string& nativePath, const ExportChoice& choice, std::string& message,
                     std::vector<std::string>* written) {
    return ExportModelFile(ed.model, &ed.machine, nativePath, choice, message, written);
}

}  // namespace editor
