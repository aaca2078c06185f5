// The thumbnailer on any file: the first byte picks the edge, the rest is
// the model file. Either a PNG of exactly that size or a one-line report;
// the parse, the fit, the shading, the scaling and the PNG all run on
// whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "renderer/thumbnail.h"

namespace {

uint32_t Big32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Small edges: the scaling's cost grows with the square, its paths do not.
    const int edge = 1 + data[0] % 48;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string report;
    static auto r = renderer::MakeThumbnailRenderer(report);
    const std::string png = renderer::ThumbnailPng(*r, bytes, "in.3dp", edge, report);
    if (png.empty()) {
        ZEPT_FUZZ_CHECK(!report.empty() && report.find('\n') == std::string::npos);
        return 0;
    }
    ZEPT_FUZZ_CHECK(report.empty());
    ZEPT_FUZZ_CHECK(png.size() > 33 && png.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0);
    ZEPT_FUZZ_CHECK(png.compare(12, 4, "IHDR") == 0);
    ZEPT_FUZZ_CHECK(Big32(png, 16) == uint32_t(edge) && Big32(png, 20) == uint32_t(edge));
    return 0;
}
