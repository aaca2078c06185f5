// Imports every file of a folder of sample models the way `zept --import`
// does and checks that none crashes or hangs the editor and that no import
// that succeeds keeps less than 90 % of the file's area without saying so.
// Prints the figures: imported, refused, faces kept, and per file the
// imports that kept under 10 % of their faces.
//   zept_import_sweep FOLDER [--list]
#include <assimp/Importer.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/exchange/model_import.h"
#include "editor/model/model_data.h"
#include "platform/headless/headless_machine.h"

namespace {

using Point = std::array<double, 3>;

// The area of a flat polygon, or of a slightly bent one seen along its
// mean normal (Newell's sums): right for concave outlines too.
double PolygonArea(const std::vector<Point>& p) {
    double n[3] = {0, 0, 0};
    for (size_t k = 0; k < p.size(); ++k) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
}

struct Outcome {
    bool imported = false;
    size_t sourceFaces = 0;
    int faces = 0;
    double areaKept = 1;  // the imported area over the file's, in the same units
    std::string message;
};

Outcome ImportOne(const std::string& path) {
    Outcome out;
    editor::ImportedModel model;
    if (!editor::ReadForeignModel(path, model, out.message)) return out;
    std::vector<std::vector<Point>> source;
    for (const auto& p : model.plain.polygons) source.emplace_back(p.corners.begin(), p.corners.end());
    out.sourceFaces = source.size() + model.plain.leftOut;
    platform::HeadlessMachine machine;
    auto ed = std::make_unique<editor::Editor>(machine);
    editor::CreateFaceArrays(*ed);
    editor::ResetLayers(*ed);
    if (!editor::AddImportedFaces(*ed, model, editor::UnaskedScale(model),
                                  out.message))
        return out;
    out.imported = true;
    out.faces = ed->model.FaceCount;
    std::vector<std::vector<Point>> faces;
    for (int f = 1; f <= ed->model.FaceCount; ++f) {
        std::vector<Point> q;
        for (int c = 1; c <= 4; ++c) {
            const auto& r = ed->model.FaceCorners[f][c];
            q.push_back({double(r.x), double(r.y), double(r.z)});
        }
        faces.push_back(q);
    }
    // The scale the import chose, as it says it.
    const size_t said = out.message.find("scaled by ");
    const double factor = said == std::string::npos ? 1 : std::atof(out.message.c_str() + said + 10);
    double sourceArea = 0, area = 0;
    for (const auto& p : source) sourceArea += PolygonArea(p);
    for (const auto& q : faces) area += PolygonArea(q);
    if (sourceArea > 0) out.areaKept = area / (sourceArea * factor * factor);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zept_import_sweep FOLDER [--list]\n");
        return 2;
    }
    const bool list = argc > 2 && std::string(argv[2]) == "--list";
    std::vector<std::string> files;
    Assimp::Importer importer;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[1]))
        if (e.is_regular_file() && importer.IsExtensionSupported(e.path().extension().string()))
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    int imported = 0, refused = 0, underTenth = 0, silentLoss = 0;
    size_t sourceFaces = 0, faces = 0;
    for (const std::string& file : files) {
        Outcome o = ImportOne(file);
        std::string said = o.message;
        std::replace(said.begin(), said.end(), '\r', ' ');
        const bool saysLoss = said.find("left out") != std::string::npos || said.find("lost") != std::string::npos;
        const bool silent = o.imported && o.areaKept < 0.9 && !saysLoss;
        if (o.imported) {
            ++imported;
            sourceFaces += o.sourceFaces;
            faces += size_t(o.faces);
            if (o.faces * 10 < int(o.sourceFaces)) ++underTenth;
        } else {
            ++refused;
        }
        silentLoss += silent;
        if (list || silent)
            std::printf("%s %s: %zu -> %d faces, %.1f %% of the area: %s\n", silent ? "SILENT LOSS" : "  ",
                        file.c_str(), o.sourceFaces, o.faces, 100 * o.areaKept, said.c_str());
    }
    std::printf("%zu files: %d imported, %d refused; the imported kept %zu faces of %zu read; %d kept under 10 %% of "
                "their faces; %d lost over 10 %% of their area without saying so\n",
                files.size(), imported, refused, faces, sourceFaces, underTenth, silentLoss);
    return silentLoss == 0 ? 0 : 1;
}
