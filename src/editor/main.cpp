#include "editor/app/editor_main.h"
#include "platform/sdl/sdl_machine.h"

int main() {
    auto machine = platform::MakeSdlMachine("ZEPT Designer");
    editor::RunEditor(*machine);
}
