/*
 * Builds the texts of the two boxes from the editor's current state and shows each through
 * MessageBox. Making a text is kept apart from showing it, so the wording can be had without
 * opening a box.
 */
#include "editor/app/info_boxes.h"

#include <cmath>

#include "editor/screen/message_box.h"

namespace editor {

std::string AboutText(const Editor& ed) {
    return "ZEPT Designer " + ed.folders.VersionText + " build " + std::to_string(ed.folders.BuildNumber) +
           "\r"
           "A 3D modeller of four-cornered faces on"
           "\r"
           "16 layers, with lathe sweeps and a shaded"
           "\r"
           "real-time preview.";
}

std::string MemoryUsageText(Editor& ed) {
    // This is the room for FaceLimit faces, not for the faces loaded, so adding faces does not
    // change it while the limit stays. The product is formed in double and rounded to a whole
    // byte.
    long long used = std::llrint(double(ed.model.FaceLimit) * double(kBytesPerFace));
    return "The maximum number of faces you can use with\r"
           "the current amount of memory is " + std::to_string(ed.model.FaceLimit) + ".\r"
           "The currently loaded model consists of " + std::to_string(ed.model.FaceCount) + " faces,\r"
           "thus allowing you to use another " + std::to_string(ed.model.FaceLimit - ed.model.FaceCount) + ".\r"
           "The total amount of memory used by this program\r"
           "is " + std::to_string(used) + " bytes.\r" +
           std::to_string(ed.machine.FreeMemory()) + " bytes of memory were not used.";
}

void ShowAbout(Editor& ed) { MessageBox(ed, AboutText(ed), "About", kMessageOk); }

void ShowMemoryUsage(Editor& ed) { MessageBox(ed, MemoryUsageText(ed), "Memory Usage", kMessageOk); }

}  // namespace editor
