/*
 * Runs the launcher on an SDL machine; its status becomes the exit code.
 */
#include "launcher/zeptview.h"
#include "platform/sdl/sdl_machine.h"

int main() {
    auto machine = platform::MakeSdlMachine("ZEPT");
    return launcher::RunLauncher(*machine);
}
