// The waiting loops of dialogs, pull-downs and drags: each pass waits for
// the machine's next tick and reads what the user did, so that a loop's
// own code is only what it polls.
//
//     for (toolkit::ModalLoop loop(tk);; loop.Next()) {
//         PollButton(tk, cancel);
//         if (tk.WidgetResult != 0 || loop.Cancelled()) return false;
//         PollButton(tk, ok);
//         if (tk.WidgetResult != 0 || loop.Entered()) return true;
//         EditTextField(tk, field);
//     }
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

constexpr int kEnterKey = 13, kEscapeKey = 27;

// Whether the first pass waits for a tick, or reads at once what came while
// the dialog was drawn.
enum class FirstPass { AfterTick, AtOnce };

class ModalLoop {
public:
    // Starts the first pass.
    explicit ModalLoop(Toolkit& tk, FirstPass first = FirstPass::AfterTick);

    // One pass: the tick, then the key and the pointer. The loop ends where
    // the dialog returns.
    void Next();

    // The key of this pass as ReadWholeKey gives it, -1 for none.
    int Key() const { return key_; }
    bool Entered() const { return key_ == kEnterKey; }
    // Escape, or the window's close button (which the main loop then takes
    // as Exit): the dialog ends as cancelled.
    bool Cancelled();

private:
    void Read();

    Toolkit& tk_;
    int key_ = -1;
};

// One pass of a drag: false once no button is held; otherwise the tick,
// then the pointer. Keys wait for whoever reads them after the drag.
bool HeldPass(Toolkit& tk);

}  // namespace toolkit
