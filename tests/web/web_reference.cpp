// The native side of the browser test: the editor on a headless machine,
// in a fresh program folder, does what the browser test does in the page,
// and leaves its screens and its saved model there to be compared.
//   zept_web_reference FOLDER
// FOLDER gets main.png (the main screen after the splash), and face.png
// and zept/UNTITLED.3DP after Add Face, a corner drag and File > Save. The
// steps are the browser test's, in frame pixels.
#include <filesystem>
#include <iostream>

#include "editor/app/editor_main.h"
#include "platform/headless/headless_machine.h"

namespace {

namespace fs = std::filesystem;

// Runs the editor until the script is used up; false if it ended instead.
bool RunScript(platform::HeadlessMachine& machine, const platform::InputScript& script) {
    machine.Play(script);
    try {
        editor::RunEditor(machine);
    } catch (const platform::ScriptExhausted&) {
        return true;
    } catch (const platform::ProgramEnded&) {
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zept_web_reference FOLDER\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out / "zept");
    fs::copy(fs::path(ZEPT_PROGRAM_DIR) / "DATA", out / "zept" / "DATA", fs::copy_options::recursive);
    fs::current_path(out / "zept");

    platform::HeadlessMachine machine;
    machine.SetGraceTicks(140);
    if (!RunScript(machine, platform::InputScript()) || !machine.WriteScreenshot((out / "main.png").string())) return 1;

    platform::HeadlessMachine second;
    second.SetGraceTicks(140);
    platform::InputScript edit;
    edit.Wait(200).Click(18, 275).Wait(10);              // Add Face: a face round the centre
    edit.Drag(418, 216, 398, 196).Wait(10);             // its top left corner two cells up and left
    edit.Move(520, 6).Press().Wait(56).Move(520, 42).Wait(20).Release().Wait(30);  // File > Save
    edit.Key('\r').Wait(100);                           // Save As: UNTITLED.3DP
    if (!RunScript(second, edit) || !second.WriteScreenshot((out / "face.png").string())) return 1;
    return 0;
}
