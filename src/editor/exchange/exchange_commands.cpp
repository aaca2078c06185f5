#include "editor/exchange/exchange_commands.h"

#include <filesystem>
#include <vector>

#include "editor/exchange/model_export.h"
#include "editor/exchange/model_import.h"
#include "editor/files/directory.h"
#include "editor/files/file_dialogs.h"
#include "editor/model/file_commands.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr const char* kTitle = "ZEPT Designer";
constexpr int kTextStlItem = 3, kEnabledLayersItem = 2;

// Whether to keep a file's units when they fit the grid.
ImportScale AskScale(Editor& ed) {
    return MessageBox(ed, "The coordinates fit the grid as they\rare. Keep their units? (No scales the\rmodel to " +
                              std::to_string(int(kWorkingSize)) + " units across.)",
                      kTitle, kMessageYesNo) == 1
               ? ImportScale::Keep
               : ImportScale::Fit;
}

}  // namespace

void ImportModel(Editor& ed) {
    std::string name = ImportModelDialog(ed);
    if (!name.empty()) {
        RepaintMainScreen(ed);
        MessageBox(ed, "Importing file, please wait...", kTitle, kMessageNotice);
        toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
        ImportedModel model;
        std::string message;
        bool read = ReadForeignModel(platform::DosToNative(ModelPath(ed.CurrentDrive, ed.CurrentFolder, name)), model,
                                     message);
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        RepaintMainScreen(ed);
        bool added = read && AddImportedFaces(ed, model, model.fits ? AskScale(ed) : ImportScale::Fit, message);
        RepaintMainScreen(ed);
        MessageBox(ed, message, kTitle, added ? kMessageInfo : kMessageOk);
    }
    RepaintMainScreen(ed);
}

void ExportModel(Editor& ed) {
    std::string name = ExportModelDialog(ed);
    if (!name.empty()) {
        std::string path = ModelPath(ed.CurrentDrive, ed.CurrentFolder, name);
        if (MayWriteFile(ed, path, name)) {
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
            MessageBox(ed, message, kTitle, ok ? kMessageInfo : kMessageOk);
        }
    }
    RepaintMainScreen(ed);
}

}  // namespace editor
