/*
 * Paces modal loops and drags by the machine's tick, leaving each pass's input in key_ and the
 * shared mouse state.
 */
#include "toolkit/modal_loop.h"

#include "toolkit/close_request.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse.h"

namespace toolkit {

ModalLoop::ModalLoop(Toolkit& tk, FirstPass first) : tk_(tk) {
    if (first == FirstPass::AfterTick) tk_.machine.Tick();
    Read();
}

void ModalLoop::Next() {
    tk_.machine.Tick();
    Read();
}

void ModalLoop::Read() {
    key_ = ReadWholeKey(tk_);
    ReadMouse(tk_);
}

bool ModalLoop::Cancelled() { return key_ == kEscapeKey || CloseRequestWaiting(tk_); }

bool HeldPass(Toolkit& tk) {
    // Tests the previous read, so the pass that reads the release still returns true.
    if (tk.MouseButtons == 0) return false;
    tk.machine.Tick();
    ReadMouse(tk);
    return true;
}

}  // namespace toolkit
