// What the help viewer keeps between the chapters of one visit.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

struct HelpState {
    // The chapter to show next; empty ends the viewer.
    std::string HelpChapter;
    // -1 until the first page of a visit has drawn the whole window, then 1.
    int16_t HelpWindowDrawn = -1;
};

}  // namespace editor
