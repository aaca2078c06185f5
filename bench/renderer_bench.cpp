// One frame of the renderer (rotate, sort, draw, show, clear) for a small
// and a full model, beside a plain scanline filler drawing the same scene
// and the cost of clearing and copying the buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plain_filler.h"
#include "platform/headless/headless_machine.h"
#include "renderer/depth_sort.h"
#include "renderer/display.h"
#include "renderer/scene.h"
#include "renderer/transform.h"

namespace {

using namespace renderer;

// A lathe-turned model as spin to solid makes it: a profile of rings swept
// round the y axis, so the faces overlap on screen as in real use.
void TurnLathe(Renderer& r, int faces) {
    const int steps = faces >= 3600 ? 360 : 20;
    const int rings = (faces + steps - 1) / steps;
    int f = 0;
    for (int ring = 0; ring < rings && f < faces; ++ring) {
        auto radius = [&](int i) { return 300.0 + 600.0 * std::sin(M_PI * i / rings); };
        auto height = [&](int i) { return -900.0 + 1800.0 * i / rings; };
        for (int s = 0; s < steps && f < faces; ++s) {
            double a0 = 2 * M_PI * s / steps, a1 = 2 * M_PI * (s + 1) / steps;
            auto corner = [&](int i, double a) {
                return RoundPoint{int16_t(std::lround(radius(i) * std::cos(a))), int16_t(std::lround(height(i))),
                                  int16_t(std::lround(radius(i) * std::sin(a)))};
            };
            ++f;
            r.PolygonSet[1][f] = {RoundPoint{}, corner(ring, a0), corner(ring, a1), corner(ring + 1, a1),
                                          corner(ring + 1, a0)};
        }
    }
    r.NumOfPolys[1] = int16_t(f);
}

struct Scene {
    platform::HeadlessMachine machine;
    std::unique_ptr<Renderer> r = std::make_unique<Renderer>(machine);
    explicit Scene(int faces) {
        SetUpVirtual(*r);
        SetMCGA(*r);
        SetUpPoints(*r);
        SelectSet(*r, 1);
        TurnLathe(*r, faces);
        r->Brightness = 20;
        r->Sensitivity = 1.0;
        r->Xoff = 160;
        r->Yoff = 100;
        r->Zoff = -4000;  // the eye moved back, as Z does, so the model fills the screen
        r->StoreFixed = true;  // as in the frame loop
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Renderer& r = *scene.r;
    int16_t angle = 0;
    for (auto _ : state) {
        angle = int16_t((angle + 1) % 360);
        RotatePoints(r, angle, angle, angle);
        SortPolys(r);
        DrawPoints(r);
        flip(r.Vaddr, r.VGA);
        Cls(r.Vaddr, 0);
        benchmark::DoNotOptimize(r.VGA[32160]);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Arg(200)->Arg(2000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond);

// The same scene, eye and shading in the plain filler.
void BM_PlainFrame(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const Renderer& r = *scene.r;
    plain::Filler filler;
    for (int f = 1; f <= r.NumOfPolys[1]; ++f) {
        plain::Face face;
        for (int c = 1; c <= 4; ++c) face[size_t(c - 1)] = {r.PolygonSet[1][f][c].x, r.PolygonSet[1][f][c].y, r.PolygonSet[1][f][c].z};
        filler.faces.push_back(face);
    }
    filler.xoff = r.Xoff;
    filler.yoff = r.Yoff;
    filler.zoff = r.Zoff;
    int angle = 0;
    for (auto _ : state) {
        angle = (angle + 1) % 360;
        filler.Frame(angle);
        benchmark::DoNotOptimize(filler.screen[32160]);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainFrame)->Arg(200)->Arg(2000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_FrameStage(benchmark::State& state) {
    Scene scene(int(state.range(1)));
    Renderer& r = *scene.r;
    RotatePoints(r, 30, 30, 30);
    SortPolys(r);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0: RotatePoints(r, 30, 30, 30); break;
            case 1: SortPolys(r); break;
            case 2: DrawPoints(r); break;
        }
        benchmark::DoNotOptimize(r.Vaddr[32160]);
    }
    state.SetLabel(state.range(0) == 0 ? "RotatePoints" : state.range(0) == 1 ? "SortPolys" : "DrawPoints");
}
BENCHMARK(BM_FrameStage)->ArgsProduct({{0, 1, 2}, {200, 32767}})->Unit(benchmark::kMicrosecond);

void BM_ClearAndCopy(benchmark::State& state) {
    Scene scene(0);
    Renderer& r = *scene.r;
    for (auto _ : state) {
        flip(r.Vaddr, r.VGA);
        Cls(r.Vaddr, 0);
        benchmark::DoNotOptimize(r.VGA[32160]);
    }
}
BENCHMARK(BM_ClearAndCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
