#include "platform/sdl/sdl_machine.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <thread>

#include "platform/cp437.h"
#include "platform/host_memory.h"
#include "platform/host_process.h"
#include "platform/png_file.h"
#include "platform/sdl/pointer_feed.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/window_geometry.h"
#include "platform/tick_schedule.h"
#include "platform/video_machine.h"

namespace platform {

namespace {

using Clock = TickClock;
constexpr auto kTickPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kTicksPerSecond));
// The PC keyboard buffer held 15 keys; extended keys take two bytes each.
constexpr size_t kKeyBufferBytes = 32;

// What was last shown, to present only when something changed.
struct ShownScreen {
    std::vector<uint8_t> frame;
    std::array<Rgb6, 256> palette{};
    PointerState pointer;
    bool valid = false;
};

bool SamePointer(const PointerState& a, const PointerState& b) {
    bool visible = a.showCount >= 0;
    if (visible != (b.showCount >= 0)) return false;
    if (!visible) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

bool SamePalette(const std::array<Rgb6, 256>& a, const std::array<Rgb6, 256>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

class SdlMachine final : public VideoMachine {
public:
    explicit SdlMachine(std::string title) : title_(std::move(title)) {}
    ~SdlMachine() override { CloseWindow(); }

    void SetVideoMode(VideoMode mode) override {
        VideoMachine::SetVideoMode(mode);
        shown_.valid = false;
        if (mode == VideoMode::Text80x25) {
            if (window_) SDL_HideWindow(window_);
            return;
        }
        OpenWindow();
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, video_.width,
                                     video_.height);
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
        // SDL shows the box from a forked child; with the renderer's threads
        // still running, the child can hang on a lock one of them held. On
        // the text screen the hidden window has nothing left to show.
        if (video_.mode == VideoMode::Text80x25) CloseWindow();
        std::string message = Cp437ToUtf8(text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title_.c_str(), message.c_str(), nullptr);
    }

    void ReadPointer(int& buttons, int& x, int& y) override {
        buttons = feed_.Buttons();
        x = video_.pointer.x;
        y = video_.pointer.y;
    }

    void SetPointerRange(int xmin, int ymin, int xmax, int ymax) override {
        VideoMachine::SetPointerRange(xmin, ymin, xmax, ymax);
        FollowHostPointer();
    }

    int ReadKey() override {
        if (keys_.empty()) return -1;
        int k = keys_.front();
        keys_.pop_front();
        return k;
    }

    bool KeyWaiting() override { return !keys_.empty(); }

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
            shown_.valid = false;
        }
        lastTick_ = Clock::now();
        return status;
    }

    [[noreturn]] void EndProgram(int status) override {
        std::fflush(nullptr);
        CloseWindow();
        std::exit(status);
    }

    bool CloseRequested() override {
        bool requested = closeRequested_;
        closeRequested_ = false;
        return requested;
    }

private:
    void OpenWindow() {
        if (window_) return;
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
        SDL_SetWindowMinimumSize(window_, 320, 240);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) Fail("cannot draw into the window");
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        lastTick_ = Clock::now();
    }

    void CloseWindow() {
        if (!window_) return;
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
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

    [[noreturn]] void Fail(const char* what) {
        std::fprintf(stderr, "%s: %s: %s\n", title_.c_str(), what, SDL_GetError());
        std::exit(1);
    }

    Box PictureBox(Extent& output) const {
        SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
        return LetterboxBox(DisplayExtent(video_.width, video_.height), output);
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
        if (!window_ || !texture_ || video_.mode == VideoMode::Text80x25) return;
        if (shown_.valid && shown_.frame == video_.frame && SamePalette(shown_.palette, video_.palette) &&
            SamePointer(shown_.pointer, video_.pointer))
            return;
        std::vector<uint8_t> rgb = video_.Compose(true);
        SDL_UpdateTexture(texture_, nullptr, rgb.data(), video_.width * 3);
        Extent output;
        Box picture = PictureBox(output);
        SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
        SDL_RenderPresent(renderer_);
        shown_.frame = video_.frame;
        shown_.palette = video_.palette;
        shown_.pointer = video_.pointer;
        shown_.valid = true;
    }

    void PushKeys(const std::string& bytes) {
        if (keys_.size() + bytes.size() > kKeyBufferBytes) return;  // full: the PC beeped and dropped it
        for (char c : bytes) keys_.push_back(static_cast<unsigned char>(c));
    }

    void WriteScreenshot() {
        if (video_.mode == VideoMode::Text80x25) return;
        char name[16];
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
        shown_.valid = false;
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
                    else shown_.valid = false;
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
    ShownScreen shown_;
    PointerFeed feed_;
    int hostButtons_ = 0;
    std::deque<int> keys_;
    bool closeRequested_ = false;
    Clock::time_point lastTick_ = Clock::now();
};

}  // namespace

std::unique_ptr<Machine> MakeSdlMachine(const std::string& title) { return std::make_unique<SdlMachine>(title); }

}  // namespace platform
