#include "platform/sdl/sdl_machine.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/cp437.h"
#include "platform/folder_lock.h"
#include "platform/host_memory.h"
#include "platform/host_process.h"
#include "platform/png_file.h"
#include "platform/present.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/window_icon.h"
#include "platform/tick_schedule.h"
#include "platform/video_machine.h"
#include "platform/window_geometry.h"

namespace platform {

namespace {

using Clock = TickClock;
constexpr auto kTickPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kTicksPerSecond));

// How the frame reaches the window: scaled by us straight into the window's
// pixels, or handed to SDL's renderer (a graphics card's GL) to scale.
enum class Presentation { Surface, Renderer };

// Names of GL drivers that draw on the processor.
bool SoftwareRenderer(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "basic render"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// The GL renderer's name, asked in a child process: loading a GL driver
// costs tens of megabytes and a crowd of threads that stay in the process
// after it is unloaded, too much to pay just to find out it draws on the
// processor. Empty when there is no GL.
std::string ProbeGlRenderer() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // What a failing driver says is no concern of the user's.
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            auto getString = reinterpret_cast<const GLubyte*(APIENTRY*)(GLenum)>(
                window && SDL_GL_CreateContext(window) ? SDL_GL_GetProcAddress("glGetString") : nullptr);
            const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
            if (name) (void)!write(fds[1], name, std::strlen(name));
        }
        _exit(0);
    }
    close(fds[1]);
    std::string name;
    if (child > 0) {
        char buffer[256];
        pollfd wait{fds[0], POLLIN, 0};
        // A driver that hangs is no driver to use.
        while (poll(&wait, 1, 5000) == 1) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            name.append(buffer, size_t(n));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(fds[0]);
    return name;
}

// ZEPT_PRESENT=surface or gpu chooses; otherwise the renderer is used when
// a graphics card draws for it. The choice is handed on in the environment
// to the programs this one starts, so that each asks only once.
Presentation ChoosePresentation() {
    const char* chosen = std::getenv("ZEPT_PRESENT");
    if (chosen && std::strcmp(chosen, "surface") == 0) return Presentation::Surface;
    if (chosen && std::strcmp(chosen, "gpu") == 0) return Presentation::Renderer;
    std::string name = ProbeGlRenderer();
    bool gpu = !name.empty() && !SoftwareRenderer(name);
    setenv("ZEPT_PRESENT", gpu ? "gpu" : "surface", 1);
    return gpu ? Presentation::Renderer : Presentation::Surface;
}

TargetColours ColoursIn(const SDL_PixelFormat* format, const std::array<Rgb6, 256>& palette) {
    TargetColours colours;
    for (size_t i = 0; i < palette.size(); ++i)
        colours.entry[i] = SDL_MapRGB(format, Expand6(palette[i].r), Expand6(palette[i].g), Expand6(palette[i].b));
    colours.black = SDL_MapRGB(format, 0, 0, 0);
    return colours;
}

class SdlMachine final : public HostInputMachine {
public:
    explicit SdlMachine(std::string title) : title_(std::move(title)) {}
    ~SdlMachine() override { CloseWindow(); }

    void SetVideoMode(VideoMode mode) override {
        VideoMachine::SetVideoMode(mode);
        presenter_.Invalidate();
        if (mode == VideoMode::Text80x25) {
            if (window_) SDL_HideWindow(window_);
            return;
        }
        OpenWindow();
        if (renderer_) MakeTexture();
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        PresentIfChanged();
    }

    void PrintLine(std::string_view line) override {
        std::string text = Cp437ToUtf8(line);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void ShowFatalReport(std::string_view text) override {
        if (isatty(STDOUT_FILENO)) return;
        // SDL shows the box from a forked child; with a GL driver's threads
        // still running, the child can hang on a lock one of them held. On
        // the text screen the hidden window has nothing left to show.
        if (video_.mode == VideoMode::Text80x25) CloseWindow();
        std::string message = Cp437ToUtf8(text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title_.c_str(), message.c_str(), nullptr);
    }

    void SetPointerRange(int xmin, int ymin, int xmax, int ymax) override {
        VideoMachine::SetPointerRange(xmin, ymin, xmax, ymax);
        FollowHostPointer();
    }

    int ShiftState() override {
        if (!window_) return 0;
        SDL_Keymod mod = SDL_GetModState();
        return ((mod & KMOD_LSHIFT) ? kLeftShift : 0) | ((mod & KMOD_RSHIFT) ? kRightShift : 0);
    }

    double SecondsSinceMidnight() override {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    }

    void Tick() override {
        PumpEvents();
        feed_.Settle();
        FollowHostPointer();
        PresentIfChanged();
        lastTick_ = NextTick(Clock::now(), lastTick_, kTickPeriod);
        std::this_thread::sleep_until(lastTick_);
    }

    void Present() override {
        PumpEvents();
        FollowHostPointer();
        PresentIfChanged();
    }

    uint64_t FreeMemory() override { return HostFreeMemory(); }

    int CheckProgram(const std::string& path) override { return ProgramAccessError(path); }
    bool HoldFolder(const std::string& nativeFolder) override { return folderLock_.Hold(nativeFolder); }

    int ExecInPlace(const std::string& path) override {
        // The next program opens its own window; this one goes first.
        CloseWindow();
        int error = ExecProgram(path);
        if (video_.mode != VideoMode::Text80x25) SetVideoModeKeepingFrame();
        return error;
    }

    int RunChild(const std::string& path, int& errorNumber) override {
        // The child has the screen to itself, as on the PC; a window left
        // standing would look frozen while this program waits.
        if (window_) SDL_HideWindow(window_);
        int status = RunProgram(path, errorNumber);
        if (window_) {
            SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
            if (video_.mode != VideoMode::Text80x25) {
                SDL_ShowWindow(window_);
                SDL_RaiseWindow(window_);
            }
            presenter_.Invalidate();
        }
        lastTick_ = Clock::now();
        return status;
    }

    [[noreturn]] void EndProgram(int status) override {
        std::fflush(nullptr);
        CloseWindow();
        std::exit(status);
    }

    void SetTitle(const std::string& title) override {
        title_ = title;
        if (window_) SDL_SetWindowTitle(window_, title_.c_str());
    }

    bool CloseRequested() override {
        bool requested = closeRequested_;
        closeRequested_ = false;
        return requested;
    }

private:
    // Kept open across the preview relay: the restarted editor takes it over.
    FolderLock folderLock_{true};
    void OpenWindow() {
        if (window_) return;
        static const Presentation presentation = ChoosePresentation();
        // Without this SDL itself loads GL to choose how to fill the
        // window's pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a window");
        SDL_Rect usable{0, 0, 1024, 768};
        SDL_GetDisplayUsableBounds(0, &usable);
        // Sized for the 640x480 screen whatever mode opens it, so that the
        // splash and the editor's screen share one whole factor.
        Extent size = InitialWindowExtent({640, 480}, {usable.w, usable.h});
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!window_) Fail("cannot open a window");
        if (presentation == Presentation::Surface) {
            SDL_Surface* surface = SDL_GetWindowSurface(window_);
            // A screen of other than 32-bit pixels is left to SDL's own drawing.
            if (!surface || surface->format->BytesPerPixel != 4) {
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
                if (!renderer_) Fail("cannot draw into the window");
            }
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) Fail("cannot draw into the window");
        }
        if (renderer_) textureFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
        // After the renderer: a GL renderer makes the window anew, which
        // forgets what the window manager was told before.
        SDL_SetWindowMinimumSize(window_, 320, 240);
        SetWindowIcon();
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        lastTick_ = Clock::now();
    }

    void CloseWindow() {
        if (!window_) return;
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (textureFormat_) SDL_FreeFormat(textureFormat_);
        SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        textureFormat_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    // After a failed exec the program goes on: bring its screen back.
    void SetVideoModeKeepingFrame() {
        std::vector<uint8_t> frame = video_.frame;
        auto palette = video_.palette;
        PointerState pointer = video_.pointer;
        SetVideoMode(video_.mode);
        video_.frame = frame;
        video_.palette = palette;
        video_.pointer = pointer;
        PresentIfChanged();
    }

    // The task bar and the window switcher show the application's icon;
    // a window without one is still a window.
    void SetWindowIcon() {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(kWindowIcon), kWindowIconSize,
                                                               kWindowIconSize, 32, kWindowIconSize * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (!icon) return;
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    [[noreturn]] void Fail(const char* what) {
        std::fprintf(stderr, "%s: %s: %s\n", title_.c_str(), what, SDL_GetError());
        std::exit(1);
    }

    Box PictureBox(Extent& output) const {
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
        else SDL_GetWindowSizeInPixels(window_, &output.width, &output.height);
        return PictureInTarget(video_, output);
    }

    // The renderer's copy of the frame, scaled by the graphics card.
    void MakeTexture() {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, video_.width,
                                     video_.height);
        if (!texture_) Fail("cannot draw into the window");
        framePixels_.assign(size_t(video_.width) * size_t(video_.height), 0);
    }

    // The driver's pointer follows the host's, in frame pixels, within the
    // range the program set.
    void FollowHostPointer() {
        if (!window_ || !feed_.HasPosition() || video_.mode == VideoMode::Text80x25) return;
        Extent output;
        Box picture = PictureBox(output);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        int outX = windowWidth > 0 ? int(int64_t(feed_.X()) * output.width / windowWidth) : 0;
        int outY = windowHeight > 0 ? int(int64_t(feed_.Y()) * output.height / windowHeight) : 0;
        OutputToFrame(picture, video_.width, video_.height, outX, outY, video_.pointer.x, video_.pointer.y);
        video_.pointer.Clamp();
    }

    void PresentIfChanged() {
        if (!window_ || video_.mode == VideoMode::Text80x25) return;
        if (renderer_) PresentWithRenderer();
        else PresentOnSurface();
    }

    // Only the changed rows are drawn into the window's pixels and sent.
    void PresentOnSurface() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
        const std::vector<Box>& drawn = presenter_.Present(video_, ColoursIn(surface->format, video_.palette), target,
                                                           PictureInTarget(video_, {surface->w, surface->h}));
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (drawn.empty()) return;
        rects_.clear();
        for (const Box& b : drawn) rects_.push_back(SDL_Rect{b.x, b.y, b.width, b.height});
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    }

    // The frame at its own size goes to the texture; the card scales it.
    void PresentWithRenderer() {
        if (!texture_) return;
        PixelTarget frame{framePixels_.data(), video_.width, video_.height, video_.width};
        const std::vector<Box>& drawn = presenter_.Present(video_, ColoursIn(textureFormat_, video_.palette), frame,
                                                           {0, 0, video_.width, video_.height});
        if (drawn.empty()) return;
        for (const Box& b : drawn) {
            SDL_Rect rect{b.x, b.y, b.width, b.height};
            SDL_UpdateTexture(texture_, &rect, &framePixels_[size_t(b.y) * size_t(video_.width) + size_t(b.x)],
                              video_.width * 4);
        }
        Extent output;
        Box picture = PictureBox(output);
        SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
        SDL_RenderPresent(renderer_);
    }

    void WriteScreenshot() {
        if (video_.mode == VideoMode::Text80x25) return;
        char name[24];  // room for any int: the compiler cannot see n stop at 9999
        for (int n = 1; n <= 9999; ++n) {
            std::snprintf(name, sizeof name, "SHOT%04d.PNG", n);
            if (access(name, F_OK) == 0) continue;
            // Written under another name first, so that the file never shows
            // half-written to whoever opens it.
            std::string part = std::string(name) + ".part";
            if (!WritePng(part, video_.width, video_.height, video_.Compose(false)) ||
                std::rename(part.c_str(), name) != 0) {
                std::remove(part.c_str());
                std::fprintf(stderr, "%s: could not write the screenshot %s\n", title_.c_str(), name);
            }
            return;
        }
    }

    void ToggleFullScreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        presenter_.Invalidate();
    }

    // The machine's own keys; true when the key was one of them.
    bool MachineKey(const SDL_Keysym& key) {
        bool alt = key.mod & KMOD_ALT, ctrl = key.mod & KMOD_CTRL;
        if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
            ToggleFullScreen();
            return true;
        }
        if (ctrl && key.sym == SDLK_F5) {
            WriteScreenshot();
            return true;
        }
        return false;
    }

    int HostButtonBit(uint8_t button) const {
        switch (button) {
            case SDL_BUTTON_LEFT: return kLeftButton;
            case SDL_BUTTON_RIGHT: return kRightButton;
            case SDL_BUTTON_MIDDLE: return kMiddleButton;
            default: return 0;
        }
    }

    void PumpEvents() {
        if (!window_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: closeRequested_ = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                    else presenter_.Invalidate();
                    break;
                case SDL_MOUSEMOTION: feed_.Moved(e.motion.x, e.motion.y); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    int bit = HostButtonBit(e.button.button);
                    if (!bit) break;
                    hostButtons_ = e.type == SDL_MOUSEBUTTONDOWN ? (hostButtons_ | bit) : (hostButtons_ & ~bit);
                    feed_.Moved(e.button.x, e.button.y);
                    feed_.ButtonsChanged(hostButtons_);
                    break;
                }
                case SDL_KEYDOWN:
                    if (!MachineKey(e.key.keysym)) PushKeys(DosKeyCodes(e.key.keysym));
                    break;
                case SDL_TEXTINPUT: PushKeys(Utf8ToCp437(e.text.text)); break;
                default: break;
            }
        }
    }

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_PixelFormat* textureFormat_ = nullptr;
    std::vector<uint32_t> framePixels_;
    FramePresenter presenter_;
    std::vector<SDL_Rect> rects_;
    int hostButtons_ = 0;
    bool closeRequested_ = false;
    Clock::time_point lastTick_ = Clock::now();
};

}  // namespace

std::unique_ptr<Machine> MakeSdlMachine(const std::string& title) { return std::make_unique<SdlMachine>(title); }

}  // namespace platform
