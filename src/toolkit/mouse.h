// The pointer routines every widget and view uses, and the cursor files.
#pragma once

#include <functional>
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

constexpr int kHandCursor = 1, kStandardCursor = 2, kWaitCursor = 3;

// Ends the program with the message when there is no pointing device.
void InitMouse(Toolkit& tk);
void ShowMouse(Toolkit& tk);
void HideMouse(Toolkit& tk);
// Refreshes MouseButtons, MouseX and MouseY.
void ReadMouse(Toolkit& tk);
// Waits, one tick a repetition, until no button is pressed; the shared
// mouse state then holds the position of the release. eachPass, when
// given, runs in every repetition after the pointer is read.
void WaitForRelease(Toolkit& tk, const std::function<void()>& eachPass = nullptr);
void SetMouseRange(Toolkit& tk, int xmin, int ymin, int xmax, int ymax);
void SetMouseCursor(Toolkit& tk, int slot);

// Why a cursor file did not load: empty when it did. The text is the
// report the editor prints before it ends.
std::string LoadCursorFile(Toolkit& tk, int slot, const std::string& path);

}  // namespace toolkit
