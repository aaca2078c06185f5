// The renderer's hand-off loader: a bad number is error 106 with the store
// left as it was; a file that loads is turned, sorted and drawn for a few
// frames, also with the picture moved and the eye brought close.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "renderer/depth_sort.h"
#include "renderer/display.h"
#include "renderer/scene.h"
#include "renderer/transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::FuzzMachine* machine = new zept_fuzz::FuzzMachine;
    static renderer::Renderer* r = [] {
        auto* s = new renderer::Renderer(*machine);
        if (!renderer::SetUpVirtual(*s)) std::abort();
        renderer::SetUpPoints(*s);
        renderer::SelectSet(*s, 1);
        s->Sensitivity = 1.0;
        s->Brightness = 20;
        return s;
    }();
    const int16_t countBefore = r->NumOfPolys[1];
    std::string report;
    // The reader reads a stream: one in memory holds the input as the file
    // would, without writing and opening a file for every input.
    std::FILE* file = size ? ::fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::tmpfile();
    if (!file) std::abort();
    const int error = renderer::LoadStream(*r, file, "zeptview.tmp", 1, report);
    std::fclose(file);
    if (error != 0) {
        ZEPT_FUZZ_CHECK(error == renderer::kBadNumber && !report.empty());
        ZEPT_FUZZ_CHECK(r->NumOfPolys[1] == countBefore);
        return 0;
    }
    ZEPT_FUZZ_CHECK(r->NumOfPolys[1] <= renderer::maxpolys);

    const uint8_t pick = size ? data[size - 1] : 0;
    const int16_t offsets[][3] = {{160, 100, -45}, {int16_t(pick * 129 - 16000), int16_t(-pick * 70), -1},
                                  {int16_t(-32768 + pick), 32767, int16_t(pick * 257 - 32768)}};
    int16_t angle = pick;
    for (const auto& o : offsets) {
        r->Xoff = o[0];
        r->Yoff = o[1];
        r->Zoff = o[2];
        angle = int16_t((angle + 97) % 360);
        renderer::RotatePoints(*r, angle, int16_t(359 - angle), int16_t(angle / 2));
        renderer::SortPolys(*r);
        // Drawn over the frame before: a clear between them would not depend
        // on the file.
        renderer::DrawPoints(*r);
    }
    return 0;
}
