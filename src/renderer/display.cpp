/*
 * Switches the screen mode, manages the off-screen buffer and runs the loop that animates the
 * model. Each pass takes at most one key, turns and sorts the model, fills it into the buffer at
 * Vaddr and copies that to VGA. MoveAround writes through both pointers, so SetMCGA and a
 * successful SetUpVirtual must come before it.
 */
#include "renderer/display.h"

#include <cstring>
#include <new>

#include "renderer/depth_sort.h"
#include "renderer/transform.h"

namespace renderer {

namespace {

constexpr int kEscape = 27;

void ActOnKey(Renderer& r, int key) {
    switch (key) {
        case 'A': r.Zoff = Saturate16(r.Zoff + 5); break;
        case 'Z': r.Zoff = Saturate16(r.Zoff - 5); break;
        case ',': r.Xoff = Saturate16(r.Xoff - 5); break;
        case '.': r.Xoff = Saturate16(r.Xoff + 5); break;
        case 'S': r.Yoff = Saturate16(r.Yoff - 5); break;
        case 'X': r.Yoff = Saturate16(r.Yoff + 5); break;
        default: break;
    }
}

}  // namespace

void SetMCGA(Renderer& r) {
    r.machine->SetVideoMode(platform::VideoMode::Mcga320x200x256);
    r.VGA = r.machine->Frame();
}

void SetText(Renderer& r) {
    r.machine->SetVideoMode(platform::VideoMode::Text80x25);
    r.VGA = nullptr;
}

bool SetUpVirtual(Renderer& r) {
    if (r.machine && r.machine->FreeMemory() < sizeof(Virtual)) return false;
    r.Virscr.reset(new (std::nothrow) Virtual);
    if (!r.Virscr) return false;
    r.Vaddr = r.Virscr->data();
    return true;
}

void ShutDown(Renderer& r) {
    r.Virscr.reset();
    r.Vaddr = nullptr;
}

void Cls(uint8_t* Where, uint8_t Col) { std::memset(Where, Col, kScreenBytes); }

void flip(const uint8_t* source, uint8_t* dest) { std::memcpy(dest, source, kScreenBytes); }

void Pal(Renderer& r, uint8_t Col, uint8_t R, uint8_t G, uint8_t B) {
    // The display keeps the low six bits of each intensity.
    r.machine->SetPalette(Col, R & 63, G & 63, B & 63);
}

void MoveAround(Renderer& r) {
    int16_t angle = 0;
    int lastKey = 0;
    r.Yoff = 100;
    Cls(r.Vaddr, 0);
    Cls(r.VGA, 0);
    r.Xoff = 160;
    r.Zoff = -45;
    // Nothing changes the store while the frames run.
    r.StoreFixed = true;
    do {
        if (r.machine->CloseRequested()) {
            // Closing acts as Escape; lastKey is tested at the loop's end, so this pass still
            // draws its frame.
            lastKey = kEscape;
        } else if (r.machine->KeyWaiting()) {
            int key = r.machine->ReadKey();
            if (key >= 0) {
                if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
                lastKey = key;
                ActOnKey(r, lastKey);
            }
        }
        // The remainder keeps the angle within -359..359: 358 at speed 5 gives 363, then 3.
        angle = int16_t((angle + r.RotSpeed) % 360);
        // The order matters: SortPolys reads the depths RotatePoints leaves in Translated, and
        // DrawPoints the Sequence and Shade that SortPolys fills.
        RotatePoints(r, angle, angle, angle);
        SortPolys(r);
        DrawPoints(r);
        flip(r.Vaddr, r.VGA);
        // Faces are painted over whatever the buffer holds, so it is emptied once the frame is
        // copied.
        Cls(r.Vaddr, 0);
        r.machine->Tick();
    } while (lastKey != kEscape);
}

}  // namespace renderer
