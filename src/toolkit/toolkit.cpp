/*
 * Binds the machine and gives the item lists entries 0..100 of NUL characters.
 */
#include "toolkit/toolkit.h"

namespace toolkit {

Toolkit::Toolkit(platform::Machine& m) : machine(m) {
    for (auto& list : ListItems) {
        list.assign(101, ListItem{});
        for (auto& item : list) item.Fill('\0');
    }
}

}  // namespace toolkit
