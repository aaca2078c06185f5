// The headless machine: frame buffer in memory, a virtual clock and a
// script of input events, so whole interactions run deterministically.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/video_machine.h"

namespace platform {

// A waiting loop used up its script, or polled input endlessly without a
// Tick(): the program would hang on a real machine.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct InputEvent {
    enum Kind { Move, Buttons, Key, Shift, Close } kind = Move;
    int64_t tick = 0;
    int a = 0, b = 0;
};

// Builds a script: every event is placed at the current tick; Wait moves on.
class InputScript {
public:
    InputScript& Move(int x, int y);
    InputScript& Press(int buttons = kLeftButton);
    InputScript& Release();
    InputScript& Buttons(int buttons);
    InputScript& Key(int character);  // one DOS character byte
    InputScript& Keys(std::string_view text);
    InputScript& ExtendedKey(int scanCode);  // 0 then the scan code
    InputScript& ShiftDown(int bits = kLeftShift);
    InputScript& ShiftUp();
    InputScript& CloseWindow();
    InputScript& Wait(int ticks = 1);
    // Move, press, wait a tick, release, wait a tick.
    InputScript& Click(int x, int y, int buttons = kLeftButton);
    // Press at one point, move in steps to another, release.
    InputScript& Drag(int x1, int y1, int x2, int y2, int steps = 4, int buttons = kLeftButton);

    const std::vector<InputEvent>& Events() const { return events_; }
    int64_t Length() const { return cursor_; }

private:
    std::vector<InputEvent> events_;
    int64_t cursor_ = 0;
};

class HeadlessMachine : public VideoMachine {
public:

    // Replaces the script: its tick-0 events apply at once, tick n after the
    // n-th Tick() from now.
    void Play(const InputScript& script);
    // Idle ticks allowed after the last event before a waiting loop counts
    // as hung.
    void SetGraceTicks(int64_t ticks) { graceTicks_ = ticks; }
    // The memory the programs are told is free (64 MiB unless set).
    void SetFreeMemory(uint64_t bytes) { freeMemory_ = bytes; }
    // Exec and child runs are recorded, not performed: a child returns 0,
    // an exec fails with execError_ unless it is 0. Files handed out are
    // kept.
    struct Download {
        std::string name, bytes;
    };
    const std::vector<Download>& Downloads() const { return downloads_; }
    // The file handed over to be written on leaving, and the models asked
    // for from outside that were not opened.
    const Download& OnLeaving() const { return onLeaving_; }
    const std::vector<std::string>& NotOpened() const { return notOpened_; }
    bool UnsavedChanges() const { return unsaved_; }

    const std::vector<std::string>& TextLines() const { return text_; }
    const std::vector<std::string>& FatalReports() const { return fatal_; }
    const std::string& Title() const { return title_; }
    const std::vector<std::string>& Execs() const { return execs_; }
    const std::vector<std::string>& Children() const { return children_; }
    int64_t Ticks() const { return ticks_; }
    int64_t Presents() const { return presents_; }
    bool ScriptDone() const;

    // The screen as a person sees it: palette applied, pointer composed.
    bool WriteScreenshot(const std::string& path) const;

    // Machine
    void PrintLine(std::string_view line) override;
    void ShowFatalReport(std::string_view text) override;
    void ReadPointer(int& buttons, int& x, int& y) override;
    int ReadKey() override;
    bool KeyWaiting() override;
    int ShiftState() override;
    double SecondsSinceMidnight() override;
    void Tick() override;
    void Present() override;
    uint64_t FreeMemory() override { return freeMemory_; }
    int CheckProgram(const std::string& path) override;
    // A real lock, so that two editors in one test meet as two processes
    // do; nothing is exec'd here, so none is inherited. The program's end
    // lets it go.
    bool HoldFolder(const std::string& nativeFolder) override { return folderLock_.Hold(nativeFolder); }
    void SetTitle(const std::string& title) override { title_ = title; }
    int ExecInPlace(const std::string& path) override;
    int RunChild(const std::string& path, int& errorNumber) override;
    [[noreturn]] void EndProgram(int status) override;
    bool CloseRequested() override;
    bool FileWritten(const std::string& nativePath, std::string& error) override;
    bool KeepsFolder(const std::string& nativeFolder) override;
    void WriteOnLeaving(const std::string& nativePath, std::string_view bytes) override {
        onLeaving_ = {nativePath, std::string(bytes)};
    }
    void TellUnsavedChanges(bool unsaved) override { unsaved_ = unsaved; }
    OutsideRequest TakeOutsideRequest() override;
    void ModelNotOpened(const std::string& nativePath) override { notOpened_.push_back(nativePath); }
    void OfferDownload(const std::string& name, std::string_view bytes) override;

private:
    void ApplyDueEvents();
    void CountPoll();

protected:
    // The tests' machine (tests/test_machine.h) sets some of these directly.
    std::vector<InputEvent> script_;
    bool scripted_ = false;
    size_t next_ = 0;
    int64_t ticks_ = 0;
    int64_t scriptStart_ = 0;
    int64_t graceTicks_ = 5;
    int64_t presents_ = 0;
    int64_t pollsSinceTick_ = 0;
    double clock_ = 36000.0;  // ten in the morning
    int buttons_ = 0;
    int shift_ = 0;
    bool closeRequested_ = false;
    std::deque<int> keys_;
    uint64_t freeMemory_ = 64ull << 20;
    int childStatus_ = 0;
    int execError_ = 0;
    std::vector<std::string> text_, fatal_, execs_, children_;
    bool unsaved_ = false;
    std::string title_;
    FolderLock folderLock_{false};
    std::deque<OutsideRequest> outside_;
    std::vector<Download> downloads_;
    std::string keepRefusal_, keptRoot_;
    Download onLeaving_;
    std::vector<std::string> notOpened_;
};

}  // namespace platform
