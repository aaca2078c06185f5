/*
 * Latches the machine's close request in CloseWaiting, where 1 means waiting, until
 * TakeCloseRequest resets it to -1.
 */
#include "toolkit/close_request.h"

namespace toolkit {

bool CloseRequestWaiting(Toolkit& tk) {
    if (tk.machine.CloseRequested()) tk.CloseWaiting = 1;
    return tk.CloseWaiting == 1;
}

bool TakeCloseRequest(Toolkit& tk) {
    bool waiting = CloseRequestWaiting(tk);
    tk.CloseWaiting = -1;
    return waiting;
}

}  // namespace toolkit
