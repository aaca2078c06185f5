// The native side of the browser test: the programs on headless machines,
// in a fresh program folder, do what the browser test does in the page,
// and leave their screens, files and frames there to be compared.
//   zept_web_reference FOLDER
// FOLDER gets main.png (the main screen after the splash); face.png,
// zept/UNTITLED.3DP and UNTITLED.STL (its download as STL) after Add Face,
// a corner drag and File > Save; handed-over.png, the screen the editor
// leaves for the preview; and frames.txt, the FNV-1a hash of each frame
// the renderer shows of that model in its first 400 ticks, one per line.
// The steps are the browser test's, in frame pixels.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "editor/app/editor_main.h"
#include "editor/exchange/model_export.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "platform/headless/headless_machine.h"
#include "renderer/zeptfx.h"

namespace {

namespace fs = std::filesystem;

// Runs a fresh editor, as a new process (its machine, and with it its hold
// on the folder, ends with it), until the script is used up or the editor
// hands over; then keeps its screen in shot. False when it ended otherwise.
bool RunEditorScript(const platform::InputScript& script, const fs::path& shot, bool handsOver = false) {
    platform::HeadlessMachine machine;
    machine.SetGraceTicks(140);
    machine.Play(script);
    try {
        editor::RunEditor(machine);
    } catch (const platform::ScriptExhausted&) {
        if (handsOver) return false;
    } catch (const platform::ProgramEnded&) {
        if (machine.Execs().empty()) return false;
    }
    return machine.WriteScreenshot(shot.string());
}

// Keeps the hash of every screen shown.
struct FrameRecorder : platform::HeadlessMachine {
    std::set<uint64_t> frames;
    void Tick() override {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (uint8_t byte : video_.Compose(true)) hash = (hash ^ byte) * 0x100000001b3ull;
        frames.insert(hash);
        HeadlessMachine::Tick();
    }
};

platform::InputScript Choose(platform::InputScript script, int titleX, int itemY) {
    return script.Move(titleX, 6).Press().Wait(56).Move(titleX, itemY).Wait(20).Release().Wait(30);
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

    if (!RunEditorScript(platform::InputScript(), out / "main.png")) return 1;

    platform::InputScript edit;
    edit.Wait(200).Click(18, 275).Wait(10);   // Add Face: a face round the centre
    edit.Drag(418, 216, 398, 196).Wait(10);  // its top left corner two cells up and left
    edit = Choose(edit, 520, 42);            // File > Save
    edit.Key('\r').Wait(100);                // Save As: UNTITLED.3DP
    if (!RunEditorScript(edit, out / "face.png")) return 1;

    // The STL a download of the saved model gives.
    platform::HeadlessMachine exporter;
    editor::Editor saved(exporter);
    editor::CreateFaceArrays(saved);
    std::string message;
    if (editor::ReadModelFile(saved, "UNTITLED.3DP") != editor::kModelFileOk ||
        !editor::ExportModelFile(saved, (out / "UNTITLED.STL").string(), {}, message))
        return 1;

    // The launcher only has to be there: the exec is recorded, not made.
    std::ofstream("zeptview").close();
    fs::permissions("zeptview", fs::perms::owner_all);
    platform::InputScript preview;
    preview.Wait(200);
    preview = Choose(preview, 520, 31).Key('\r').Wait(60);  // File > Load Model...: UNTITLED.3DP
    preview = Choose(preview, 560, 20);                     // Render > Preview In Real-time
    if (!RunEditorScript(preview, out / "handed-over.png", true)) return 1;

    FrameRecorder renderer;
    renderer.Play(platform::InputScript().Wait(400).Key(27));
    if (renderer::RunRenderer(renderer) != 0) return 1;
    std::ofstream frames(out / "frames.txt");
    for (uint64_t hash : renderer.frames) frames << std::hex << hash << '\n';
    return frames ? 0 : 1;
}
