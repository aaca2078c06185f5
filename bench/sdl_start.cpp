// Where a program's first frame waits on the two ways of presenting, for
// bench/window.sh: the steps the SDL machine takes to open its window and
// show a 640x480 frame in it, each timed, as SDL alone does them (no ZEPT
// code, so the figures are SDL's and the GL driver's).
//
//   zept_sdl_start surface|gpu
//
// prints one line: video start, window, renderer (the GL context and its
// shaders on the gpu way, nothing on the other), texture, and the first
// and second frame shown, in milliseconds.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double Milliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool gpu = argc > 1 && std::strcmp(argv[1], "gpu") == 0;
    // The hints the SDL machine sets.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    double times[7];
    times[0] = Milliseconds();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zept_sdl_start: %s\n", SDL_GetError());
        return 1;
    }
    times[1] = Milliseconds();
    SDL_Window* window = SDL_CreateWindow("zept_sdl_start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    times[2] = Milliseconds();
    SDL_Renderer* renderer = gpu ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    times[3] = Milliseconds();
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480)
                 : nullptr;
    SDL_ShowWindow(window);
    times[4] = Milliseconds();
    std::vector<uint32_t> pixels(640 * 480);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    for (int frame = 0; frame < 2; ++frame) {
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        } else {
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            if (surface) SDL_FillRect(surface, nullptr, pixels[size_t(frame)]);
            SDL_UpdateWindowSurface(window);
        }
        times[5 + frame] = Milliseconds();
    }
    std::printf("%s %.1f %.1f %.1f %.1f %.1f %.1f\n", gpu ? "gpu" : "surface", times[1] - times[0],
                times[2] - times[1], times[3] - times[2], times[4] - times[3], times[5] - times[4],
                times[6] - times[5]);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
