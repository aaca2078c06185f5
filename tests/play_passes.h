// Drives a loop body through a scripted interaction on the headless machine.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/headless/headless_machine.h"

namespace zept_test {

// Plays the script and runs `pass` once per tick until the script is used
// up and `extra` ticks more.
inline void PlayPasses(platform::HeadlessMachine& machine, const platform::InputScript& script, int extra,
                       const std::function<void()>& pass) {
    machine.SetGraceTicks(script.Length() + extra + 50);
    machine.Play(script);
    int64_t end = machine.Ticks() + script.Length() + extra;
    while (machine.Ticks() <= end) {
        pass();
        machine.Tick();
    }
}

}  // namespace zept_test
