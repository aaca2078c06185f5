// Undo and redo on a model at the face ceiling, redraw included: each must
// stay well inside one tick (1/70 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/views/iso_view.h"
#include "platform/headless/headless_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"

namespace {

using namespace editor;

struct FullModel {
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed;
    explicit FullModel(int selected) {
        machine.SetFreeMemory(64u << 20);
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        ed = std::make_unique<Editor>(machine);
        toolkit::BuildBitMaskTable(*ed);
        toolkit::InitMouse(*ed);
        CreateFaceArrays(*ed);
        BuildInterface(*ed);
        BuildTrigTable(*ed);
        for (int f = 1; f <= kFaceCeiling; ++f) {
            AppendFace(*ed, 0);
            int h = f % 181 - 90, v = f / 181 - 90;
            const int square[5][2] = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (size_t k = 1; k <= 4; ++k) ed->model.FaceCorners[f][k] = {int16_t(h + square[k][0]), int16_t(v + square[k][1]), 0, 0};
        }
        for (int i = 1; i <= selected; ++i) ed->model.SelectedFaces[i] = int16_t(i);
        ed->model.SelectionCount = int16_t(selected);
        RunStep(*ed, "Flip Horizontal", FlipSelectionHorizontal);
    }
};

// Range: how many of the 32767 faces the step changed.
void BM_UndoRedo(benchmark::State& state) {
    FullModel model(int(state.range(0)));
    Editor& ed = *model.ed;
    for (auto _ : state) {
        Undo(ed);
        Redo(ed);
    }
    state.SetLabel("one undo and one redo");
}
BENCHMARK(BM_UndoRedo)->Arg(1)->Arg(kFaceCeiling)->Unit(benchmark::kMillisecond);

// The recording of a step that changed every face, for comparison.
void BM_RecordStep(benchmark::State& state) {
    FullModel model(kFaceCeiling);
    Editor& ed = *model.ed;
    for (auto _ : state) RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMillisecond);

}  // namespace
