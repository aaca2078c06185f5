#include "platform/web/web_machine.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/cp437.h"
#include "platform/present.h"
#include "platform/tick_schedule.h"
#include "platform/video_machine.h"
#include "platform/web/web_keyboard.h"
#include "platform/window_geometry.h"

namespace platform {

namespace {

// The page's side of the machine: page.js keeps the canvas, the text
// screen, the controls and the file store.

// The canvas gets the frame's RGBA pixels; only the box x, y, w, h changed.
EM_JS(void, PageShowFrame, (const uint32_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.zeptPage.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h);
});
EM_JS(void, PageSaveScreenshot, (const uint8_t* rgba, int width, int height),
      { Module.zeptPage.saveScreenshot(HEAPU8.slice(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, PageScreenArea, (int* size), {
    const area = Module.zeptPage.screenArea();
    HEAP32[size >> 2] = area[0];
    HEAP32[(size >> 2) + 1] = area[1];
});
EM_JS(void, PageCanvasBox, (double* box), {
    const r = Module.zeptPage.canvasBox();
    HEAPF64.set([ r.left, r.top, r.width, r.height ], box >> 3);
});
EM_JS(void, PageSizeCanvas, (int width, int height), { Module.zeptPage.sizeCanvas(width, height); });
EM_JS(void, PageShowTextScreen, (bool text), { Module.zeptPage.showTextScreen(text); });
EM_JS(void, PagePrintLine, (const char* utf8), { Module.zeptPage.printLine(UTF8ToString(utf8)); });
EM_JS(void, PageReportFatal, (const char* utf8), { Module.zeptPage.reportFatal(UTF8ToString(utf8)); });
EM_JS(void, PageProgramEnded, (int status), { Module.zeptPage.programEnded(status); });
EM_JS(bool, PageRestartRequested, (), { return Module.zeptPage.takeRestart(); });
EM_JS(bool, PageControlFocused, (), { return Module.zeptPage.controlFocused(); });
EM_JS(void, PageToggleFullScreen, (), { Module.zeptPage.toggleFullScreen(); });
EM_JS(void, PageKeepFiles, (), { Module.zeptPage.keepFiles(); });
// Waits until the page's store holds the file: true, or false with the
// reason in buffer.
EM_ASYNC_JS(bool, PageKeepFile, (const char* path, char* reason, int size), {
    const problem = await Module.zeptPage.keepFile(UTF8ToString(path));
    if (!problem) return true;
    stringToUTF8(problem, reason, size);
    return false;
});
EM_JS(bool, PageKeepsFolder, (const char* path), { return Module.zeptPage.keepsFolder(UTF8ToString(path)); });
// path null: nothing to write on leaving.
EM_JS(void, PageWriteOnLeaving, (const char* path, const char* bytes, int size), {
    Module.zeptPage.writeOnLeaving(path ? UTF8ToString(path) : null, HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, PageUnsavedChanges, (bool unsaved), { Module.zeptPage.unsaved = !!unsaved; });
EM_JS(void, PageModelNotOpened, (const char* path), { Module.zeptPage.modelNotOpened(UTF8ToString(path)); });
// The next request of the page's controls as "download FORMAT" or
// "open PATH" into buffer; false when none waits.
EM_JS(bool, PageTakeRequest, (char* buffer, int size), {
    const request = Module.zeptPage.takeRequest();
    if (!request) return false;
    stringToUTF8(request, buffer, size);
    return true;
});
EM_JS(void, PageOfferDownload, (const char* name, const char* bytes, int size),
      { Module.zeptPage.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
// The page's import worker parses the file; the program waits for it, tick
// by tick, with the page's events going on.
EM_JS(void, PageStartImport, (const char* path, int seconds),
      { Module.zeptPage.startImport(UTF8ToString(path), seconds); });
// -1 while the worker runs; then the size of its answer, or of the reason
// there is none when failed is set.
EM_JS(int, PageImportState, (bool* failed), {
    const ended = Module.zeptPage.importEnded();
    if (!ended) return -1;
    HEAP8[failed] = ended.problem ? 1 : 0;
    return ended.problem ? lengthBytesUTF8(ended.problem) : ended.bytes.length;
});
// The answer or the reason into buffer (size + 1 bytes), once.
EM_JS(void, PageTakeImport, (char* buffer, int size), {
    const ended = Module.zeptPage.takeImport();
    if (ended.problem) stringToUTF8(ended.problem, buffer, size + 1);
    else HEAPU8.set(ended.bytes, buffer);
});

// How often the program looks whether the import worker has answered.
constexpr unsigned kImportPollMilliseconds = 20;

constexpr auto kTickPeriod =
    std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(1.0 / kTicksPerSecond));

// The canvas's pixels are bytes R, G, B, A: little-endian words A B G R.
TargetColours CanvasColours(const std::array<Rgb6, 256>& palette) {
    TargetColours colours;
    for (size_t i = 0; i < palette.size(); ++i)
        colours.entry[i] = 0xFF000000u | uint32_t(Expand6(palette[i].b)) << 16 | uint32_t(Expand6(palette[i].g)) << 8 |
                           Expand6(palette[i].r);
    colours.black = 0xFF000000u;
    return colours;
}

std::vector<uint8_t> Rgba(const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> rgba(rgb.size() / 3 * 4);
    for (size_t i = 0, j = 0; i < rgb.size(); i += 3, j += 4) {
        rgba[j] = rgb[i];
        rgba[j + 1] = rgb[i + 1];
        rgba[j + 2] = rgb[i + 2];
        rgba[j + 3] = 255;
    }
    return rgba;
}

class WebMachine final : public HostInputMachine {
public:
    WebMachine(std::span<const Program> programs, std::string programFolder)
        : programs_(programs), programFolder_(std::move(programFolder)) {
        emscripten_set_mousedown_callback("#canvas", this, true, &WebMachine::OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebMachine::OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebMachine::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebMachine::OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebMachine::OnKey);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebMachine::OnBlur);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebMachine::OnResize);
    }

    [[noreturn]] void Run() {
        for (;;) {
            int status = RunInPlaceChain(*this, programs_.front(), [this] { FreshProgram(); });
            ForgetLeaving();
            PageShowTextScreen(true);
            PageProgramEnded(status);
            while (!PageRestartRequested()) emscripten_sleep(100);
        }
    }

    void SetVideoMode(VideoMode mode) override {
        VideoMachine::SetVideoMode(mode);
        pixels_.assign(size_t(video_.width) * size_t(video_.height), 0);
        presenter_.Invalidate();
        laidOut_ = false;
        PageShowTextScreen(mode == VideoMode::Text80x25);
        PresentIfChanged();
    }

    void PrintLine(std::string_view line) override { PagePrintLine(Cp437ToUtf8(line).c_str()); }

    void ShowFatalReport(std::string_view text) override { PageReportFatal(Cp437ToUtf8(text).c_str()); }

    void SetPointerRange(int xmin, int ymin, int xmax, int ymax) override {
        VideoMachine::SetPointerRange(xmin, ymin, xmax, ymax);
        FollowPagePointer();
    }

    int ShiftState() override { return shift_; }

    double SecondsSinceMidnight() override {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    }

    void Tick() override {
        feed_.Settle();
        FollowPagePointer();
        PresentIfChanged();
        TickClock::time_point now = TickClock::now();
        lastTick_ = NextTick(now, lastTick_, kTickPeriod);
        // Even a pass without time to spare gives the page its turn: its
        // events arrive only while the program waits.
        emscripten_sleep(unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(lastTick_ - now).count()));
    }

    void Present() override {
        FollowPagePointer();
        PresentIfChanged();
        // The page shows the canvas only once the program lets it.
        emscripten_sleep(0);
    }

    // What the page's memory may still grow to, and what the allocator
    // holds free below its top.
    uint64_t FreeMemory() override {
        uint64_t top = uintptr_t(sbrk(0));
        uint64_t limit = emscripten_get_heap_max();
        return (limit > top ? limit - top : 0) + uint64_t(mallinfo().fordblks);
    }

    int CheckProgram(const std::string& path) override {
        return ProgramAt(programs_, programFolder_, path) ? 0 : ENOENT;
    }

    int ExecInPlace(const std::string& path) override {
        const Program* program = ProgramAt(programs_, programFolder_, path);
        if (!program) return ENOENT;
        throw StartInPlace{program};
    }

    int RunChild(const std::string& path, int& errorNumber) override {
        errorNumber = 0;
        const Program* program = ProgramAt(programs_, programFolder_, path);
        if (!program) {
            errorNumber = ENOENT;
            return -1;
        }
        // The child has a machine of its own, as a process does; this
        // program finds its screen as it left it.
        VideoState parent = video_;
        int status = RunInPlaceChain(*this, *program, [this] { FreshProgram(); });
        ForgetLeaving();
        video_ = parent;
        keys_.clear();
        pixels_.assign(size_t(video_.width) * size_t(video_.height), 0);
        presenter_.Invalidate();
        laidOut_ = false;
        PageShowTextScreen(video_.mode == VideoMode::Text80x25);
        lastTick_ = TickClock::now();
        return status;
    }

    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

    // A page has no close button of its own: leaving it is the browser's.
    bool CloseRequested() override { return false; }

    bool FileWritten(const std::string& nativePath, std::string& error) override {
        char reason[256];
        if (PageKeepFile(nativePath.c_str(), reason, sizeof reason)) return true;
        error = std::string(reason) + ":\ruse Download the model above";
        return false;
    }

    bool KeepsFolder(const std::string& nativeFolder) override { return PageKeepsFolder(nativeFolder.c_str()); }

    void WriteOnLeaving(const std::string& nativePath, std::string_view bytes) override {
        if (nativePath == leavingPath_ && bytes == leavingBytes_) return;
        leavingPath_ = nativePath;
        leavingBytes_ = bytes;
        PageWriteOnLeaving(nativePath.c_str(), bytes.data(), int(bytes.size()));
    }

    void TellUnsavedChanges(bool unsaved) override {
        if (unsaved == unsaved_) return;
        unsaved_ = unsaved;
        PageUnsavedChanges(unsaved);
    }

    void ModelNotOpened(const std::string& nativePath) override { PageModelNotOpened(nativePath.c_str()); }

    OutsideRequest TakeOutsideRequest() override {
        char request[4096 + 8];
        if (!PageTakeRequest(request, sizeof request)) return {};
        std::string_view text = request;
        if (text.starts_with("download ")) return {OutsideRequest::DownloadModel, {}, std::string(text.substr(9))};
        if (text.starts_with("open ")) return {OutsideRequest::OpenModel, std::string(text.substr(5)), {}};
        if (text.starts_with("import ")) return {OutsideRequest::ImportModel, std::string(text.substr(7)), {}};
        return {};
    }

    void OfferDownload(const std::string& name, std::string_view bytes) override {
        PageOfferDownload(name.c_str(), bytes.data(), int(bytes.size()));
    }

    bool ParseForeignFile(const std::string& nativePath, int seconds, std::string& answer, std::string& reason) override {
        PageStartImport(nativePath.c_str(), seconds);
        bool failed = false;
        int size;
        while ((size = PageImportState(&failed)) < 0) {
            FollowPagePointer();
            PresentIfChanged();
            emscripten_sleep(kImportPollMilliseconds);
        }
        std::string& into = failed ? reason : answer;
        into.assign(size_t(size) + 1, '\0');
        PageTakeImport(into.data(), size);
        into.resize(size_t(size));
        return !failed;
    }

private:
    // A program starts on the machine as a new process finds it.
    void FreshProgram() {
        video_ = VideoState{};
        DefaultPointerShape(video_.pointer.masks);
        keys_.clear();
        presenter_.Invalidate();
        laidOut_ = false;
        PageShowTextScreen(true);
        PageKeepFiles();
        ForgetLeaving();
        lastTick_ = TickClock::now();
    }

    void ForgetLeaving() {
        leavingPath_.clear();
        leavingBytes_.clear();
        PageWriteOnLeaving(nullptr, nullptr, 0);
    }

    Box PictureBox() const {
        double box[4];
        PageCanvasBox(box);
        return {int(box[0]), int(box[1]), int(box[2]), int(box[3])};
    }

    // The driver's pointer follows the page's, in frame pixels, within the
    // range the program set.
    void FollowPagePointer() {
        if (!feed_.HasPosition() || video_.mode == VideoMode::Text80x25) return;
        OutputToFrame(PictureBox(), video_.width, video_.height, feed_.X(), feed_.Y(), video_.pointer.x,
                      video_.pointer.y);
        video_.pointer.Clamp();
    }

    // The canvas holds the frame pixel for pixel and is shown at the
    // largest whole factor that fits the page's screen area, or filling it
    // where a whole factor leaves too much of it empty.
    void LayOut() {
        int area[2];
        PageScreenArea(area);
        Box box = PageBox(DisplayExtent(video_.width, video_.height), {area[0], area[1]});
        PageSizeCanvas(box.width, box.height);
    }

    void PresentIfChanged() {
        if (video_.mode == VideoMode::Text80x25) return;
        if (!laidOut_) LayOut();
        laidOut_ = true;
        PixelTarget frame{pixels_.data(), video_.width, video_.height, video_.width};
        const std::vector<Box>& drawn =
            presenter_.Present(video_, CanvasColours(video_.palette), frame, {0, 0, video_.width, video_.height});
        if (drawn.empty()) return;
        int left = video_.width, top = video_.height, right = 0, bottom = 0;
        for (const Box& b : drawn) {
            left = std::min(left, b.x);
            top = std::min(top, b.y);
            right = std::max(right, b.x + b.width);
            bottom = std::max(bottom, b.y + b.height);
        }
        PageShowFrame(pixels_.data(), video_.width, video_.height, left, top, right - left, bottom - top);
    }

    void WriteScreenshot() {
        if (video_.mode == VideoMode::Text80x25) return;
        std::vector<uint8_t> rgba = Rgba(video_.Compose(false));
        PageSaveScreenshot(rgba.data(), video_.width, video_.height);
    }

    // The machine's own keys; true when the key was one of them.
    bool MachineKey(const EmscriptenKeyboardEvent& e) {
        std::string_view key = e.key;
        if (e.altKey && key == "Enter") {
            PageToggleFullScreen();
            return true;
        }
        if (e.ctrlKey && key == "F5") {
            WriteScreenshot();
            return true;
        }
        return false;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& m = *static_cast<WebMachine*>(self);
        m.feed_.Moved(e->clientX, e->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
        // The page numbers its buttons 0 left, 1 middle, 2 right.
        int bit = e->button == 0 ? kLeftButton : e->button == 1 ? kMiddleButton : e->button == 2 ? kRightButton : 0;
        if (!bit) return false;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) m.buttons_ |= bit;
        else if (m.buttons_ & bit) m.buttons_ &= ~bit;
        else return false;  // pressed outside the screen: not the program's
        m.feed_.ButtonsChanged(m.buttons_);
        return true;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto& m = *static_cast<WebMachine*>(self);
        std::string_view key = e->key;
        if (key == "Shift") {
            int bit = e->location == DOM_KEY_LOCATION_RIGHT ? kRightShift : kLeftShift;
            m.shift_ = type == EMSCRIPTEN_EVENT_KEYDOWN ? (m.shift_ | bit) : (m.shift_ & ~bit);
            return false;
        }
        if (type != EMSCRIPTEN_EVENT_KEYDOWN || PageControlFocused()) return false;
        if (m.MachineKey(*e)) return true;
        // Windows reports AltGr as Ctrl and Alt together.
        std::string codes = DosKeyCodes({key, bool(e->shiftKey), bool(e->ctrlKey), bool(e->altKey),
                                         e->ctrlKey && e->altKey});
        if (codes.empty()) return false;
        m.PushKeys(codes);
        return true;
    }

    // Keys and buttons let go while the page was away are never seen.
    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
        auto& m = *static_cast<WebMachine*>(self);
        m.shift_ = 0;
        if (m.buttons_) {
            m.buttons_ = 0;
            m.feed_.ButtonsChanged(0);
        }
        return false;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebMachine*>(self)->laidOut_ = false;
        return false;
    }

    std::span<const Program> programs_;
    std::string programFolder_;
    std::vector<uint32_t> pixels_;
    FramePresenter presenter_;
    bool laidOut_ = false;
    int buttons_ = 0;
    int shift_ = 0;
    TickClock::time_point lastTick_ = TickClock::now();
    std::string leavingPath_, leavingBytes_;
    bool unsaved_ = false;
};

}  // namespace

void RunWebPage(std::span<const Program> programs, const std::string& programFolder) {
    WebMachine machine(programs, programFolder);
    machine.Run();
}

}  // namespace platform
