// Writes the seed corpora: small files as the programs themselves write
// them. Usage: make_seeds <seed folder>; one subfolder per target.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/app/settings_file.h"
#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/edit/history_file.h"
#include "editor/exchange/plain_faces.h"
#include "editor/model/model_file.h"
#include "fuzz_support.h"
#include "platform/dos_path.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

// Binary mode keeps line feeds and zero bytes as given. The stream is a temporary, so the file is
// closed when the statement ends and can be read or renamed at once.
void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void AddFace(Editor& ed, int layer, int base) {
    int f = AppendFace(ed, layer);
    for (int c = 1; c <= 4; ++c)
        ed.model.FaceCorners[f][c] = {int16_t(base + c), int16_t(-base - 10 * c), int16_t(base * c)};
}

void ModelSeeds(Editor& ed, const fs::path& model, const fs::path& scene) {
    Put(model / "empty.3dp", ModelFileBytes(ed, kModelBinary));
    Put(scene / "empty.tmp", ModelFileBytes(ed, kModelText));
    AddFace(ed, 0, 1);
    AddFace(ed, 2, -300);
    AddFace(ed, 15, 7);
    ed.model.FaceCorners[3][4] = {-32768, 32767, 0};
    LayerLabel(ed, 4) = toolkit::ListItem(std::string(1, char(204)) + " Wheels");
    ToggleLayerEnabled(ed, 9);
    const std::string binary = ModelFileBytes(ed, kModelBinary), text = ModelFileBytes(ed, kModelText);
    Put(model / "three.3dp", binary);
    Put(model / "three.txt", text);
    Put(scene / "three.tmp", text);
    // One extra block of 2 x 3 bytes, which the reader passes over.
    std::string block = binary;
    block[27] = 1;
    block.insert(29, std::string("BLOCK") + '\2' + '\0' + '\3' + '\0' + std::string(6, 'p') + std::string(200, 'q'));
    Put(model / "block.3dp", block);
    Put(model / "version2.3dp", "3DP_2");
    ClearModel(ed);
}

void SettingsSeeds(Editor& ed, const fs::path& folder) {
    ed.folders.ProgramFolder = platform::NativeToDos(folder.string());
    SetSettingsStartValues(ed);
    LoadSettingsFile(ed);  // creates the default file
    fs::rename(folder / "zept.ini", folder / "default.ini");
    ed.settings.IsoMode = DiagonalStyle::LayerColour;
    ed.settings.DragMode = DragStyle::Rectangle;
    ed.settings.IsoPoints = OnOff::On;
    ed.settings.GridSize = 25;
    ed.settings.EditView = ViewDirection::Top;
    ed.settings.RowOffset = -12;
    ed.settings.ColumnOffset = 300;
    ed.settings.HandOffModelName.Set("VASE.3DP");
    ed.settings.IsoAutoRotate = 1;
    std::string error;
    if (!SaveSettingsFile(ed, true, error)) std::exit(1);
    fs::rename(folder / "zept.ini", folder / "changed.ini");
}

// Histories that end at the sample model, as the file after its two
// checksums: one undone to its start, one with steps on both sides.
void HistorySeeds(Editor& ed, const fs::path& folder) {
    auto start = [&] {
        ClearModel(ed);
        ResetLayers(ed);
        zept_fuzz::SampleModel(ed);
        ed.model.SelectedFaces[1] = 1;
        ed.model.SelectedFaces[2] = 3;
        ed.model.SelectionCount = 2;
        ed.model.ModelModified = -1;
        StartHistory(ed);
    };
    start();
    RunStep(ed, "Flip Horizontal", FlipSelectionHorizontal);
    RunStep(ed, "Duplicate Selection", DuplicateSelection);
    RunStep(ed, "Toggle Layer", ToggleLayer);
    RunStep(ed, "Add Face", editor::AddFace);
    RunStep(ed, "Delete Selection", DeleteSelection);
    while (!UndoName(ed).empty()) Undo(ed);
    Put(folder / "undone.his", HistoryFileBytes(ed).substr(16));
    // A flip done twice ends where it began (face 3 has a corner at -32768,
    // whose mirror image saturates).
    start();
    ed.model.SelectedFaces[2] = 2;
    FlipSelectionVertical(ed);
    StartHistory(ed);
    RunStep(ed, "Flip Vertical", FlipSelectionVertical);
    RunStep(ed, "Duplicate Selection", DuplicateSelection);
    Undo(ed);
    Put(folder / "midway.his", HistoryFileBytes(ed).substr(16));
    StartHistory(ed);
    ClearModel(ed);
}

void HelpSeeds(const fs::path& folder) {
    // The first line is the chapter the target looks up; the rest is the help file, with two
    // chapters that link to each other.
    Put(folder / "tags.hfl",
        "Index\n; a comment line\n"
        "<chunk>Index Contents<cr>\r\nSome <+bold>bold<-bold> and <+italic>slanted<-italic> words.<cr>"
        "<tab>Tabbed<indent>indented<unindent><line><cr><link>Other,the other chapter</link>.<pagebrk>"
        "Second page<eof>\r\n<chunk>Other Second<cr>\r\nBack to the <link>Index,index</link><eof>");
    // Ends inside a tag, with no end mark.
    Put(folder / "cut.hfl", "Other\n<chunk>Other Title<cr>\r\nA word <+bo");
}

// The import child's answers: faces of several sizes and groups, a
// failure with its reason.
void PlainFacesSeeds(const fs::path& folder) {
    PlainFaces faces;
    faces.groups = {"Layer_0", "Steel plate", ""};
    // Each polygon starts with its index into the groups, counted from 0.
    faces.polygons.push_back({0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}});
    faces.polygons.push_back({1, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}}});
    faces.polygons.push_back({2, {{1, 2, 3}, {4e4, 5, 6}, {7, -8e4, 9}, {1, 1, 1e9}, {0.5, 0.25, 0.125}}});
    Put(folder / "three.pf", PlainFacesBytes(faces));
    Put(folder / "failure.pf", PlainFailureBytes("OBJ-file is too small."));
}

// The thumbnailer's and the page's inputs are model files: an edge byte
// before each for the one, a name byte after each for the other.
void ModelFileUsers(const fs::path& models, const fs::path& thumbnail, const fs::path& upload) {
    for (const auto& entry : fs::directory_iterator(models)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::string name = entry.path().filename().string();
        Put(thumbnail / name, std::string(1, char(47)) + bytes);
        Put(upload / name, bytes + char(name.size()));
    }
}

// Command lines, their arguments separated by zero bytes.
void CommandLineSeeds(const fs::path& folder) {
    using namespace std::string_literals;
    Put(folder / "open", "../models/cup.3dp"s);
    Put(folder / "open_marked", "--\0-cup.3dp"s);
    Put(folder / "export", "--export\0--ascii\0--enabled-layers\0M.3DP\0out.stl"s);
    Put(folder / "export_obj", "--export\0--force\0--\0-m.3dp\0sub\\scene.OBJ"s);
    Put(folder / "import", "--import\0--fit\0in.glb\0Model.3dp"s);
    Put(folder / "help", "--help"s);
}

// Models for the export writers, as their target reads them: a scale byte,
// the enabled layers, the choices, then a face in 13 bytes (layer, corners).
void ExportWritersSeeds(const fs::path& folder) {
    using Face = std::array<std::array<int, 3>, 4>;
    auto model = [](int shift, int choices, const std::vector<std::pair<int, Face>>& faces) {
        std::string bytes{char(shift), char(0xFF), char(0x7F), char(choices)};
        for (const auto& [layer, corners] : faces) {
            bytes += char(layer);
            for (const auto& c : corners)
                for (int x : c) bytes += char(int8_t(x));
        }
        return bytes;
    };
    auto cube = [](int lo, int hi, int layer) {
        return std::vector<std::pair<int, Face>>{
            {layer, {{{lo, lo, lo}, {lo, hi, lo}, {lo, hi, hi}, {lo, lo, hi}}}},
            {layer, {{{hi, lo, lo}, {hi, hi, lo}, {hi, hi, hi}, {hi, lo, hi}}}},
            {layer, {{{lo, lo, lo}, {hi, lo, lo}, {hi, lo, hi}, {lo, lo, hi}}}},
            {layer, {{{lo, hi, hi}, {hi, hi, hi}, {hi, hi, lo}, {lo, hi, lo}}}},
            {layer, {{{lo, lo, lo}, {lo, hi, lo}, {hi, hi, lo}, {hi, lo, lo}}}},
            {layer, {{{lo, lo, hi}, {hi, lo, hi}, {hi, hi, hi}, {lo, hi, hi}}}}};
    };
    Put(folder / "dart", model(0, 0, {{0, {{{0, 0, 0}, {5, -4, 0}, {10, 0, 0}, {5, -10, 0}}}}}));
    auto hollow = cube(-50, 50, 0);
    for (const auto& f : cube(-20, 20, 0)) hollow.push_back(f);
    Put(folder / "hollow", model(2, 0, hollow));
    auto doubled = cube(0, 10, 3);
    doubled.push_back({5, {doubled[2].second[3], doubled[2].second[2], doubled[2].second[1], doubled[2].second[0]}});
    doubled.push_back({0, {{{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}}}});
    Put(folder / "doubled", model(1, 1, doubled));
    Put(folder / "open", model(0, 0, {{0, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}},
                                      {0, {{{10, 0, 0}, {10, 0, 10}, {10, 10, 10}, {10, 10, 0}}}},
                                      {1, {{{0, 0, 0}, {0, 0, 0}, {3, 3, 3}, {0, 0, 0}}}}}));
}

// Faces for the mapping: a split quad, a fan, a concave pair and a bent
// quad in metres on layers 0 and 3 held; then a larger unit, +Z up, fitted.
void ImportMappingSeeds(const fs::path& folder) {
    auto tri = [](std::string& s, int group, std::array<int, 9> v) {
        s += char(group);
        for (int x : v) s += char(int8_t(x));
    };
    std::string s = {char(0x09), char(0x00), char(0x00), char(3)};
    tri(s, 0, {0, 0, 0, 9, 0, 0, 9, 9, 0});
    tri(s, 0, {0, 0, 0, 9, 9, 0, 0, 9, 0});
    for (int k = 0; k < 4; ++k) tri(s, 1, {0, 0, 5, 10 - 3 * k, 3 * k, 5, 7 - 3 * k, 3 * k + 3, 5});
    tri(s, 2, {0, 0, 0, 5, 4, 0, 10, 0, 0});
    tri(s, 2, {0, 0, 0, 10, 0, 0, 5, 10, 0});
    s += char(0x40);  // a quad
    for (int x : {0, 0, 0, 100, 0, 1, 100, 100, 0, 0, 100, -1}) s += char(int8_t(x));
    Put(folder / "shapes.im", s);
    s[2] = char(1 | 2 | (9 << 2));
    Put(folder / "fitted.im", s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = fs::absolute(argv[1]);
    for (const char* t : {"model_file", "settings_file", "help_file", "scene", "history_file", "plain_faces", "thumbnail",
                          "web_upload", "command_line", "export_writers",
                          "import_mapping"})
        fs::create_directories(root / t);
    zept_fuzz::HeadlessEditor h;
    ModelSeeds(h.ed, root / "model_file", root / "scene");
    SettingsSeeds(h.ed, root / "settings_file");
    HelpSeeds(root / "help_file");
    HistorySeeds(h.ed, root / "history_file");
    PlainFacesSeeds(root / "plain_faces");
    ModelFileUsers(root / "model_file", root / "thumbnail", root / "web_upload");
    CommandLineSeeds(root / "command_line");
    ExportWritersSeeds(root / "export_writers");
    ImportMappingSeeds(root / "import_mapping");
    return 0;
}
