// A goblet as spin to solid makes it: a profile of foot, stem and bowl
// swept round the vertical axis in steps of 15 degrees, 192 faces that hide
// one another. Tests of the programs' own files open it.
#pragma once

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"

namespace zept_test {

constexpr int kGobletFaces = 192;

// Radius and height (upward) of the profile, foot first, times size; at
// steps of 10 degrees it has 288 faces.
inline void AddGoblet(editor::Editor& ed, int layer = 1, int step = 15, int size = 1) {
    constexpr int kProfile[][2] = {{0, -14}, {7, -14}, {6, -13}, {2, -12}, {1, -7}, {1, 1}, {4, 3}, {7, 7}, {8, 14}};
    for (int k = 0; k + 1 < int(std::size(kProfile)); ++k) {
        for (int u = 0; u < 360; u += step) {
            auto corner = [&](int i, int degrees) {
                const double a = degrees * std::numbers::pi / 180;
                const int r = kProfile[i][0] * size;
                return editor::CornerRec{int16_t(std::lround(r * std::cos(a))), int16_t(-kProfile[i][1] * size),
                                         int16_t(std::lround(r * std::sin(a)))};
            };
            const int16_t f = editor::AppendFace(ed, layer);
            ed.model.FaceCorners[f] = {editor::CornerRec{}, corner(k, u), corner(k + 1, u), corner(k + 1, u + step),
                                         corner(k, u + step)};
        }
    }
}

// Writes the goblet as a version 1 model file at a native path.
inline bool WriteGobletFile(const std::string& path) {
    platform::HeadlessMachine machine;
    editor::Editor ed(machine);
    editor::CreateFaceArrays(ed);
    editor::ResetLayers(ed);
    AddGoblet(ed);
    const std::string dos = platform::NativeToDos(std::filesystem::absolute(path).string());
    return editor::WriteModelFile(ed, dos, editor::kModelBinary) == editor::kModelFileOk;
}

}  // namespace zept_test
