// The toolkit's state: the machine, the shared mouse state, the clip
// rectangle, the cursor table, the button images and the control records.
// The editor's context extends it; dialogs and screens share these records.
#pragma once

#include "platform/int_index.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "toolkit/fixed_text.h"

namespace toolkit {

// A rectangle of saved pixels, put back exactly as it was.
struct SavedRect {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

struct ButtonRec {
    int8_t enabled = 1;
    int16_t top = 0, left = 0, width = 0;
    FixedText<10> caption;
    int8_t toggle = 0, down = 0, repeat = 0;
    int16_t selected = 0;
    FixedText<30> tip;
};

struct IconButtonRec {
    int16_t top = 0, left = 0, width = 25, height = 25;
    int16_t image = 0;
    int8_t toggle = 0, down = 0, active = 0;
    FixedText<30> tip;  // empty for none
};

struct LabelRec {
    int16_t top = 0, left = 0, width = 0;
    FixedText<30> text;
};

struct ProgressBarRec {
    int16_t top = 0, left = 0, width = 0, value = 0, maximum = 1;
};

struct TextFieldRec {
    int16_t top = 0, left = 0, width = 0, maxLength = 0;
    FixedText<20> text;
};

struct ListBoxRec {
    int8_t enabled = 1;
    int16_t top = 0, left = 0, height = 0, width = 0;
    int16_t list = 0, first = 0, shown = 0, selected = 1;
};

struct ScrollBarRec {
    int8_t hidden = 0;
    int16_t top = 0, left = 0, length = 0;
    double value = 0;
    int16_t maximum = 0;
};

struct DropListRec {
    int16_t top = 0, left = 0, width = 0;
    FixedText<300> items;
    int16_t selected = 1;
};

struct MenuRec {
    int16_t top = 0, left = 0;
    FixedText<20> title;
    FixedText<300> items;
};

using ListItem = FixedText<24>;

constexpr int kImageSlots = 35;
constexpr int kWordsPerImage = 61;

struct Toolkit {
    explicit Toolkit(platform::Machine& m);

    platform::Machine& machine;

    // Shared mouse state, refreshed by ReadMouse.
    int16_t MouseButtons = 0, MouseX = 0, MouseY = 0;

    // Clip rectangle in absolute pixels, inclusive.
    int ClipX1 = 0, ClipY1 = 0, ClipX2 = 639, ClipY2 = 479;

    // Column masks of text drawing: entry k = 2^(8-k).
    std::array<uint8_t, 9> BitMask{};

    // Cursor slots 1..5, 32 words each.
    std::array<std::array<uint16_t, 32>, 6> CursorTable{};

    // 35 image slots of 61 32-bit words.
    std::array<uint32_t, kImageSlots * kWordsPerImage> ButtonImages{};

    // Screen limits that keep pop-ups on the screen.
    int16_t ScreenLastRow = 479, ScreenLastColumn = 639;

    // Control records.
    platform::IntArray<ButtonRec, 23> Buttons{};
    platform::IntArray<IconButtonRec, 34> IconButtons{};
    platform::IntArray<TextFieldRec, 13> TextFields{};
    platform::IntArray<ListBoxRec, 6> ListBoxes{};
    platform::IntArray<ScrollBarRec, 11> ScrollBars{};
    platform::IntArray<DropListRec, 8> DropLists{};
    platform::IntArray<MenuRec, 6> Menus{};
    platform::IntArray<ProgressBarRec, 3> ProgressBars{};
    platform::IntArray<LabelRec, 23> Labels{};
    // Four item lists, items 0..100 at least; a list may grow past 100 where
    // a folder holds more entries.
    platform::IntArray<platform::IntVector<ListItem>, 4> ListItems;
    int16_t WidgetResult = 0;
    // 1 while a close request of the window, seen by a modal loop, waits
    // for the main loop; -1 otherwise.
    int16_t CloseWaiting = -1;

    // Tool tips.
    std::string ToolTipText, ToolTipChapter;
    int16_t ToolTipShown = -1, ToolTipArmed = -1;
    int16_t ToolTipMouseX = -1, ToolTipMouseY = -1;
    float ToolTipTime = 0;
    int16_t ToolTipTop = 0, ToolTipLeft = 0, ToolTipHeight = 0, ToolTipWidth = 0;
    SavedRect ToolTipSave;

    // Lists: last click time per list box, the shared released flag.
    std::array<float, 6> ListClickTime{};
    int16_t ListReleased = 1;
    // Scroll bars: track length, thumb offset and saved thumb of the bar
    // handled last.
    int16_t ScrollTrack = 0, ScrollThumbOffset = 0;
    SavedRect ScrollThumbSave;
    // The temporary item list shared by drop-down lists and menus, 1..20.
    std::array<std::string, 21> TempItems;
    // Where the open pull-down menu is, for drawing its rows.
    int16_t OpenMenuTop = 0, OpenMenuLeft = 0, OpenMenuWidth = 0;
    // The single save area under an open pull-down or drop-down list.
    SavedRect PopupSave;
};

}  // namespace toolkit
