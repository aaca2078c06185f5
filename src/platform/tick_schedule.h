// The 70 Hz rhythm of the waiting loops. Ticks fall on a fixed grid, so a
// pass that runs late neither shifts the ticks after it nor costs one,
// unless a whole tick went by while it ran.
#pragma once

#include <chrono>

namespace platform {

using TickClock = std::chrono::steady_clock;

// The tick to wait for after a pass that ended at now, when the last wait
// was for the tick last: the next one on the grid, or, when the pass ran
// past it, the latest one already due (waiting for it returns at once) so
// that only whole missed ticks are dropped.
TickClock::time_point NextTick(TickClock::time_point now, TickClock::time_point last, TickClock::duration period);

}  // namespace platform
