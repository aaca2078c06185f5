// The editing view with a full model (32767 faces) on the screen: a full
// redraw, a pass of a corner drag (drag mode 3) and a pass of moving
// 10 000 selected faces, at grid size 1 and 10; each in one view and in
// the four-view layout (the drags in its front pane).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/iso_view.h"
#include "editor/views/picking.h"
#include "platform/headless/headless_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"

namespace {

using namespace editor;
using platform::InputScript;

constexpr int kFaces = 32767;
constexpr int kSelected = 10000;
constexpr int kPasses = 10;  // grid points a drag moves through

struct Screen {
    platform::HeadlessMachine machine;
    std::unique_ptr<Editor> ed = std::make_unique<Editor>(machine);

    // Small quadrilaterals scattered over the visible grid, a few of them
    // sharing the corner that the drags take.
    Screen(int gridSize, bool fourViews) {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(*ed);
        toolkit::InitMouse(*ed);
        CreateFaceArrays(*ed);
        BuildInterface(*ed);
        BuildTrigTable(*ed);
        ed->settings.GridSize = int16_t(gridSize);
        ed->view.GridRows = int16_t(ed->view.EditViewHeight / gridSize);
        ed->view.GridColumns = int16_t(ed->view.EditViewWidth / gridSize);
        ed->settings.RowOffset = 0;
        ed->settings.ColumnOffset = 0;
        std::mt19937 random(7);
        const int size = gridSize == 1 ? 24 : 3;
        for (int f = 1; f <= kFaces; ++f) {
            int h = 1 + int(random() % unsigned(ed->view.GridColumns - size - 1));
            int v = 1 + int(random() % unsigned(ed->view.GridRows - size - 1));
            int w = 1 + int(random() % unsigned(size)), d = 1 + int(random() % unsigned(size));
            if (f % 4000 == 0) h = DragH(), v = DragV();
            AppendFace(*ed, 0);
            ed->model.FaceCorners[f][1] = {int16_t(h), int16_t(v), 0};
            ed->model.FaceCorners[f][2] = {int16_t(h + w), int16_t(v), 0};
            ed->model.FaceCorners[f][3] = {int16_t(h + w), int16_t(v + d), 0};
            ed->model.FaceCorners[f][4] = {int16_t(h), int16_t(v + d), 0};
        }
        dragH = DragH();
        dragV = DragV();
        RepaintMainScreen(*ed);
        // Each pane is centred on the point the one view had in its middle,
        // where the drags take their corner.
        if (fourViews) ToggleFourViews(*ed);
        toolkit::ShowMouse(*ed);
    }
    int dragH = 0, dragV = 0;
    int DragH() const { return ed->view.GridColumns / 2; }
    int DragV() const { return ed->view.GridRows / 2; }
    int X(int h) const { return GridColumn(*ed, h); }
    int Y(int v) const { return GridRow(*ed, v); }

    // One drag through kPasses grid points and back to where it began.
    void Drag(int buttons) {
        InputScript script;
        script.Move(X(dragH), Y(dragV)).Press(buttons).Wait();
        for (int i = 1; i <= kPasses; ++i) script.Move(X(dragH + i % 2), Y(dragV + (i + 1) / 2 % 2)).Wait();
        script.Move(X(dragH), Y(dragV)).Wait().Release().Wait();
        machine.SetGraceTicks(script.Length() + 50);
        machine.Play(script);
        const int64_t end = machine.Ticks() + script.Length() + 2;
        while (machine.Ticks() <= end) {
            toolkit::ReadMouse(*ed);
            HandleEditViewMouse(*ed);
            machine.Tick();
        }
    }
};

void BM_FullRedraw(benchmark::State& state) {
    Screen screen(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        DrawEditView(*screen.ed, ViewPaint::Fresh, false);
        benchmark::DoNotOptimize(screen.machine.Frame()[100000]);
    }
}
BENCHMARK(BM_FullRedraw)->ArgNames({"grid", "four"})->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

// Time per pass: the drag's passes and its start and end, divided by the
// passes that moved something.
void BM_CornerDragPass(benchmark::State& state) {
    Screen screen(int(state.range(0)), state.range(1) != 0);
    screen.ed->settings.DragMode = editor::DragStyle::Point;
    for (auto _ : state) screen.Drag(platform::kLeftButton);
    state.counters["per_pass"] =
        benchmark::Counter(kPasses + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CornerDragPass)->ArgNames({"grid", "four"})->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SelectionMovePass(benchmark::State& state) {
    Screen screen(int(state.range(0)), state.range(1) != 0);
    Editor& ed = *screen.ed;
    for (int i = 1; i <= kSelected; ++i) ed.model.SelectedFaces[i] = int16_t(i * 3);
    ed.model.SelectionCount = kSelected;
    for (auto _ : state) screen.Drag(platform::kRightButton);
    state.counters["per_pass"] =
        benchmark::Counter(kPasses + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectionMovePass)->ArgNames({"grid", "four"})->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
