// The renderer's hand-off loader: a bad number is error 106 with the store
// left as it was; a file that loads is turned, sorted and drawn, in one
// of three views.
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

    // The input's last byte picks one of three views: the usual one, the
    // picture moved far off, and the eye brought close. One frame an input
    // rather than all three: the fuzzer reaches every view through that
    // byte, at a third of the cost. Drawn over the frame before, as a clear
    // would not depend on the file.
    const uint8_t pick = size ? data[size - 1] : 0;
    const int16_t offsets[][3] = {{160, 100, -45}, {int16_t(pick * 129 - 16000), int16_t(-pick * 70), -1},
                                  {int16_t(-32768 + pick), 32767, int16_t(pick * 257 - 32768)}};
    const int view = pick % 3;
    const int16_t angle = int16_t((pick + 97 * (view + 1)) % 360);
    r->Xoff = offsets[view][0];
    r->Yoff = offsets[view][1];
    r->Zoff = offsets[view][2];
    renderer::RotatePoints(*r, angle, int16_t(359 - angle), int16_t(angle / 2));
    renderer::SortPolys(*r);
    renderer::DrawPoints(*r);
    return 0;
}
