// The browser build's entry: the three programs of the suite in one page,
// started in the program folder the page prepared.
#include <sys/stat.h>

#include <filesystem>

#include "editor/app/editor_main.h"
#include "launcher/zeptview.h"
#include "platform/web/web_machine.h"
#include "renderer/zeptfx.h"

namespace {

int Editor(platform::Machine& machine) { editor::RunEditor(machine); }

constexpr platform::Program kPrograms[] = {
    {"zept", Editor},
    {"zeptview", launcher::RunLauncher},
    {"zeptfx", renderer::RunRenderer},
};

}  // namespace

int main() {
    // The page's file system starts with a mask that would leave every new
    // file without read or write permission.
    ::umask(022);
    platform::RunWebPage(kPrograms, std::filesystem::current_path().string());
}
