/*
 * Counts the whole periods since the last tick, but at least one: 35 ms at a 10 ms period gives
 * last + 30 ms.
 */
#include "platform/tick_schedule.h"

#include <algorithm>

namespace platform {

TickClock::time_point NextTick(TickClock::time_point now, TickClock::time_point last, TickClock::duration period) {
    if (period <= TickClock::duration::zero()) return now;
    auto elapsed = std::max(now - last, TickClock::duration::zero());
    return last + std::max<TickClock::rep>(1, elapsed / period) * period;
}

}  // namespace platform
