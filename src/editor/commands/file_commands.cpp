#include "editor/commands/file_commands.h"

#include <cstdlib>
#include <filesystem>

#include "editor/edit/history.h"
#include "editor/exchange/exchange_commands.h"
#include "editor/exchange/model_export.h"
#include "editor/files/directory.h"
#include "editor/files/file_dialogs.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "editor/views/edit_view.h"
#include "editor/views/side_panels.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr const char* kTitle = "ZEPT Designer";

void RedrawEditView(Editor& ed) {
    toolkit::HideMouse(ed);
    DrawEditView(ed, ViewPaint::Fresh, true);
    toolkit::ShowMouse(ed);
}

// Reads the model from path; on failure tells the user and leaves the model
// as it was. True when the model was read.
bool ReadModel(Editor& ed, const std::string& path) {
    int16_t result = ReadModelFile(ed, path);
    if (result == kModelFileOk) {
        ed.iso.SetRedrawDue(true);
        return true;
    }
    MessageBox(ed, ModelFileMessage(ed, result), kTitle, kMessageOk);
    return false;
}

// Writes the model as version 1 in place of whatever path holds; the old
// file goes only once the new one is complete, so it is not deleted first.
// A failed write leaves the old file and the model unsaved, and says so.
bool WriteModel(Editor& ed, const std::string& path) {
    int16_t result = WriteModelFile(ed, path, kModelBinary);
    if (result == kModelFileOk) {
        ed.model.SetModified(false);
        return true;
    }
    MessageBox(ed, ModelFileMessage(ed, result), kTitle, kMessageOk);
    return false;
}

}  // namespace

std::string ModelPath(const std::string& drive, const std::string& folder, const std::string& name) {
    return FolderPath(drive, folder) + "\\" + name;
}

void NewModel(Editor& ed) {
    if (ConfirmDiscardChanges(ed) == 1) return;
    ed.iso.SetRedrawDue(true);
    ClearModel(ed);
    ed.model.SelectionCount = 0;
    ed.file.ModelFileName.clear();
    // A new model starts with the default layers, not the names and hidden
    // layers of the one before, which new faces would otherwise vanish into.
    ResetLayers(ed);
    StartHistory(ed);
    RedrawEditView(ed);
    if (ed.view.ActivePanel == kLayerPage) {
        toolkit::HideMouse(ed);
        DrawSidePanel(ed, false);
        toolkit::ShowMouse(ed);
    }
}

void LoadModel(Editor& ed) {
    if (ConfirmDiscardChanges(ed) == 1) return;
    std::string name = LoadModelDialog(ed);
    if (!name.empty()) {
        MessageBox(ed, "Loading file, please wait...", kTitle, kMessageNotice);
        if (ReadModel(ed, ModelPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder, name))) {
            ed.file.ModelFileName = name;
            ed.model.SetModified(false);
            ed.folders.ModelDrive = ed.folders.CurrentDrive;
            ed.folders.ModelFolder = ed.folders.CurrentFolder;
            StartHistory(ed);
        }
    }
    RepaintMainScreen(ed);
}

namespace {

// The absolute, normalised form of a host path as given.
std::string FullHostPath(const std::string& nativePath) {
    std::error_code ec;
    return std::filesystem::absolute(nativePath, ec).lexically_normal().string();
}

// The DOS drive, folder and name of a host file, when its DOS path leads
// back to it; a name DOS cannot hold (a backslash in it) has none.
bool DosPlaceOf(const std::string& full, std::string& drive, std::string& folder, std::string& name) {
    const std::string dos = platform::NativeToDos(full);
    const size_t cut = dos.rfind('\\');
    if (cut == std::string::npos || platform::DosToNative(dos) != full) return false;
    const std::string folderPath = dos.substr(0, cut);
    drive = folderPath.substr(0, 1);
    folder = folderPath.size() > 3 ? folderPath.substr(3) : "";
    name = dos.substr(cut + 1);
    return true;
}

}  // namespace

std::string OpenModelFile(Editor& ed, const std::string& nativePath) {
    const std::string full = FullHostPath(nativePath);
    // A host path, read as it stands: no case folding, no backslash taken
    // for a folder.
    int16_t result = ReadModelHostFile(ed, full);
    if (result != kModelFileOk) return ModelFileMessage(ed, result);
    ed.iso.SetRedrawDue(true);
    ed.model.SetModified(false);
    ed.file.ModelFileName.clear();
    // Save goes back to the file only when the DOS name of it leads there
    // again; otherwise it is saved under a name chosen in the dialog.
    std::string drive, folder, name;
    if (DosPlaceOf(full, drive, folder, name)) {
        ed.file.ModelFileName = name;
        ed.folders.CurrentDrive = ed.folders.ModelDrive = drive;
        ed.folders.CurrentFolder = ed.folders.ModelFolder = folder;
    }
    StartHistory(ed);
    return {};
}

void StartDialogsBeside(Editor& ed, const std::string& nativePath) {
    // A named model's folder is where Save goes: it stays.
    if (!ed.file.ModelFileName.empty()) return;
    const std::string full = FullHostPath(nativePath);
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(full).parent_path(), ec)) return;
    std::string drive, folder, name;
    if (!DosPlaceOf(full, drive, folder, name)) return;
    ed.folders.CurrentDrive = ed.folders.ModelDrive = drive;
    ed.folders.CurrentFolder = ed.folders.ModelFolder = folder;
}

namespace {

// The model handed to the user as a file: the .3DP as Save writes it, or
// an export, written into a folder of its own and read back (an OBJ comes
// with its MTL).
void HandOutModel(Editor& ed, const std::string& format) {
    const std::string name = ed.file.ModelFileName.empty() ? "UNTITLED.3DP" : ed.file.ModelFileName;
    if (format.empty() || format == "3DP") {
        ed.machine.OfferDownload(name, ModelFileBytes(ed, kModelBinary));
        return;
    }
    const std::string exportName = std::filesystem::path(name).stem().string() + "." + format;
    std::string message;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zept-download-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        MessageBox(ed, exportName + " could not be written\r(no folder for it)", kTitle, kMessageOk);
        return;
    }
    const std::filesystem::path folder = pattern;
    if (ExportModelFile(ed, (folder / exportName).string(), ExportChoice{}, message)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::string bytes, error;
            if (platform::ReadWholeFile(entry.path().string(), bytes, error, size_t(1) << 30))
                ed.machine.OfferDownload(entry.path().filename().string(), bytes);
        }
    } else {
        MessageBox(ed, message, kTitle, kMessageOk);
    }
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

void ActOnOutsideRequest(Editor& ed) {
    platform::OutsideRequest request = ed.machine.TakeOutsideRequest();
    if (request.kind == platform::OutsideRequest::OpenModel) {
        bool opened = false;
        if (ConfirmDiscardChanges(ed) != 1) {
            MessageBox(ed, "Loading file, please wait...", kTitle, kMessageNotice);
            std::string problem = OpenModelFile(ed, request.path);
            opened = problem.empty();
            if (!opened) MessageBox(ed, problem, kTitle, kMessageOk);
            RepaintMainScreen(ed);
        }
        if (!opened) ed.machine.ModelNotOpened(request.path);
    }
    // A foreign file from outside comes in as the Import command brings
    // it, one step to undo.
    if (request.kind == platform::OutsideRequest::ImportModel) {
        BeginStep(ed, "Import Model");
        ImportModelFile(ed, request.path);
        EndStep(ed);
        RepaintMainScreen(ed);
    }
    if (request.kind == platform::OutsideRequest::DownloadModel) HandOutModel(ed, request.format);
}

void SaveModel(Editor& ed) {
    if (ed.file.ModelFileName.empty()) {
        SaveModelAs(ed);
        return;
    }
    WriteModel(ed, ModelPath(ed.folders.ModelDrive, ed.folders.ModelFolder, ed.file.ModelFileName));
    RedrawEditView(ed);
}

bool MayWriteFile(Editor& ed, const std::string& path, const std::string& name) {
    const int16_t kind = FileExists(path);
    if (kind == 2) {
        MessageBox(ed, name + " is a folder,\rplease choose another name", kTitle, kMessageOk);
        return false;
    }
    return kind != 1 || MessageBox(ed, "Are you sure you want to overwrite\rthis file: " + name, kTitle, kMessageYesNo) == 1;
}

void SaveModelAs(Editor& ed) {
    std::string name = SaveAsDialog(ed);
    if (!name.empty()) {
        if (name.find('.') == std::string::npos) name += ".3DP";
        std::string path = ModelPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder, name);
        if (MayWriteFile(ed, path, name)) {
            MessageBox(ed, "Saving file, please wait...", kTitle, kMessageNotice);
            if (WriteModel(ed, path)) {
                ed.file.ModelFileName = name;
                ed.folders.ModelDrive = ed.folders.CurrentDrive;
                ed.folders.ModelFolder = ed.folders.CurrentFolder;
            }
        }
    }
    RepaintMainScreen(ed);
}

void RevertModel(Editor& ed) {
    if (ed.file.ModelFileName.empty()) {
        MessageBox(ed, "Cannot revert a model that has\rnot been saved", kTitle, kMessageOk);
        return;
    }
    if (ConfirmDiscardChanges(ed) == 1) return;
    if (!ReadModel(ed, ModelPath(ed.folders.ModelDrive, ed.folders.ModelFolder, ed.file.ModelFileName))) return;
    ed.model.SetModified(false);
    // The file brings back its layer labels and states: the layer panel
    // shows them too, not only the view.
    RepaintMainScreen(ed);
}

}  // namespace editor
