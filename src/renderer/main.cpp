#include "platform/sdl/sdl_machine.h"
#include "renderer/zeptfx.h"

int main() {
    auto machine = platform::MakeSdlMachine("ZEPT Real-time Preview");
    return renderer::RunRenderer(*machine);
}
