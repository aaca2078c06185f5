// Presenting a frame in a 1280x960 window: palette, pointer and scaling for
// the 640x480 and the 320x200 screen, all of it and only what a moved
// pointer or a turning preview changes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/present.h"

namespace {

using namespace platform;

struct Screen {
    VideoState video;
    TargetColours colours;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(1280 * 960);
    PixelTarget target{pixels.data(), 1280, 960, 1280};
    FramePresenter presenter;

    explicit Screen(VideoMode mode) {
        video.SetMode(mode);
        std::mt19937 random(1);
        for (uint8_t& p : video.frame) p = uint8_t(random());
        for (int i = 0; i < 256; ++i) colours.entry[i] = uint32_t(i) * 0x010101u;
        DefaultPointerShape(video.pointer.masks);
        video.pointer.showCount = 0;
        video.pointer.x = video.width / 2;
        video.pointer.y = video.height / 2;
        Show();
    }

    const std::vector<Box>& Show() { return presenter.Present(video, colours, target, PictureInTarget(video, {1280, 960})); }
};

VideoMode ModeOf(const benchmark::State& state) {
    return state.range(0) == 640 ? VideoMode::Vga640x480x16 : VideoMode::Mcga320x200x256;
}

void BM_PresentAll(benchmark::State& state) {
    Screen s(ModeOf(state));
    for (auto _ : state) {
        s.presenter.Invalidate();
        benchmark::DoNotOptimize(s.Show().data());
    }
    state.SetLabel(state.range(0) == 640 ? "640x480" : "320x200");
}
BENCHMARK(BM_PresentAll)->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_PresentPointerMove(benchmark::State& state) {
    Screen s(ModeOf(state));
    int step = 0;
    for (auto _ : state) {
        s.video.pointer.x = s.video.width / 4 + (++step % 64);
        benchmark::DoNotOptimize(s.Show().data());
    }
    state.SetLabel(state.range(0) == 640 ? "640x480" : "320x200");
}
BENCHMARK(BM_PresentPointerMove)->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// The preview: the model's rows change every frame, the bars above and
// below it do not.
void BM_PresentTurningModel(benchmark::State& state) {
    Screen s(VideoMode::Mcga320x200x256);
    s.video.pointer.showCount = -1;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int y = 30; y < 170; ++y) s.video.frame[size_t(y) * 320 + 160] = uint8_t(step + y);
        benchmark::DoNotOptimize(s.Show().data());
    }
}
BENCHMARK(BM_PresentTurningModel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
