// Counts the frames a real program shows, for bench/window.sh: loaded with
// LD_PRELOAD, it stands in front of SDL's calls that put a picture on the
// screen and keeps the running count in the file ZEPT_PRESENT_COUNT names,
// so that the programs themselves carry no measuring code. The file
// ZEPT_PRESENT_TIMES names gets a line per frame, the wall-clock time and
// the process, shared by all programs of a relay.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int CountFile() {
    static int fd = [] {
        const char* name = std::getenv("ZEPT_PRESENT_COUNT");
        return name ? open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

int TimesFile() {
    static int fd = [] {
        const char* name = std::getenv("ZEPT_PRESENT_TIMES");
        return name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void CountFrame() {
    static unsigned long long frames = 0;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%20llu\n", ++frames);
    if (CountFile() >= 0) (void)!pwrite(CountFile(), text, size_t(n), 0);
    if (TimesFile() >= 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        n = std::snprintf(text, sizeof text, "%lld.%09ld %d\n", (long long)now.tv_sec, now.tv_nsec, int(getpid()));
        (void)!write(TimesFile(), text, size_t(n));
    }
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The signatures of SDL2's functions, with its structures left opaque.
extern "C" {

void SDL_RenderPresent(void* renderer) {
    static auto next = Next<void (*)(void*)>("SDL_RenderPresent");
    CountFrame();
    next(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static auto next = Next<int (*)(void*)>("SDL_UpdateWindowSurface");
    CountFrame();
    return next(window);
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static auto next = Next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
    CountFrame();
    return next(window, rects, count);
}
}
