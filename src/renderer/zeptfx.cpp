/*
 * Runs the interactive viewer from start to end: loads the model into set 1, prepares buffer,
 * palette and tables, hands control to MoveAround, then calls SetText and ShutDown.
 */
#include "renderer/zeptfx.h"

#include <memory>
#include <string>

#include "renderer/display.h"
#include "renderer/scene.h"
#include "renderer/transform.h"

namespace renderer {

int RunRenderer(platform::Machine& machine) {
    auto r = std::make_unique<Renderer>(machine);
    std::string report;
    // Loading comes before SetMCGA, so a bad file is reported and returned before that call.
    if (int error = LoadFile(*r, "zeptview.tmp", 1, report)) {
        machine.PrintLine(report);
        return error;
    }
    if (!SetUpVirtual(*r)) {
        machine.PrintLine("zeptfx: error 203: not enough memory for the screen buffer");
        return kNoFrameBuffer;
    }
    SetMCGA(*r);
    for (int i = 0; i <= 255; ++i) Pal(*r, uint8_t(i), uint8_t(i), uint8_t(i), uint8_t(i));
    r->Sensitivity = 1.0;
    r->Brightness = 20;
    r->RotSpeed = 1;
    SetUpPoints(*r);
    SelectSet(*r, 1);
    MoveAround(*r);
    SetText(*r);
    ShutDown(*r);
    return 0;
}

}  // namespace renderer
