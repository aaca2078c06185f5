// What every fuzz target shares: a private scratch folder as the current
// directory, the input written there as a file (the loaders read files),
// and an editor on a headless screen.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/views/iso_view.h"
#include "platform/headless/headless_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"

namespace zept_fuzz {

// A fresh folder in the memory-backed temp area, made current once; the
// fuzzer's own files (corpus, artifacts) are given as absolute paths.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/zept-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        std::filesystem::current_path(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::current_path(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the bytes as `name` in the scratch folder; returns its native path.
inline std::string WriteInput(const std::string& name, std::string_view bytes) {
    std::string path = (ScratchFolder() / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
    return path;
}

// Stops the run as a finding when a property of the loaders is broken.
#define ZEPT_FUZZ_CHECK(cond)                                                          \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                               \
        }                                                                               \
    } while (0)

// A headless machine that counts what it prints instead of keeping it:
// millions of runs must not pile up text.
struct FuzzMachine : platform::HeadlessMachine {
    size_t lines = 0, fatalReports = 0;
    void PrintLine(std::string_view) override { ++lines; }
    void ShowFatalReport(std::string_view) override { ++fatalReports; }
};

// An editor with its arrays and screen records, as after start-up, on a
// headless 640x480 screen. Made once: the loaders under test leave it
// unchanged when they refuse a file.
struct HeadlessEditor {
    FuzzMachine machine;
    editor::Editor ed{machine};

    explicit HeadlessEditor(uint64_t freeMemory = 64ull << 20) {
        machine.SetFreeMemory(freeMemory);
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(ed);
        toolkit::InitMouse(ed);
        editor::CreateFaceArrays(ed);
        editor::ResetLayers(ed);
        editor::BuildInterface(ed);
        editor::BuildTrigTable(ed);
        toolkit::ShowMouse(ed);
    }
};

// Three faces on layers 0, 2 and 15, one corner at the ends of the range.
inline void SampleModel(editor::Editor& ed) {
    const int layers[] = {0, 2, 15}, bases[] = {1, -300, 7};
    for (int i = 0; i < 3; ++i) {
        int f = editor::AppendFace(ed, layers[i]);
        for (int c = 1; c <= 4; ++c)
            ed.model.FaceCorners[f][c] = {int16_t(bases[i] + c), int16_t(-bases[i] - 10 * c),
                                                    int16_t(bases[i] * c)};
    }
    ed.model.FaceCorners[3][4] = {-32768, 32767, 0};
}

}  // namespace zept_fuzz
