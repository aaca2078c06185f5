// Compiles the text art in data/ into the editor's binary picture files:
//   artgen cursor <art.txt> <out.crs>   16x16 pointer: k black, w white,
//                                       . transparent, x inverted
//   artgen buttons <art.txt> <out.dat>  numbered 20x20 images, one hex
//                                       colour digit a pixel, . = face grey
//   artgen icon <art.txt> <out.png> <scale>  one picture as an RGB PNG
// Lines starting with '#' are comments everywhere.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/video_state.h"

namespace {

using Picture = std::vector<std::string>;

// Reads "image N" headed pictures (or one unheaded picture, number 0).
std::map<int, Picture> ReadArt(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<int, Picture> pictures;
    int current = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("image ", 0) == 0) {
            current = std::stoi(line.substr(6));
            pictures[current];
            continue;
        }
        pictures[current].push_back(line);
    }
    return pictures;
}

void CheckSize(const Picture& p, size_t width, size_t height, int number) {
    if (p.size() != height) throw std::runtime_error("picture " + std::to_string(number) + ": wrong row count");
    for (const std::string& row : p)
        if (row.size() != width) throw std::runtime_error("picture " + std::to_string(number) + ": wrong row width");
}

int Colour(char c) {
    if (c == '.') return 3;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::runtime_error(std::string("unknown colour '") + c + "'");
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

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
    for (uint16_t w : screen) Put16(bytes, w);
    for (uint16_t w : cursor) Put16(bytes, w);
    Save(out, bytes);
}

// Rows of four bit planes, three bytes each, leftmost pixel in the top bit.
void Buttons(const std::string& art, const std::string& out) {
    std::map<int, Picture> pictures = ReadArt(art);
    if (pictures.empty() || pictures.rbegin()->first >= 29) throw std::runtime_error("buttons: images 0..28");
    const int count = pictures.rbegin()->first + 1;
    std::vector<uint8_t> bytes;
    for (char c : std::string("ZEPT_GRAPHICALBUTTONS")) bytes.push_back(uint8_t(c));
    Put16(bytes, unsigned(count));
    for (int i = 0; i < count; ++i) {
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
                        if (x < 20 && (Colour(row[x]) >> plane & 1)) v |= uint8_t(0x80 >> bit);
                    }
                    bytes.push_back(v);
                }
        bytes.push_back(0);  // separator
    }
    Save(out, bytes);
}

void Icon(const std::string& art, const std::string& out, int scale) {
    Picture p = ReadArt(art)[0];
    if (p.empty()) throw std::runtime_error("icon: empty");
    const size_t w = p[0].size(), h = p.size();
    CheckSize(p, w, h, 0);
    std::vector<uint8_t> rgb;
    for (size_t y = 0; y < h * size_t(scale); ++y)
        for (size_t x = 0; x < w * size_t(scale); ++x) {
            const int n = Colour(p[y / size_t(scale)][x / size_t(scale)]);
            // The editor's greys, as its screen shows them.
            const platform::Rgb6 c = n == 3 ? platform::Rgb6{30, 30, 30}
                                   : n == 11 ? platform::Rgb6{37, 37, 37}
                                             : platform::kStandardPalette16[n];
            for (int v : {c.r, c.g, c.b}) rgb.push_back(uint8_t(v * 255 / 63));
        }
    if (!platform::WritePng(out, int(w) * scale, int(h) * scale, rgb)) throw std::runtime_error("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "cursor" && argc == 4) Cursor(argv[2], argv[3]);
        else if (mode == "buttons" && argc == 4) Buttons(argv[2], argv[3]);
        else if (mode == "icon" && argc == 5) Icon(argv[2], argv[3], std::stoi(argv[4]));
        else {
            std::fprintf(stderr, "usage: artgen cursor|buttons <art.txt> <out> | icon <art.txt> <out.png> <scale>\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
