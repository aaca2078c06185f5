/*
 * Takes one SDL machine through drawing, paced ticks, input, the clock, starting other programs
 * and changes of video mode, in a single test whose later checks rely on the pixels drawn at the
 * start.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/sdl/sdl_machine.h"

namespace platform {
namespace {

// The real backend on SDL's dummy driver: no display needed.
TEST(SdlMachine, OpensDrawsTicksAndCloses) {
    // Has to come before the machine is made, because SDL reads the variable when it starts its
    // video.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto machine = MakeSdlMachine("ZEPT test");
    ASSERT_TRUE(machine->ResetPointer());
    machine->SetVideoMode(VideoMode::Vga640x480x16);
    ASSERT_EQ(machine->Width(), 640);
    for (int i = 0; i < 640 * 10; ++i) machine->Frame()[i] = 12;
    machine->ShowPointer();
    machine->SetPalette(12, 63, 0, 0);

    auto start = std::chrono::steady_clock::now();
    // Fourteen ticks at 70 Hz last 0.2 seconds; the lower bound of 12/70, about 0.17, leaves two
    // ticks of slack.
    for (int i = 0; i < 14; ++i) machine->Tick();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 12 / 70.0);  // paced at 70 Hz
    EXPECT_LT(seconds, 2.0);

    int buttons = -1, x = -1, y = -1;
    machine->ReadPointer(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(machine->ReadKey(), -1);
    EXPECT_FALSE(machine->CloseRequested());
    EXPECT_GT(machine->FreeMemory(), 0u);
    double now = machine->SecondsSinceMidnight();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 86400.0);

    // A failed exec leaves the program running with its screen.
    EXPECT_EQ(machine->ExecInPlace("/nonexistent/zeptview"), ENOENT);
    // Still the colour written before the first tick.
    EXPECT_EQ(machine->Frame()[5], 12);
    int error = -1;
    EXPECT_EQ(machine->RunChild("/bin/true", error), 0);
    machine->Tick();

    machine->SetVideoMode(VideoMode::Mcga320x200x256);
    EXPECT_EQ(machine->Width(), 320);
    machine->Tick();
    machine->SetVideoMode(VideoMode::Text80x25);
    machine->Tick();
}

}  // namespace
}  // namespace platform
