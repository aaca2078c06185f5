/*
 * Plays scripted input against an in-memory machine and records what the program under test does.
 * InputScript stamps events with a tick count; Play copies them, and ApplyDueEvents turns those
 * that have come due into pointer, button, key, shift and close state, which the reading methods
 * then hand out. Time passes in Tick alone, which moves the counter and the clock, applies events
 * and throws ScriptExhausted once the script has run dry for too long. Starting a program or
 * ending this one is simulated by recorded paths and a thrown ProgramEnded.
 */
#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/host_process.h"
#include "platform/png_file.h"

namespace platform {

namespace {
// Polls of input without a Tick() that mean a waiting loop forgot its tick.
constexpr int64_t kPollsWithoutTick = 100000;
}  // namespace

InputScript& InputScript::Move(int x, int y) {
    events_.push_back({InputEvent::Move, cursor_, x, y});
    return *this;
}
InputScript& InputScript::Press(int buttons) { return Buttons(buttons); }
InputScript& InputScript::Release() { return Buttons(0); }
InputScript& InputScript::Buttons(int buttons) {
    // Carries the whole button state, not a change: Press(2) after Press(1) leaves only bit 2 set.
    events_.push_back({InputEvent::Buttons, cursor_, buttons, 0});
    return *this;
}
InputScript& InputScript::Key(int character) {
    events_.push_back({InputEvent::Key, cursor_, character & 0xFF, 0});
    return *this;
}
InputScript& InputScript::Keys(std::string_view text) {
    for (char c : text) Key(static_cast<unsigned char>(c));
    return *this;
}
InputScript& InputScript::ExtendedKey(int scanCode) {
    // Both bytes land on the same tick, so a reader that gets the 0 finds the scan code already
    // queued behind it.
    Key(0);
    return Key(scanCode);
}
InputScript& InputScript::ShiftDown(int bits) {
    events_.push_back({InputEvent::Shift, cursor_, bits, 0});
    return *this;
}
InputScript& InputScript::ShiftUp() { return ShiftDown(0); }
InputScript& InputScript::CloseWindow() {
    events_.push_back({InputEvent::Close, cursor_, 0, 0});
    return *this;
}
InputScript& InputScript::Wait(int ticks) {
    // A negative wait counts as 0, which keeps the events in tick order; ApplyDueEvents stops at
    // the first one not yet due and relies on that.
    cursor_ += std::max(0, ticks);
    return *this;
}
InputScript& InputScript::Click(int x, int y, int buttons) {
    return Move(x, y).Press(buttons).Wait().Release().Wait();
}
InputScript& InputScript::Drag(int x1, int y1, int x2, int y2, int steps, int buttons) {
    Move(x1, y1).Press(buttons).Wait();
    steps = std::max(1, steps);
    // Multiplying before dividing makes the last step land exactly on the end point: 0 to 10 in 4
    // steps gives 2, 5, 7, 10.
    for (int i = 1; i <= steps; ++i) Move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps).Wait();
    return Release().Wait();
}

void HeadlessMachine::Play(const InputScript& script) {
    script_ = script.Events();
    scripted_ = true;
    next_ = 0;
    // Event ticks count from here: with Play at tick 100, an event at tick 3 applies in the Tick
    // that reaches 103.
    scriptStart_ = ticks_;
    pollsSinceTick_ = 0;
    ApplyDueEvents();
}

bool HeadlessMachine::ScriptDone() const { return next_ >= script_.size(); }

void HeadlessMachine::ApplyDueEvents() {
    while (next_ < script_.size() && scriptStart_ + script_[next_].tick <= ticks_) {
        const InputEvent& e = script_[next_++];
        switch (e.kind) {
            case InputEvent::Move:
                video_.pointer.x = e.a;
                video_.pointer.y = e.b;
                video_.pointer.Clamp();
                break;
            case InputEvent::Buttons: buttons_ = e.a; break;
            case InputEvent::Key: keys_.push_back(e.a); break;
            case InputEvent::Shift: shift_ = e.a; break;
            case InputEvent::Close: closeRequested_ = true; break;
        }
    }
}

void HeadlessMachine::CountPoll() {
    if (++pollsSinceTick_ > kPollsWithoutTick)
        throw ScriptExhausted("input polled " + std::to_string(kPollsWithoutTick) +
                              " times without a Tick(): a waiting loop forgot its tick");
}

bool HeadlessMachine::WriteScreenshot(const std::string& path) const {
    return WritePng(path, video_.width, video_.height, video_.Compose(true));
}

void HeadlessMachine::PrintLine(std::string_view line) { text_.emplace_back(line); }
void HeadlessMachine::ShowFatalReport(std::string_view text) { fatal_.emplace_back(text); }

void HeadlessMachine::ReadPointer(int& buttons, int& x, int& y) {
    CountPoll();
    buttons = buttons_;
    x = video_.pointer.x;
    y = video_.pointer.y;
}

int HeadlessMachine::ReadKey() {
    CountPoll();
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

bool HeadlessMachine::KeyWaiting() {
    CountPoll();
    return !keys_.empty();
}

int HeadlessMachine::ShiftState() { return shift_; }

double HeadlessMachine::SecondsSinceMidnight() { return clock_; }

void HeadlessMachine::Tick() {
    ++ticks_;
    ++presents_;
    pollsSinceTick_ = 0;
    clock_ += 1.0 / kTicksPerSecond;
    // Wraps at midnight, so a later reading can be smaller than an earlier one.
    if (clock_ >= 86400.0) clock_ -= 86400.0;
    ApplyDueEvents();
    // Keys still queued hold the hang check off, since the program has input left to read.
    if (ScriptDone() && keys_.empty()) {
        // Measured from the last event, so a trailing Wait adds nothing. With the last event at
        // tick 10 and a grace of 5, tick 15 passes and tick 16 throws.
        int64_t last = script_.empty() ? 0 : script_.back().tick;
        // Without a script, allow ten virtual minutes before calling it a hang.
        int64_t grace = scripted_ ? graceTicks_ : 42000;
        if (ticks_ - scriptStart_ > last + grace)
            throw ScriptExhausted("the input script is used up and the program is still waiting (tick " +
                                  std::to_string(ticks_) + ")");
    }
}

void HeadlessMachine::Present() { ++presents_; }

// The programs are looked for as on the host, so tests can take them away.
int HeadlessMachine::CheckProgram(const std::string& path) { return ProgramAccessError(path); }

int HeadlessMachine::ExecInPlace(const std::string& path) {
    execs_.push_back(path);
    // A simulated failure returns before anything is given up: the folder lock and the file for
    // leaving stay.
    if (execError_ != 0) return execError_;
    // The program that takes this one's place (another machine in a test)
    // takes over the folder.
    folderLock_.Release();
    onLeaving_ = {};
    throw ProgramEnded{0};
}

int HeadlessMachine::RunChild(const std::string& path, int& errorNumber) {
    children_.push_back(path);
    errorNumber = 0;
    return childStatus_;
}

void HeadlessMachine::EndProgram(int status) {
    // The machine object can outlive the program it ran, so the lock is dropped before the throw
    // instead of waiting for the destructor.
    folderLock_.Release();
    onLeaving_ = {};
    throw ProgramEnded{status};
}

bool HeadlessMachine::CloseRequested() {
    bool r = closeRequested_;
    closeRequested_ = false;
    return r;
}

bool HeadlessMachine::FileWritten(const std::string&, std::string& error) {
    // A non-empty refusal makes the ReplaceFile that takes a machine fail with this text.
    if (keepRefusal_.empty()) return true;
    error = keepRefusal_;
    return false;
}

bool HeadlessMachine::KeepsFolder(const std::string& nativeFolder) {
    if (keptRoot_.empty()) return true;
    std::string folder = nativeFolder;
    // The closing slash on both sides makes whole folder names compare: root "/home" keeps "/home"
    // itself but not "/homework".
    if (!folder.ends_with('/')) folder += '/';
    return folder.starts_with(keptRoot_.ends_with('/') ? keptRoot_ : keptRoot_ + '/');
}

OutsideRequest HeadlessMachine::TakeOutsideRequest() {
    if (outside_.empty()) return {};
    OutsideRequest r = outside_.front();
    outside_.pop_front();
    return r;
}

void HeadlessMachine::OfferDownload(const std::string& name, std::string_view bytes) {
    downloads_.push_back({name, std::string(bytes)});
}

}  // namespace platform
