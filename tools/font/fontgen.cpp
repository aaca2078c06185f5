// Turns the first 128 glyphs of an 8x8 PSF console font into a C++ table.
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zept_fontgen font.psf out.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t offset = 0, height = 0, stride = 0;
    if (f.size() >= 4 && f[0] == 0x36 && f[1] == 0x04) {  // PSF1
        offset = 4;
        height = f[3];
        stride = height;
    } else if (f.size() >= 32 && f[0] == 0x72 && f[1] == 0xb5 && f[2] == 0x4a && f[3] == 0x86) {  // PSF2
        auto u32 = [&](size_t at) { return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24; };
        offset = u32(8);
        stride = u32(20);
        height = u32(24);
        if (u32(28) != 8) { std::fprintf(stderr, "font is not 8 pixels wide\n"); return 1; }
    } else {
        std::fprintf(stderr, "%s is not a PSF font\n", argv[1]);
        return 1;
    }
    if (height != 8 || f.size() < offset + 128 * stride) {
        std::fprintf(stderr, "%s is not an 8x8 font of at least 128 glyphs\n", argv[1]);
        return 1;
    }
    FILE* out = std::fopen(argv[2], "w");
    if (!out) return 1;
    std::fprintf(out, "// Generated from %s: do not edit.\n#include <cstdint>\n", argv[1]);
    std::fprintf(out, "namespace toolkit {\nextern const uint8_t kFont8x8[128][8] = {\n");
    for (int c = 0; c < 128; ++c) {
        std::fprintf(out, "    {");
        for (int r = 0; r < 8; ++r) std::fprintf(out, "0x%02x%s", f[offset + c * stride + r], r < 7 ? ", " : "");
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n}  // namespace toolkit\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
