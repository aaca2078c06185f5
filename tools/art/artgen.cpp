// Compiles the text art in data/ into the editor's binary picture files:
//   artgen cursor <art.txt> <out.crs>   16x16 pointer: k black, w white,
//                                       . transparent, x inverted
//   artgen buttons <art.txt> <out.dat>  numbered 20x20 images, one hex
//                                       colour digit a pixel, . = face grey
//   artgen icon <art.txt> <out.png> <size>   the application icon, one hex
//                                       colour digit a pixel, . = clear,
//                                       as a size x size RGBA PNG
//   artgen svg <art.txt> <out.svg>       the same, scalable
//   artgen source <art.txt> <out.cpp> <size>  the same as RGBA bytes in
//                                       C++, for the window's own icon
// Lines starting with '#' are comments everywhere.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/png_file.h"
#include "platform/video_state.h"

namespace {

using Picture = std::vector<std::string>;

// Reads "image N" headed pictures (or one unheaded picture, number 0).
std::map<int, Picture> ReadArt(const std::string& path) {
    // Splits the text into pictures keyed by number. Rows before any heading go to picture 0, and
    // a heading that repeats a number adds its rows to the same picture, where CheckSize then
    // finds too many.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<int, Picture> pictures;
    int current = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Art saved with CR LF line ends would otherwise give rows one character too wide.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("image ", 0) == 0) {
            current = std::stoi(line.substr(6));
            // Creates the entry even if no rows follow, so that an empty picture is refused by
            // CheckSize instead of being taken for a gap in the numbering.
            pictures[current];
            continue;
        }
        pictures[current].push_back(line);
    }
    return pictures;
}

// Callers index rows and columns without further tests, so this has to run before they touch the
// pixels.
void CheckSize(const Picture& p, size_t width, size_t height, int number) {
    if (p.size() != height) throw std::runtime_error("picture " + std::to_string(number) + ": wrong row count");
    for (const std::string& row : p)
        if (row.size() != width) throw std::runtime_error("picture " + std::to_string(number) + ": wrong row width");
}

// Only lower-case hex digits count. A dot is face grey, 3, here; IconPixels handles its dots
// before calling, because there they mean clear.
int Colour(char c) {
    if (c == '.') return 3;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::runtime_error(std::string("unknown colour '") + c + "'");
}

// Low byte first, so 60 is written as 3C 00. Only the lower 16 bits of `v` are kept.
void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps a byte of value 10 from being turned into a line end on Windows. A failed
    // open also leaves the stream bad, so the test after the write reports that too.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Turns each pixel into one bit in each of two masks, used as mouse drivers do: the screen is
// ANDed with the first and XORed with the second. A row starting "kw.x" gives 0x3000 in the screen
// mask and 0x5000 in the cursor mask.
void Cursor(const std::string& art, const std::string& out) {
    Picture p = ReadArt(art)[0];
    CheckSize(p, 16, 16, 0);
    std::vector<uint8_t> bytes = {'B', 'i', 'N', 'C', 'R', 'S'};
    uint16_t screen[16], cursor[16];
    for (int y = 0; y < 16; ++y) {
        screen[y] = cursor[y] = 0;
        for (int x = 0; x < 16; ++x) {
            const uint16_t bit = uint16_t(0x8000 >> x);
            switch (p[size_t(y)][size_t(x)]) {
                case 'k': break;
                case 'w': cursor[y] |= bit; break;
                case '.': screen[y] |= bit; break;
                case 'x': screen[y] |= bit; cursor[y] |= bit; break;
                default: throw std::runtime_error("cursor: unknown pixel");
            }
        }
    }
    // The 16 screen words come first, then the 16 cursor words; with the six letters in front the
    // file is 70 bytes long.
    for (uint16_t w : screen) Put16(bytes, w);
    for (uint16_t w : cursor) Put16(bytes, w);
    Save(out, bytes);
}

// Rows of four bit planes, three bytes each, leftmost pixel in the top bit.
void Buttons(const std::string& art, const std::string& out) {
    std::map<int, Picture> pictures = ReadArt(art);
    // The map is sorted, so its last key is the highest image number.
    if (pictures.empty() || pictures.rbegin()->first >= 35) throw std::runtime_error("buttons: images 0..34");
    const int count = pictures.rbegin()->first + 1;
    std::vector<uint8_t> bytes;
    // Going through std::string leaves out the literal's closing zero byte, so 21 bytes are
    // written.
    for (char c : std::string("ZEPT_GRAPHICALBUTTONS")) bytes.push_back(uint8_t(c));
    Put16(bytes, unsigned(count));
    for (int i = 0; i < count; ++i) {
        // Numbers missing from the art become plain grey images. Images are stored without their
        // number, so a skipped one would shift those after it.
        Picture p = pictures.count(i) ? pictures[i] : Picture(20, std::string(20, '.'));
        CheckSize(p, 20, 20, i);
        Put16(bytes, 60);
        Put16(bytes, 20);
        Put16(bytes, 20);
        for (const std::string& row : p)
            for (int plane = 0; plane < 4; ++plane)
                for (int b = 0; b < 3; ++b) {
                    uint8_t v = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        const size_t x = size_t(b * 8 + bit);
                        // The third byte covers columns 16 to 23, so its last four bits stay 0.
                        // Plane 0 holds the lowest bit of the colour: 'b' is 11, binary 1011, and
                        // sets its bit in planes 0, 1 and 3.
                        if (x < 20 && (Colour(row[x]) >> plane & 1)) v |= uint8_t(0x80 >> bit);
                    }
                    bytes.push_back(v);
                }
        bytes.push_back(0);  // separator
    }
    Save(out, bytes);
}

using Rgba = std::array<uint8_t, 4>;

// The icon's pixels; the editor's greys as its screen shows them.
std::vector<std::vector<Rgba>> IconPixels(const std::string& art) {
    Picture p = ReadArt(art)[0];
    // Must come before the size check, which reads the first row to learn the width. That check
    // then only demands that the rows are equally long.
    if (p.empty()) throw std::runtime_error("icon: empty");
    CheckSize(p, p[0].size(), p.size(), 0);
    std::vector<std::vector<Rgba>> pixels;
    for (const std::string& row : p) {
        pixels.emplace_back();
        for (char ch : row) {
            if (ch == '.') {
                pixels.back().push_back({0, 0, 0, 0});
                continue;
            }
            const int n = Colour(ch);
            const platform::Rgb6 c = n == 3 ? platform::Rgb6{30, 30, 30}
                                   : n == 11 ? platform::Rgb6{37, 37, 37}
                                             : platform::kStandardPalette16[n];
            // Scales the palette's 0 to 63 range to 0 to 255 with integer division: 63 becomes
            // 255, 30 becomes 121 and 37 becomes 149.
            pixels.back().push_back({uint8_t(c.r * 255 / 63), uint8_t(c.g * 255 / 63), uint8_t(c.b * 255 / 63), 255});
        }
    }
    return pixels;
}

// Each output pixel is the mean of the art it covers, weighted by area
// and by opacity: whole multiples stay crisp, other sizes blend evenly.
std::vector<uint8_t> Resized(const std::vector<std::vector<Rgba>>& art, int size) {
    const double w = double(art[0].size()), h = double(art.size());
    std::vector<uint8_t> out;
    for (int oy = 0; oy < size; ++oy)
        for (int ox = 0; ox < size; ++ox) {
            // The stretch of art under this output pixel, in art pixels. With 32 columns shown as
            // 48, output column 1 covers 0.67 to 1.33 and so mixes columns 0 and 1 equally. Width
            // and height scale separately, so art that is not square is stretched.
            const double x0 = ox * w / size, x1 = (ox + 1) * w / size, y0 = oy * h / size, y1 = (oy + 1) * h / size;
            double sum[4] = {0, 0, 0, 0}, area = 0;
            // Runs over each art row touched, even partly; the second bound keeps a rounding error
            // in y1 from stepping past the last row.
            for (int y = int(y0); y < int(std::ceil(y1)) && y < int(h); ++y)
                for (int x = int(x0); x < int(std::ceil(x1)) && x < int(w); ++x) {
                    // Area shared by the art pixel and the output pixel, as overlap in width times
                    // overlap in height.
                    const double a = (std::min(x1, x + 1.0) - std::max(x0, double(x))) *
                                     (std::min(y1, y + 1.0) - std::max(y0, double(y)));
                    const Rgba& c = art[size_t(y)][size_t(x)];
                    // Colour counts only as far as it is opaque, so clear pixels do not darken the
                    // edges. Half red and half clear gives full red at alpha 128.
                    const double alpha = a * c[3] / 255.0;
                    for (int k = 0; k < 3; ++k) sum[k] += c[size_t(k)] * alpha;
                    sum[3] += alpha;
                    area += a;
                }
            // A fully clear pixel has no weight to divide by and gets colour 0.
            for (int k = 0; k < 3; ++k) out.push_back(sum[3] > 0 ? uint8_t(std::lround(sum[k] / sum[3])) : 0);
            out.push_back(uint8_t(std::lround(255 * sum[3] / area)));
        }
    return out;
}

void IconPng(const std::string& art, const std::string& out, int size) {
    const std::string png = platform::EncodePngRgba(size, size, Resized(IconPixels(art), size));
    // The encoder signals failure with an empty string, which must not be saved as a picture.
    if (png.empty()) throw std::runtime_error("cannot encode " + out);
    Save(out, std::vector<uint8_t>(png.begin(), png.end()));
}

// One rectangle per run of a colour along a row.
void IconSvg(const std::string& art, const std::string& out) {
    const auto pixels = IconPixels(art);
    const size_t w = pixels[0].size(), h = pixels.size();
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) +
                      " " + std::to_string(h) + "\" shape-rendering=\"crispEdges\">\n";
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w;) {
            // The run ends at the first pixel that differs in colour or opacity. A row "44..4"
            // gives a rectangle of width 2 at x 0 and one of width 1 at x 4.
            size_t end = x + 1;
            while (end < w && pixels[y][end] == pixels[y][x]) ++end;
            const Rgba& c = pixels[y][x];
            if (c[3] != 0) {
                // Exactly enough for '#', six hex digits and the closing zero.
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%02x%02x%02x", c[0], c[1], c[2]);
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                       std::to_string(end - x) + "\" height=\"1\" fill=\"" + fill + "\"/>\n";
            }
            // The loop header has no step of its own; this moves past the run, including clear
            // runs that drew nothing.
            x = end;
        }
    svg += "</svg>\n";
    Save(out, std::vector<uint8_t>(svg.begin(), svg.end()));
}

void IconSource(const std::string& art, const std::string& out, int size) {
    // `size` has to equal kWindowIconSize: with more bytes than the array holds the generated
    // source does not compile, and with fewer the rest of the array is zero.
    const std::vector<uint8_t> rgba = Resized(IconPixels(art), size);
    std::string cpp = "// Generated by artgen from data/icon/zept.txt.\n#include \"platform/sdl/window_icon.h\"\n\n"
                      "namespace platform {\n\nconst uint8_t kWindowIcon[kWindowIconSize * kWindowIconSize * 4] = {";
    // Starts a new line every 16 numbers, which is four pixels.
    for (size_t i = 0; i < rgba.size(); ++i) cpp += (i % 16 ? " " : "\n    ") + std::to_string(rgba[i]) + ",";
    cpp += "\n};\n\n}  // namespace platform\n";
    Save(out, std::vector<uint8_t>(cpp.begin(), cpp.end()));
}

}  // namespace

// A mode counts only together with its exact number of arguments; anything else prints the usage
// and returns 2. Errors thrown by the steps, including std::stoi on a size that is not a number,
// end up in the catch below and return 1.
int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "cursor" && argc == 4) Cursor(argv[2], argv[3]);
        else if (mode == "buttons" && argc == 4) Buttons(argv[2], argv[3]);
        else if (mode == "icon" && argc == 5) IconPng(argv[2], argv[3], std::stoi(argv[4]));
        else if (mode == "svg" && argc == 4) IconSvg(argv[2], argv[3]);
        else if (mode == "source" && argc == 5) IconSource(argv[2], argv[3], std::stoi(argv[4]));
        else {
            std::fprintf(stderr,
                         "usage: artgen cursor|buttons <art.txt> <out> | icon|source <art.txt> <out> <size> |"
                         " svg <art.txt> <out.svg>\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
