/*
 * Takes an extended key's two parts in one call.
 */
#include "toolkit/keyboard.h"

namespace toolkit {

int ReadWholeKey(Toolkit& tk) {
    int key = tk.machine.ReadKey();
    if (key == 0) tk.machine.ReadKey();
    return key;
}

}  // namespace toolkit
