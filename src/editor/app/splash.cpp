/*
 * Puts a raw 256-colour picture on the screen, holds it briefly and darkens it to black.
 * ShowSplash keeps the colours it loads in SplashPalette, and FadeOutSplash works out its steps
 * from that copy, so it must run after ShowSplash. WaitForSplash goes between them and touches
 * neither picture nor palette.
 */
#include "editor/app/splash.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr int kColours = 256;
constexpr double kSplashSeconds = 1.0, kSecondsPerDay = 86400.0;

}  // namespace

void ShowSplash(Editor& ed, const std::string& path) {
    for (int i = 0; i < kColours; ++i) toolkit::SetPaletteEntry(ed, i, 0, 0, 0);
    ed.startUp.SplashPalette.fill({});

    std::vector<char> file(kSplashFileLength, 0);
    size_t got = 0;
    // A pipe of that name would wait for a writer: only a plain file is read.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        in.read(file.data(), std::streamsize(file.size()));
        got = size_t(std::max<std::streamsize>(0, in.gcount()));
    }

    std::memcpy(ed.machine.Frame(), file.data(), std::min(got, kSplashPixels));
    for (size_t i = 0; i < size_t(kColours); ++i) {
        size_t at = kSplashPaletteOffset + 4 * i;
        // Entries are four bytes apart and three are used; one cut off by the end of the file
        // stays black, as do all after it.
        if (at + 3 > got) break;
        // The cast keeps bytes above 127 from turning negative: 200 becomes 63, not 0 or less.
        auto component = [&](size_t k) { return uint8_t(std::min(63, int(uint8_t(file[at + k])))); };
        ed.startUp.SplashPalette[i] = {component(0), component(1), component(2)};
        toolkit::SetPaletteEntry(ed, int(i), ed.startUp.SplashPalette[i].r, ed.startUp.SplashPalette[i].g, ed.startUp.SplashPalette[i].b);
    }
}

void WaitForSplash(Editor& ed) {
    const double start = ed.machine.SecondsSinceMidnight();
    for (toolkit::ModalLoop loop(ed, toolkit::FirstPass::AtOnce);; loop.Next()) {
        if (loop.Key() != -1) return;
        // A click ends it too; the main loop must not take it for its own.
        if (ed.MouseButtons != 0) {
            toolkit::WaitForRelease(ed);
            return;
        }
        double now = ed.machine.SecondsSinceMidnight();
        // Past midnight the clock restarts: from 86399.5 to 0.5 counts as 86400.5, one second.
        if (now < start) now += kSecondsPerDay;
        if (now - start >= kSplashSeconds) return;
    }
}

void FadeOutSplash(Editor& ed) {
    for (int s = 0; s >= -64; --s) {
        for (size_t i = 0; i < size_t(kColours); ++i) {
            const platform::Rgb6& c = ed.startUp.SplashPalette[i];
            // Taken from the stored colour, not the last step: 40 is 30 at s = -10 and stays 0
            // from s = -40.
            toolkit::SetPaletteEntry(ed, int(i), std::max(0, c.r + s), std::max(0, c.g + s), std::max(0, c.b + s));
        }
        ed.machine.Tick();
    }
}

}  // namespace editor
