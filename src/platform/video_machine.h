// The part of a machine that only keeps state: video mode, frame, palette
// and the pointer as the mouse driver holds it. Backends derive from it and
// add presentation, input and processes.
#pragma once

#include <deque>
#include <string>

#include "platform/machine.h"
#include "platform/pointer_feed.h"
#include "platform/video_state.h"

namespace platform {

class VideoMachine : public Machine {
public:
    VideoMachine();

    void SetVideoMode(VideoMode mode) override;
    VideoMode Mode() const override { return video_.mode; }
    int Width() const override { return video_.width; }
    int Height() const override { return video_.height; }
    uint8_t* Frame() override { return video_.frame.data(); }
    void SetPalette(int index, int red, int green, int blue) override;
    Rgb6 Palette(int index) const override;

    bool ResetPointer() override;
    void ShowPointer() override;
    void HidePointer() override;
    bool PointerVisible() const override;
    void SetPointerRange(int xmin, int ymin, int xmax, int ymax) override;
    void SetPointerShape(const uint16_t masks[32], int hotX, int hotY) override;

    int PointerShowCount() const { return video_.pointer.showCount; }
    const uint16_t* PointerMasks() const { return video_.pointer.masks; }

protected:
    VideoState video_;
};

// The base of the machines in a host's window: the host's pointer and key
// events wait here until the program's passes take them.
class HostInputMachine : public VideoMachine {
public:
    void ReadPointer(int& buttons, int& x, int& y) override;
    int ReadKey() override;
    bool KeyWaiting() override { return !keys_.empty(); }

protected:
    // The bytes of one key, dropped whole when the buffer has no room.
    void PushKeys(const std::string& bytes);

    PointerFeed feed_;
    std::deque<int> keys_;
};

}  // namespace platform
