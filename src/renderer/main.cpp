/*
 * Chooses by argument count: --thumbnail with three operands runs without making a machine, no
 * arguments start the preview, and anything else prints the usage and returns 1.
 */
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_machine.h"
#include "renderer/thumbnail.h"
#include "renderer/zeptfx.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--thumbnail") return renderer::RunThumbnailCommand(argv[2], argv[3], argv[4]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: zeptfx (started by zeptview) | zeptfx --thumbnail IN.3DP OUT.png SIZE\n");
        return 1;
    }
    auto machine = platform::MakeSdlMachine("ZEPT Real-time Preview");
    return renderer::RunRenderer(*machine);
}
