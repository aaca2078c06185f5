#include "editor/app/editor_main.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/app/info_boxes.h"
#include "editor/app/key_table.h"
#include "editor/app/program_folder.h"
#include "editor/app/settings_file.h"
#include "editor/app/splash.h"
#include "editor/app/version.h"
#include "editor/commands/file_commands.h"
#include "editor/commands/hand_off.h"
#include "editor/edit/history.h"
#include "editor/edit/modelling_commands.h"
#include "editor/exchange/exchange_commands.h"
#include "editor/files/directory.h"
#include "editor/help/help_viewer.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "editor/screen/palette.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/iso_view.h"
#include "editor/views/line_drawing.h"
#include "editor/views/picking.h"
#include "editor/views/side_panels.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "platform/video_state.h"
#include "toolkit/button_images.h"
#include "toolkit/close_request.h"
#include "toolkit/fatal_error.h"
#include "toolkit/graphics.h"
#include "toolkit/menus.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/tool_tip.h"

namespace editor {

namespace {

constexpr int kNewItem = 1, kLoadItem = 2, kSaveItem = 3, kSaveAsItem = 4, kImportItem = 6, kExportItem = 7,
              kRevertItem = 9, kExitItem = 11;
constexpr int kPreviewItem = 1;
constexpr int kHelpIndexItem = 1, kAboutItem = 3, kMemoryItem = 4;

void ActOnFileMenu(Editor& ed, int item) {
    switch (item) {
        case kNewItem: NewModel(ed); break;
        case kLoadItem: LoadModel(ed); break;
        case kSaveItem: SaveModel(ed); break;
        case kSaveAsItem: SaveModelAs(ed); break;
        case kImportItem: ImportModel(ed); break;
        case kExportItem: ExportModel(ed); break;
        case kRevertItem: RevertModel(ed); break;
        case kExitItem: ExitToOs(ed); break;
        default: break;
    }
}

// A command of the File menu is one step, named as its item.
void ActOnFileMenuAsStep(Editor& ed, int item) {
    if (item == 0) return;
    std::string name = ed.TempItems[item];
    name.erase(name.find_last_not_of('.') + 1);
    BeginStep(ed, name);
    ActOnFileMenu(ed, item);
    EndStep(ed);
}

void ActOnEditMenu(Editor& ed, int item) {
    switch (item) {
        case kUndoItem: Undo(ed); break;
        case kRedoItem: Redo(ed); break;
        case kFourViewsItem: ToggleFourViews(ed); break;
        case kSelectAllItem: RunStep(ed, "Select All", SelectAll); break;
        case kSelectNoneItem: RunStep(ed, "Select None", SelectNone); break;
        case kInvertSelectionItem: RunStep(ed, "Invert Selection", InvertSelection); break;
        case kSelectLayerItem: RunStep(ed, "Select Layer", SelectLayer); break;
        case kMoveSelectionItem: RunStep(ed, "Move Selection", MoveSelectionBy); break;
        case kDrawLineFacesItem: RunStep(ed, "Draw Line Faces", DrawLineFaces); break;
        default: break;
    }
}

void ActOnHelpMenu(Editor& ed, int item) {
    switch (item) {
        case kHelpIndexItem: ShowHelp(ed, "Index"); break;
        case kAboutItem: ShowAbout(ed); break;
        case kMemoryItem: ShowMemoryUsage(ed); break;
        default: break;
    }
}

void LoadCursors(Editor& ed) {
    const char* files[] = {"", "hand.crs", "std.crs", "wait.crs"};
    for (int slot = 1; slot <= 3; ++slot) {
        std::string report = toolkit::LoadCursorFile(ed, slot, DataFilePath(ed, files[slot]));
        if (report.empty()) continue;
        ed.machine.SetVideoMode(platform::VideoMode::Text80x25);
        ed.machine.PrintLine(report);
        // Started from the desktop, nobody sees the text screen.
        ed.machine.ShowFatalReport(report);
        ed.machine.EndProgram(1);
    }
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
}

// Steps 18 and 19: everything is drawn while every colour is black, then
// the palette comes back and the finished screen appears at once.
void RevealMainScreen(Editor& ed) {
    ed.machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
    for (int i = 0; i < 256; ++i) toolkit::SetPaletteEntry(ed, i, 0, 0, 0);
    toolkit::FillRect(ed, 0, 0, 639, 479, 3);
    DrawEditView(ed, ViewPaint::Fresh, true);
    DrawScreenFrame(ed);
    toolkit::ShowMouse(ed);
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb6 c = ScreenPaletteEntry(i);
        toolkit::SetPaletteEntry(ed, i, c.r, c.g, c.b);
    }
}

}  // namespace

std::string DataFilePath(const Editor& ed, const std::string& name) {
    return platform::DosToNative(ed.folders.ProgramFolder + "\\DATA\\" + name);
}

void StartUp(Editor& ed, const std::string& modelPath) {
    toolkit::InitMouse(ed);
    CreateFaceArrays(ed);
    // The folder deleted while a preview ran: everything the editor would
    // read or write was in it.
    std::string folder, error;
    if (!platform::CurrentNativeFolder(folder, error))
        toolkit::FatalError(ed, 100, (folder.empty() ? "the program folder" : platform::NativeToDos(folder)) + ": " + error);
    ed.folders.ProgramFolder = GetDefaultPath();
    // Named from where the editor was started, which a second editor
    // leaves for an instance folder of its own.
    const std::string model = modelPath.empty() ? "" : (std::filesystem::path(folder) / modelPath).string();
    const std::string userFolder = HoldProgramFolder(ed);

    // Coming back from the preview continues the session: no splash, the
    // main screen as soon as it is ready.
    const bool resuming = HandOffPending(ed);
    if (!resuming) {
        ed.machine.SetVideoMode(platform::VideoMode::Mcga320x200x256);
        ShowSplash(ed, DataFilePath(ed, "splash.scr"));
        ed.machine.Present();
    }
    toolkit::BuildBitMaskTable(ed);

    ed.folders.CurrentDrive = userFolder.substr(0, 1);
    ed.folders.CurrentFolder = userFolder.size() > 3 ? userFolder.substr(3) : "";
    ed.folders.ModelDrive = ed.folders.CurrentDrive;
    ed.folders.ModelFolder = ed.folders.CurrentFolder;
    SetSettingsStartValues(ed);
    ed.model.SetModified(false);
    ed.folders.HelpFilePath = ed.folders.ProgramFolder + "\\DATA\\zept.hfl";
    ResetLayers(ed);
    toolkit::SetMouseRange(ed, 0, 0, 640, 480);

    // Said on the main screen once it is up: the text screen is long gone
    // by then. The model the user asked for comes after a pending hand-off,
    // so it is the one on the screen.
    const std::string problems[] = {LoadSettingsFile(ed), ResumeFromHandOff(ed),
                                    model.empty() ? "" : OpenModelFile(ed, model)};
    if (!problems[2].empty()) StartDialogsBeside(ed, model);

    ed.ScreenLastRow = 479;
    ed.ScreenLastColumn = 639;
    toolkit::LoadGraphicalButtons(ed, DataFilePath(ed, "GRBUTTNS.DAT"));
    LoadCursors(ed);
    // The screen's records include the layer list; a model back from the
    // preview keeps the layers it went with.
    std::array<toolkit::ListItem, kLayers> labels;
    for (int r = 0; r < kLayers; ++r) labels[r] = LayerLabel(ed, r);
    const auto enabled = ed.model.LayerEnabled;
    BuildInterface(ed);
    for (int r = 0; r < kLayers; ++r) LayerLabel(ed, r) = labels[r];
    ed.model.LayerEnabled = enabled;
    BuildTrigTable(ed);

    if (!resuming) {
        WaitForSplash(ed);
        FadeOutSplash(ed);
    }
    RevealMainScreen(ed);
    for (const std::string& problem : problems)
        if (!problem.empty()) MessageBox(ed, problem, "ZEPT Designer", kMessageOk);
}

void MainLoopPass(Editor& ed) {
    toolkit::ReadMouse(ed);
    toolkit::UpdateToolTip(ed);

    SetEditMenuItems(ed);
    toolkit::PollMenu(ed, kEditMenu);
    ActOnEditMenu(ed, ed.WidgetResult);
    toolkit::PollMenu(ed, kFileMenu);
    ActOnFileMenuAsStep(ed, ed.WidgetResult);
    toolkit::PollMenu(ed, kRenderMenu);
    if (ed.WidgetResult == kPreviewItem) RenderHandOff(ed);
    toolkit::PollMenu(ed, kHelpMenu);
    ActOnHelpMenu(ed, ed.WidgetResult);

    PollViewButtons(ed);
    HandleIsoViewMouse(ed);
    FollowPointer(ed);
    HandleEditViewMouse(ed);
    DispatchTools(ed);
    UpdateIsoView(ed);
    DispatchKey(ed);
    ActOnOutsideRequest(ed);
    OfferSettingsOnLeaving(ed);
    ed.machine.TellUnsavedChanges(ed.model.Modified());

    // The window's close button is the File menu's Exit, also when it was
    // pressed in a dialog, which it closed.
    if (toolkit::TakeCloseRequest(ed)) ExitToOs(ed);
}

void MainLoop(Editor& ed) {
    for (;;) {
        MainLoopPass(ed);
        ed.machine.Tick();
    }
}

void ExitToOs(Editor& ed) {
    if (ConfirmDiscardChanges(ed) == 1) return;
    std::string error;
    bool saved = SaveSettingsFile(ed, true, error);
    // Told while the screen is up: a desktop user never sees the text screen.
    if (!saved)
        MessageBox(ed, "The settings could not be written\rto zept.ini (" + error + ")", "ZEPT Designer", kMessageInfo);
    ed.machine.SetVideoMode(platform::VideoMode::Text80x25);
    if (!saved) ed.machine.PrintLine("zept: the settings could not be written to zept.ini (" + error + ")");
    LeaveProgramFolder(ed);
    ed.machine.EndProgram(0);
}

void RunEditor(platform::Machine& machine, const std::string& modelPath) {
    auto ed = std::make_unique<Editor>(machine);
    StartUp(*ed, modelPath);
    MainLoop(*ed);
}

}  // namespace editor
