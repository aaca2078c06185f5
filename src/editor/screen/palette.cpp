/*
 * Looks up one of the screen's colours, replacing entries 3 and 11 with greys.
 */
#include "editor/screen/palette.h"

#include "platform/video_state.h"

namespace editor {

platform::Rgb6 ScreenPaletteEntry(int i) {
    if (i == 3) return {30, 30, 30};
    if (i == 11) return {37, 37, 37};
    return platform::kStandardPalette16[i];
}

}  // namespace editor
