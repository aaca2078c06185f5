// Pointer events from the window, handed to the program one pass at a time.
// A press and its release that arrive between two passes (a quick click, a
// tap on a touchpad) are seen in two passes, so no click is lost to polling.
#pragma once

#include <deque>

namespace platform {

class PointerFeed {
public:
    // A move is seen at once unless button changes wait before it.
    void Moved(int x, int y);
    void ButtonsChanged(int buttons);

    // Applies the waiting events in order, stopping before one that would
    // undo a button change the program has not had a pass to see.
    void Settle();

    bool HasPosition() const { return hasPosition_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    int Buttons() const { return buttons_; }

private:
    struct Event {
        bool motion = false;
        int x = 0, y = 0, buttons = 0;
    };
    std::deque<Event> waiting_;
    int x_ = 0, y_ = 0, buttons_ = 0;
    bool hasPosition_ = false;
};

}  // namespace platform
