#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/tick_schedule.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

TickClock::time_point At(int ms) { return TickClock::time_point(milliseconds(ms)); }

TEST(TickSchedule, TicksStayOnTheGrid) {
    struct Case {
        int now, last, next;
    } cases[] = {
        {3, 0, 10},         // a short pass waits for the next tick
        {10, 0, 10},        // ended on the tick: no wait
        {14, 0, 10},        // ran past the tick: it is taken at once, not lost
        {19, 0, 10},
        {20, 0, 20},        // a whole tick went by: only that one is dropped
        {25, 0, 20},
        {1000003, 0, 1000000},  // a long stop (a child program) drops the ticks it missed
        {0, 0, 10},
        {5, 10, 20},        // a clock reading before the last tick still moves on by one
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextTick(At(c.now), At(c.last), milliseconds(10)), At(c.next)) << c.now << " after " << c.last;
}

// Passes that fit a tick on average keep the full rate, whatever their
// spread, and the ticks never drift off the grid.
TEST(TickSchedule, UnevenPassesLoseNoTick) {
    const int lengths[] = {12, 6, 15, 3, 9, 14, 1};  // 60 ms over 7 passes, some longer than a tick
    TickClock::time_point now = At(0), last = At(0);
    int passes = 0;
    while (now < At(1000)) {
        now += milliseconds(lengths[passes % 7]);
        ++passes;
        last = NextTick(now, last, milliseconds(10));
        EXPECT_EQ(last.time_since_epoch() % milliseconds(10), milliseconds(0));
        now = std::max(now, last);  // the wait
    }
    EXPECT_EQ(passes, 100);
}

TEST(TickSchedule, PassesLongerThanATickRunBackToBack) {
    TickClock::time_point now = At(0), last = At(0);
    int passes = 0;
    while (now < At(1100)) {
        now += milliseconds(11);
        ++passes;
        last = NextTick(now, last, milliseconds(10));
        now = std::max(now, last);
    }
    EXPECT_EQ(passes, 100);  // as fast as they can, with no waiting between them
}

}  // namespace
}  // namespace platform
