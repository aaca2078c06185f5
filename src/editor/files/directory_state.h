// What the directory services keep between calls: the count of the last
// listing and, beside every listed item, the entry's real name (an item
// shows at most 12 characters of a name; the real name is what gets opened).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

struct DirectoryState {
    int16_t ListCount = 0;
    // ListNames[list][k]: the real name of ListItems[list][k].
    std::array<std::vector<std::string>, 4> ListNames;
};

}  // namespace editor
