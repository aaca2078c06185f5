/*
 * Tests a name against the DOS 8.3 form, first its length, then its dots and parts, then its
 * characters, and gives 0 at the first rule broken.
 */
#include "editor/files/file_name.h"

#include <algorithm>

namespace editor {

int ValidFileName(std::string_view name) {
    if (name.size() > 12) return 0;
    size_t dot = name.find('.');
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos) return 0;
    if (dot == std::string_view::npos) {
        if (name.size() > 8) return 0;
    } else if (dot > 8 || name.size() - dot - 1 > 3) {
        // MODEL.3DP passes: its dot is at 5 and 9 - 5 - 1 = 3 characters follow.
        return 0;
    }
    constexpr std::string_view reserved = "*+,/:;<=>?[\\]|\"";
    bool bad = std::any_of(name.begin(), name.end(), [&](char c) {
        return static_cast<unsigned char>(c) < 32 || reserved.find(c) != std::string_view::npos;
    });
    return bad ? 0 : 1;
}

}  // namespace editor
