// A small program on the real window backend for tests in an X server.
//   window_probe              opens a 640x480 screen of colour blocks and
//                             reports on stdout what it sees: button changes
//                             with the frame pixel, keys as DOS bytes, the
//                             Shift state, a close
//                             request; a press also paints that pixel white.
//                             "f" shows a fatal report, "m" changes to
//                             320x200; Esc ends it.
//   window_probe --pixel F X Y   prints "width height r g b" of a PNG.
//   window_probe --lit F         prints how many pixels of a PNG are not black.
//   window_probe --covered F     prints "width height n": n pixels of a PNG
//                                are not wholly transparent.
//   window_probe --same F G X Y W H   exit status 0 when two PNGs have the
//                                     same pixels in that rectangle, else 1.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_machine.h"
#include "platform/png_file.h"

namespace {

// Eight columns and eight rows of blocks: the colour number is column + 8 *
// (row % 2).
void DrawBlocks(platform::Machine& machine) {
    const int w = machine.Width(), h = machine.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) machine.Frame()[y * w + x] = uint8_t(x / (w / 8) + 8 * (y / (h / 8) % 2));
}

int Probe() {
    auto machine = platform::MakeSdlMachine("ZEPT window probe");
    machine->ResetPointer();
    machine->SetVideoMode(platform::VideoMode::Vga640x480x16);
    machine->SetPointerRange(0, 0, 640, 480);
    DrawBlocks(*machine);
    machine->ShowPointer();
    std::printf("ready\n");
    std::fflush(stdout);
    int last = 0, lastShift = 0;
    for (;;) {
        machine->Tick();
        if (int shift = machine->ShiftState(); shift != lastShift) {
            std::printf("shift %d\n", shift);
            lastShift = shift;
        }
        int buttons = 0, x = 0, y = 0;
        machine->ReadPointer(buttons, x, y);
        if (buttons != last) {
            std::printf("buttons %d at %d %d\n", buttons, x, y);
            if (buttons) machine->Frame()[y * machine->Width() + x] = 15;
            last = buttons;
        }
        for (int k = machine->ReadKey(); k >= 0; k = machine->ReadKey()) {
            std::printf("key %d\n", k);
            if (k == 27) return 0;
            if (k == 'f') {
                machine->ShowFatalReport("** FATAL ERROR ( 101 ) OCCURRED **");
                std::printf("reported\n");
            }
            if (k == 'm') {
                machine->SetVideoMode(platform::VideoMode::Mcga320x200x256);
                DrawBlocks(*machine);
                std::printf("mode 320\n");
            }
        }
        if (machine->CloseRequested()) {
            std::printf("close\n");
            return 0;
        }
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return Probe();
    std::string mode = argv[1];
    int width = 0, height = 0;
    if (argc == 5 && mode == "--pixel") {
        std::vector<uint8_t> rgb = platform::ReadPng(argv[2], width, height);
        int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (rgb.empty() || x < 0 || y < 0 || x >= width || y >= height) return 2;
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        std::printf("%d %d %d %d %d\n", width, height, p[0], p[1], p[2]);
        return 0;
    }
    if (argc == 3 && mode == "--lit") {
        std::vector<uint8_t> rgb = platform::ReadPng(argv[2], width, height);
        if (rgb.empty()) return 2;
        size_t lit = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
        std::printf("%zu\n", lit);
        return 0;
    }
    if (argc == 3 && mode == "--covered") {
        std::vector<uint8_t> rgba = platform::ReadPngRgba(argv[2], width, height);
        if (rgba.empty()) return 2;
        size_t covered = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) covered += rgba[i] != 0;
        std::printf("%d %d %zu\n", width, height, covered);
        return 0;
    }
    if (argc == 8 && mode == "--same") {
        int width2 = 0, height2 = 0;
        std::vector<uint8_t> a = platform::ReadPng(argv[2], width, height);
        std::vector<uint8_t> b = platform::ReadPng(argv[3], width2, height2);
        int x = std::atoi(argv[4]), y = std::atoi(argv[5]), w = std::atoi(argv[6]), h = std::atoi(argv[7]);
        if (a.empty() || b.empty() || width != width2 || height != height2 || x < 0 || y < 0 || w < 0 || h < 0 ||
            x + w > width || y + h > height)
            return 2;
        for (int row = y; row < y + h; ++row)
            if (!std::equal(&a[(size_t(row) * size_t(width) + size_t(x)) * 3],
                            &a[(size_t(row) * size_t(width) + size_t(x + w)) * 3],
                            &b[(size_t(row) * size_t(width) + size_t(x)) * 3]))
                return 1;
        return 0;
    }
    std::fprintf(stderr, "usage: window_probe [--pixel FILE X Y | --lit FILE | --covered FILE | --same FILE1 FILE2 X Y W H]\n");
    return 2;
}
