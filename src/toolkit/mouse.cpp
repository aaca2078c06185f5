#include "toolkit/mouse.h"

#include <algorithm>
#include <cstdint>

#include "platform/host_files.h"
#include "toolkit/modal_loop.h"

namespace toolkit {

namespace {

// The text goes to a terminal: control codes from a hostile file or folder
// name must not act there.
std::string Printable(std::string text) {
    for (char& c : text)
        if (uint8_t(c) < 32 || uint8_t(c) > 126) c = '?';
    return text;
}

}  // namespace

void InitMouse(Toolkit& tk) {
    if (!tk.machine.ResetPointer()) {
        tk.machine.PrintLine("ERROR: This program requires a mouse to run...");
        tk.machine.EndProgram(1);
    }
}

void ShowMouse(Toolkit& tk) { tk.machine.ShowPointer(); }
void HideMouse(Toolkit& tk) { tk.machine.HidePointer(); }

void ReadMouse(Toolkit& tk) {
    int b = 0, x = 0, y = 0;
    tk.machine.ReadPointer(b, x, y);
    tk.MouseButtons = int16_t(b);
    tk.MouseX = int16_t(x);
    tk.MouseY = int16_t(y);
}

void WaitForRelease(Toolkit& tk, const std::function<void()>& eachPass) {
    while (HeldPass(tk))
        if (eachPass) eachPass();
}

void SetMouseRange(Toolkit& tk, int xmin, int ymin, int xmax, int ymax) {
    tk.machine.SetPointerRange(xmin, ymin, xmax, ymax);
}

void SetMouseCursor(Toolkit& tk, int slot) {
    if (slot < 1 || slot > 5) return;
    uint16_t buffer[32];
    for (int i = 0; i < 32; ++i) buffer[i] = tk.CursorTable[slot][i];
    HideMouse(tk);
    tk.machine.SetPointerShape(buffer, 0, 0);
    ShowMouse(tk);
}

std::string LoadCursorFile(Toolkit& tk, int slot, const std::string& path) {
    // Only the first 70 bytes are read; a pipe or a device of that name
    // would wait or never end, and is no cursor file.
    std::string start, error;
    if (!platform::ReadFileStart(path, start, 70, error))
        return "Cursor file cannot be read: " + Printable(path) + ": " + error;
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
    const size_t got = start.size();
    std::string magic(bytes, bytes + std::min<size_t>(6, got));
    // A short file cannot fill the masks: it is reported like a wrong one,
    // since a half-defined pointer would leave traces on the screen.
    if (magic != "BiNCRS" || got < 70) return "Cursor file not valid: " + Printable(path) + "\n" + Printable(magic);
    if (slot < 1 || slot > 5) return {};
    for (int i = 0; i < 32; ++i)
        tk.CursorTable[slot][i] = uint16_t(bytes[6 + 2 * i] | bytes[7 + 2 * i] << 8);
    return {};
}

}  // namespace toolkit
