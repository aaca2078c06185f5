// Export of a full model (32767 faces, a lathe-turned ring whose faces all
// share their edges) beside the mesh library's command-line tool: building
// the mesh alone, and `zept --export` against `assimp export` of the same
// OBJ file to each format, as whole processes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/exchange/export_mesh.h"
#include "editor/exchange/model_export.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"

// Times ways of turning one torus model into a mesh. TheRing builds the model on first use, ahead
// of the timed loops, and its folder holds ring.3dp and ring.obj until the process exits. One
// timing calls BuildExportMesh on the model in memory; the other two start a program per iteration
// through Run, so their times include process start and reading the input file. Both write into
// the ring's folder, under names that differ by program and format.
extern char** environ;

namespace {

using namespace editor;

// 181 * 181 is the largest square that fits a face number held in int16_t; 182 * 182 = 33124 would
// pass 32767.
constexpr int kAround = 181, kProfile = 181;  // 32761 faces

struct Ring {
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed = std::make_unique<Editor>(machine);
    std::filesystem::path folder;

    Ring() {
        CreateFaceArrays(*ed);
        ResetLayers(*ed);
        // At u = kAround or v = kProfile the angle is a full turn and rounds to the same integers
        // as at 0, so the last faces close the ring on the first ones' corners. The largest
        // radius, 28000, fits int16_t.
        auto corner = [](int u, int v) {
            const double a = 2 * std::numbers::pi * u / kAround, b = 2 * std::numbers::pi * v / kProfile;
            const double r = 20000 + 8000 * std::cos(b);
            return CornerRec{int16_t(std::lround(r * std::cos(a))), int16_t(std::lround(8000 * std::sin(b))),
                             int16_t(std::lround(r * std::sin(a)))};
        };
        for (int u = 0; u < kAround; ++u)
            for (int v = 0; v < kProfile; ++v) {
                // The second argument runs from 0 to 15 round the ring: u = 11 gives 176 / 181 =
                // 0, u = 12 gives 1 and u = 180 gives 15.
                int16_t f = AppendFace(*ed, (u * 16) / kAround);
                ed->model.FaceCorners[f] = {CornerRec{}, corner(u, v), corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1)};
            }
        std::string pattern = (std::filesystem::temp_directory_path() / "zept-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the folder's real name.
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::string message;
        if (WriteModelFile(*ed, platform::NativeToDos((folder / "ring.3dp").string()), kModelBinary) != kModelFileOk ||
            !ExportModelFile(*ed, (folder / "ring.obj").string(), {}, message))
            std::abort();
    }
    ~Ring() { std::filesystem::remove_all(folder); }
};

Ring& TheRing() {
    static Ring ring;
    return ring;
}

// Runs a program with its output thrown away; true when it ends with 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    // A name without a slash, such as assimp, is looked up in PATH. pid is read only when the
    // start succeeded.
    bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* const kFormats[] = {"obj", "stl", "ply", "glb"};

void BM_BuildExportMesh(benchmark::State& state) {
    Ring& ring = TheRing();
    for (auto _ : state) benchmark::DoNotOptimize(BuildExportMesh(*ring.ed, false));
}
BENCHMARK(BM_BuildExportMesh)->Unit(benchmark::kMillisecond);

void BM_ZeptExport(benchmark::State& state) {
    Ring& ring = TheRing();
    // The extension is all that tells the program which format to write.
    const std::string out = (ring.folder / "zept-out.").string() + kFormats[state.range(0)];
    state.SetLabel(kFormats[state.range(0)]);
    for (auto _ : state)
        if (!Run({ZEPT_PROGRAM_DIR "/zept", "--export", (ring.folder / "ring.3dp").string(), out}))
            state.SkipWithError("zept --export failed");
}
// The range indexes kFormats. Real time is used because the work runs in a child process, whose
// CPU time is not counted as this one's.
BENCHMARK(BM_ZeptExport)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssimpExport(benchmark::State& state) {
    Ring& ring = TheRing();
    const std::string out = (ring.folder / "assimp-out.").string() + kFormats[state.range(0)];
    state.SetLabel(kFormats[state.range(0)]);
    for (auto _ : state)
        if (!Run({"assimp", "export", (ring.folder / "ring.obj").string(), out}))
            state.SkipWithError("assimp export failed (is assimp-utils installed?)");
}
BENCHMARK(BM_AssimpExport)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
