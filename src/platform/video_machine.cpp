/*
 * Setters here only change the state in video_, and a derived machine presents it later. The show
 * count decides whether the pointer is visible. Key bytes queue in keys_ and leave one per read,
 * oldest first.
 */
#include "platform/video_machine.h"

#include <algorithm>

namespace platform {

namespace {

// The PC keyboard buffer held 15 keys; extended keys take two bytes each.
constexpr size_t kKeyBufferBytes = 32;

}  // namespace

VideoMachine::VideoMachine() { DefaultPointerShape(video_.pointer.masks); }

void VideoMachine::SetVideoMode(VideoMode mode) { video_.SetMode(mode); }

void VideoMachine::SetPalette(int index, int red, int green, int blue) {
    // A bad index is ignored here, while Palette wraps it: 256 reads entry 0.
    if (index < 0 || index > 255) return;
    video_.palette[index] = Rgb6{uint8_t(red & 63), uint8_t(green & 63), uint8_t(blue & 63)};
}

Rgb6 VideoMachine::Palette(int index) const { return video_.palette[index & 255]; }

bool VideoMachine::ResetPointer() {
    video_.pointer.present = true;
    video_.pointer.showCount = -1;
    return true;
}

void VideoMachine::ShowPointer() {
    if (video_.pointer.showCount < 0) ++video_.pointer.showCount;
}

// Hides nest: from 0, two of them give -2, and two shows must follow before the pointer is
// visible.
void VideoMachine::HidePointer() { --video_.pointer.showCount; }

bool VideoMachine::PointerVisible() const { return video_.pointer.showCount >= 0; }

void VideoMachine::SetPointerRange(int xmin, int ymin, int xmax, int ymax) {
    video_.pointer.xmin = xmin;
    video_.pointer.ymin = ymin;
    video_.pointer.xmax = xmax;
    video_.pointer.ymax = ymax;
    video_.pointer.Clamp();
}

void VideoMachine::SetPointerShape(const uint16_t masks[32], int hotX, int hotY) {
    std::copy(masks, masks + 32, video_.pointer.masks);
    video_.pointer.hotX = hotX;
    video_.pointer.hotY = hotY;
}

void HostInputMachine::ReadPointer(int& buttons, int& x, int& y) {
    buttons = feed_.Buttons();
    x = video_.pointer.x;
    y = video_.pointer.y;
}

int HostInputMachine::ReadKey() {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

void HostInputMachine::PushKeys(const std::string& bytes) {
    // With 31 bytes waiting, a two-byte key is dropped but a one-byte key still fits.
    if (keys_.size() + bytes.size() > kKeyBufferBytes) return;  // full: the PC beeped and dropped it
    // Where char is signed, byte 0xFF without the cast would become -1, ReadKey's answer for no
    // key.
    for (char c : bytes) keys_.push_back(static_cast<unsigned char>(c));
}

}  // namespace platform
