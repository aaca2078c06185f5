#include "editor/exchange/exchange_commands.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "editor/commands/file_commands.h"
#include "editor/exchange/model_export.h"
#include "editor/exchange/model_import.h"
#include "editor/files/directory.h"
#include "editor/files/file_dialogs.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr const char* kTitle = "ZEPT Designer";
constexpr int kTextStlItem = 3, kEnabledLayersItem = 2;
constexpr size_t kBoxLine = 73;  // characters on a line of an information box

// The export summary is one line on the command line; in the box its parts
// go on lines of their own when it is longer than a line, rather than being
// cut inside a word.
std::string BoxLines(std::string text) {
    if (text.size() <= kBoxLine) return text;
    for (size_t at; (at = text.find(", ")) != std::string::npos;) text.replace(at, 2, ",\r");
    return text;
}

// Whether to keep a file's units, asked only when keeping them loses
// nothing; Return answers Yes, which is that lossless choice.
ImportScale AskScale(Editor& ed, const ImportedModel& model) {
    if (model.keepLoses) return ImportScale::Fit;
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", model.fit.factor);
    return MessageBox(ed, std::string("The coordinates fit the grid as they\rare. Keep their units? (No scales the\rmodel by ") +
                              factor + " to fill the view.)",
                      kTitle, kMessageYesNo) == 1
               ? ImportScale::Keep
               : ImportScale::Fit;
}

// The OBJ's MTL is written under a name the user did not type: one of
// that name already there is replaced only once the user agrees.
bool MayWriteCompanion(Editor& ed, const std::string& nativePath) {
    const std::string companion = CompanionFile(nativePath);
    struct stat st {};
    if (companion.empty() || ::lstat(companion.c_str(), &st) != 0) return true;
    const std::string name = std::filesystem::path(companion).filename().string();
    return MessageBox(ed, "The model's materials go to " + name + ",\rwhich is there already. Overwrite it?",
                      kTitle, kMessageYesNo) == 1;
}

}  // namespace

void ImportModel(Editor& ed) {
    std::string name = ImportModelDialog(ed);
    if (!name.empty()) {
        RepaintMainScreen(ed);
        ImportModelFile(ed, platform::DosToNative(ModelPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder, name)));
    }
    RepaintMainScreen(ed);
}

void ImportModelFile(Editor& ed, const std::string& nativePath) {
    MessageBox(ed, "Importing file, please wait...", kTitle, kMessageNotice);
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    ImportedModel model;
    std::string message;
    ChildLimits limits;
    limits.machine = &ed.machine;
    bool read = ReadForeignModel(nativePath, model, message, limits);
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    RepaintMainScreen(ed);
    bool added = read && AddImportedFaces(ed, model, AskScale(ed, model), message);
    RepaintMainScreen(ed);
    MessageBox(ed, message, kTitle, added ? kMessageInfo : kMessageOk);
}

void ExportModel(Editor& ed) {
    std::string name = ExportModelDialog(ed);
    if (!name.empty()) {
        std::string path = ModelPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder, name);
        if (MayWriteFile(ed, path, name) && MayWriteCompanion(ed, platform::DosToNative(path))) {
            RepaintMainScreen(ed);
            MessageBox(ed, "Exporting, please wait...", kTitle, kMessageNotice);
            ExportChoice choice;
            choice.asciiStl = ed.DropLists[kExportFormatList].selected == kTextStlItem;
            choice.enabledLayersOnly = ed.DropLists[kExportLayerList].selected == kEnabledLayersItem;
            std::string message;
            std::vector<std::string> written;
            bool ok = ExportModelFile(ed, platform::DosToNative(path), choice, message, &written);
            // Where files are only the program's (the web page), the user
            // gets them as downloads too.
            for (const std::string& file : written) {
                std::string bytes, error;
                if (platform::ReadWholeFile(file, bytes, error, size_t(1) << 30))
                    ed.machine.OfferDownload(std::filesystem::path(file).filename().string(), bytes);
            }
            RepaintMainScreen(ed);
            MessageBox(ed, ok ? BoxLines(message) : message, kTitle, ok ? kMessageInfo : kMessageOk);
        }
    }
    RepaintMainScreen(ed);
}

}  // namespace editor
