// The headless machine with the pokes of routine-level tests: the pointer,
// keys and shift state set directly instead of through a script, and the
// page's storage, outside requests and failing execs as a test needs them.
#pragma once

#include <string>
#include <utility>

#include "platform/headless/headless_machine.h"

namespace zept_test {

struct TestMachine : platform::HeadlessMachine {
    void SetPointer(int x, int y, int buttons) {
        video_.pointer.x = x;
        video_.pointer.y = y;
        video_.pointer.Clamp();
        buttons_ = buttons;
    }
    void PushKey(int character) { keys_.push_back(character & 0xFF); }
    void SetShift(int bits) { shift_ = bits; }
    // An exec fails with this error number unless it is 0.
    void SetExecError(int errorNumber) { execError_ = errorNumber; }
    // Requests from outside the screen wait here.
    void RequestFromOutside(platform::OutsideRequest request) { outside_.push_back(std::move(request)); }
    // As a page whose storage refuses writes: every written file is then
    // reported not kept, with this reason ("" keeps them again).
    void RefuseKeepingFiles(std::string reason) { keepRefusal_ = std::move(reason); }
    // Folders under this one are reported not kept ("" keeps every folder).
    void KeepOnlyUnder(std::string nativeFolder) { keptRoot_ = std::move(nativeFolder); }
};

}  // namespace zept_test
