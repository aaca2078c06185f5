/*
 * Queues button changes, and moves arriving behind them, so that one Settle changes a button at
 * most once.
 */
#include "platform/pointer_feed.h"

namespace platform {

void PointerFeed::Moved(int x, int y) {
    if (waiting_.empty()) {
        x_ = x;
        y_ = y;
        hasPosition_ = true;
    } else {
        waiting_.push_back({true, x, y, 0});
    }
}

void PointerFeed::ButtonsChanged(int buttons) { waiting_.push_back({false, 0, 0, buttons}); }

void PointerFeed::Settle() {
    int changed = 0;
    while (!waiting_.empty()) {
        const Event& e = waiting_.front();
        if (e.motion) {
            x_ = e.x;
            y_ = e.y;
            hasPosition_ = true;
        } else {
            int diff = e.buttons ^ buttons_;
            // A quick click queues 1, then 0: the first sets changed to 1, the second differs in
            // that bit again and waits for the next Settle.
            if (diff & changed) break;
            changed |= diff;
            buttons_ = e.buttons;
        }
        waiting_.pop_front();
    }
}

}  // namespace platform
