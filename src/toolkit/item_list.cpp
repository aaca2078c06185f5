/*
 * Splits an item string into the shared TempItems and follows the pointer over whatever pull-down
 * shows them. Drawing and hit testing come in as callbacks, so one tracking loop serves different
 * layouts.
 */
#include "toolkit/item_list.h"

#include "toolkit/fixed_text.h"
#include "toolkit/keyboard.h"
#include "toolkit/modal_loop.h"

namespace toolkit {

int SplitItems(Toolkit& tk, std::string_view items) {
    std::string all = Trim(items);
    std::string_view rest = all;
    int n = 0;
    for (size_t bar = rest.find('|'); bar != std::string_view::npos && n < kMaxTempItems; bar = rest.find('|')) {
        tk.TempItems[++n] = std::string(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    for (int i = n + 1; i <= kMaxTempItems; ++i) tk.TempItems[i].clear();
    return n;
}

bool EscapePressed(Toolkit& tk) {
    bool escape = false;
    while (tk.machine.KeyWaiting()) {
        // The key is read before the flag is tested; the other way round, a found Escape would
        // stop the reading and the loop would never drain the keyboard.
        escape = ReadWholeKey(tk) == 27 || escape;
    }
    return escape;
}

int TrackPullDown(Toolkit& tk, const std::function<int()>& itemUnder,
                  const std::function<void(int item, int on)>& highlight, bool& cancelled) {
    cancelled = false;
    int lit = 0;
    while (HeldPass(tk)) {
        if (EscapePressed(tk)) {
            cancelled = true;
            return 0;
        }
        int i = itemUnder();
        // Only a change of item redraws, the old one unlit first.
        if (i != lit) {
            if (lit != 0) highlight(lit, 0);
            if (i != 0) highlight(i, 1);
            lit = i;
        }
    }
    return lit;
}

}  // namespace toolkit
