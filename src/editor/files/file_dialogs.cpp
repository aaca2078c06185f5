/*
 * Runs the modal dialogs that pick a file to load, import, save or export, and returns its name,
 * or "" when the user cancels. A DialogKind tells the dialogs apart; one loop serves the two that
 * read and another the two that write. The widgets live in numbered slots of the Editor, and
 * WidgetResult is shared by them all, so it has to be tested before the next widget is polled. A
 * change of drive, folder, filter or format updates that state first and then lists both boxes
 * again. Only the name is returned: its folder stays in CurrentDrive and CurrentFolder.
 */
#include "editor/files/file_dialogs.h"

#include <cctype>
#include <cmath>

#include "editor/files/directory.h"
#include "editor/files/file_name.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "toolkit/buttons.h"
#include "toolkit/drop_lists.h"
#include "toolkit/lists.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

using namespace toolkit;


// What tells the four dialogs apart. The import and export dialogs add a
// row of drop lists below the others: the formats, whose patterns fill the
// filter, and for export which layers go.
struct DialogKind {
    // The two kinds with formats are 20 higher than their plain counterparts (240 against 220, 242
    // against 222), which is the room PlaceWidgets gives the extra row of drop lists.
    int16_t height;
    const char* title;
    int listTop;
    const char* okCaption;
    int formats;  // drop list of formats, 0 for none
    int layers;   // drop list of layers, 0 for none
};

constexpr DialogKind kLoadDialog{220, "Load Model", 16, "Load", 0, 0};
constexpr DialogKind kImportDialog{240, "Import Model", 16, "Import", kImportFormatList, 0};
constexpr DialogKind kSaveDialog{222, "Save Model As", 18, "Save", 0, 0};
constexpr DialogKind kExportDialog{242, "Export Model", 18, "Export", kExportFormatList, kExportLayerList};

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimRight(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// The folder label shows the end of a long path, where the user is.
void SetFolderLabel(Editor& ed) {
    std::string path = PrintableText(Upper(ed.folders.CurrentDrive + ":\\" + ed.folders.CurrentFolder));
    constexpr size_t room = sizeof(ed.Labels[kFolderLabel].text.bytes);
    // Two dots and the last room - 2 characters fill the label exactly. The text is already one
    // shown character per byte here, so the cut cannot split one.
    if (path.size() > room) path = ".." + path.substr(path.size() - (room - 2));
    ed.Labels[kFolderLabel].text.Set(path);
}

// Places the dialog's widgets below the frame origin (top, left); the
// lists start listTop pixels below it.
void PlaceWidgets(Editor& ed, int16_t top, int16_t left, int16_t height, int16_t width, const DialogKind& kind) {
    const int listTop = kind.listTop;
    ListBoxRec& folders = ed.ListBoxes[kFolderList];
    ListBoxRec& files = ed.ListBoxes[kFileList];
    for (ListBoxRec* box : {&folders, &files}) {
        box->height = 144;
        box->width = 204;
    }
    folders.list = kFolderList;
    files.list = kFileList;
    folders.top = files.top = int16_t(top + listTop);
    folders.left = int16_t(left + 1);
    // The gap of 19 leaves room for the folder list's scroll bar. With left at 100 the folder list
    // starts at 101, its bar at 101 + 204 + 2 = 307 and the file list at 101 + 204 + 19 = 324.
    files.left = int16_t(folders.left + folders.width + 19);
    // A list box and its scroll bar have the same slot number, which RefillList and ScrollList
    // count on as well.
    for (int k : {kFolderList, kFileList}) {
        ScrollBarRec& bar = ed.ScrollBars[k];
        bar.hidden = 0;
        bar.top = ed.ListBoxes[k].top;
        bar.left = int16_t(ed.ListBoxes[k].left + ed.ListBoxes[k].width + 2);
        bar.length = ed.ListBoxes[k].height;
    }
    TextFieldRec& filter = ed.TextFields[kFilterField];
    filter.top = int16_t(files.top + files.height + 2);
    filter.left = files.left;
    filter.width = files.width;
    filter.maxLength = 12;
    DropListRec& drives = ed.DropLists[kDriveList];
    drives.top = int16_t(folders.top + folders.height + 2);
    drives.left = folders.left;
    drives.width = folders.width;
    LabelRec& folderLabel = ed.Labels[kFolderLabel];
    folderLabel.top = int16_t(top + 1);
    folderLabel.left = int16_t(left + 1);
    folderLabel.width = 221;
    LabelRec& fileLabel = ed.Labels[kFileLabel];
    fileLabel.top = int16_t(top + 1);
    fileLabel.left = files.left;
    fileLabel.width = 221;
    // The name field has the same place as the file label. The reading dialogs draw only the label
    // and the writing ones only the field, so both can be placed here for every kind.
    TextFieldRec& name = ed.TextFields[kNameField];
    name.top = int16_t(top + 1);
    name.left = files.left;
    name.width = files.width;
    name.maxLength = 12;
    ButtonRec& cancel = ed.Buttons[kCancelButton];
    ButtonRec& ok = ed.Buttons[kOkButton];
    cancel.width = ok.width = 53;
    cancel.caption.Set("Cancel");
    // The buttons are set from the bottom right corner: with left 100 and width 448, Cancel starts
    // at 100 + 448 - 53 - 5 = 490 and OK at 490 - 53 - 2 = 435.
    cancel.top = ok.top = int16_t(height + top - 36);
    cancel.left = int16_t(left + width - cancel.width - 5);
    ok.left = int16_t(cancel.left - ok.width - 2);
    if (kind.formats != 0) {
        DropListRec& formats = ed.DropLists[kind.formats];
        formats.top = int16_t(drives.top + 20);
        formats.left = drives.left;
        formats.width = drives.width;
    }
    if (kind.layers != 0) {
        DropListRec& layers = ed.DropLists[kind.layers];
        layers.top = int16_t(drives.top + 20);
        layers.left = files.left;
        layers.width = files.width;
    }
}

// The drive letter of item k of the drive list ("Drive C" gives "C"), "" for no item.
std::string DriveLetter(const Editor& ed, int k) {
    std::string item = DropListItem(ed.DropLists[kDriveList], k);
    return item.empty() ? std::string() : Upper(item.substr(item.size() - 1));
}

// The drive list shows the drive the dialog starts on.
void SelectCurrentDrive(Editor& ed) {
    // The first item without text ends the list. When no item matches the drive, the earlier
    // selection stays.
    for (int k = 1; !DriveLetter(ed, k).empty(); ++k)
        if (DriveLetter(ed, k) == Upper(ed.folders.CurrentDrive)) ed.DropLists[kDriveList].selected = int16_t(k);
}

// Lists one of the two lists afresh and couples its scroll bar to it.
void RefillList(Editor& ed, int list, const std::string& pattern, int mode) {
    // Cleared first, because ListDirectory overwrites only as many items as it finds and leaves
    // the others as they were.
    ClearList(ed, list);
    ListDirectory(ed, list, DialogFilePath(ed, pattern), mode);
    ListBoxRec& box = ed.ListBoxes[list];
    ScrollBarRec& bar = ed.ScrollBars[list];
    // A box shows 144 / 10 = 14 rows, so 30 entries let the list scroll by up to 16.
    bar.maximum = int16_t(ed.directory.ListCount - box.height / 10);
    bar.value = 0;
    // shown = first as well: a stale shown one row off would turn the
    // full redraw into a one-row scroll of the old picture.
    box.first = box.shown = 0;
    box.selected = 1;
}

// Leaves the mouse hidden and the wait cursor set. RefreshSaveLists and RefreshLoadLists put both
// right after drawing what they add, so call those and not this.
void RefillLists(Editor& ed) {
    SetMouseCursor(ed, kWaitCursor);
    RefillList(ed, kFolderList, "*.*", kListFolders);
    RefillList(ed, kFileList, TrimRight(ed.TextFields[kFilterField].text.Str()), kListFiles);
    HideMouse(ed);
    DrawListBox(ed, kFolderList);
    DrawScrollBar(ed, kFolderList, false);
    DrawListBox(ed, kFileList);
    DrawScrollBar(ed, kFileList, false);
    DrawLabel(ed, kFolderLabel);
}

void Refresh(Editor& ed, bool load) {
    if (load)
        RefreshLoadLists(ed);
    else
        RefreshSaveLists(ed);
}

// A double-click in the folder list: into the folder, or up for "..".
void MoveBetweenFolders(Editor& ed, bool load) {
    // Takes the entry's real name, not the shown one, which may be shortened and would not lead to
    // the folder.
    std::string name = ListEntryName(ed, kFolderList, ed.ListBoxes[kFolderList].selected);
    if (name.empty()) return;
    if (name == "..") {
        size_t cut = ed.folders.CurrentFolder.rfind('\\');
        // Drops the last part of the path: "HOME\U" becomes "HOME", and "HOME" becomes "", the
        // root.
        ed.folders.CurrentFolder = cut == std::string::npos ? std::string() : ed.folders.CurrentFolder.substr(0, cut);
    } else {
        ed.folders.CurrentFolder = ed.folders.CurrentFolder.empty() ? name : ed.folders.CurrentFolder + "\\" + name;
    }
    SetFolderLabel(ed);
    Refresh(ed, load);
}

void ChangeDrive(Editor& ed, bool load) {
    std::string drive = DriveLetter(ed, ed.DropLists[kDriveList].selected);
    if (drive.empty()) return;
    ed.folders.CurrentDrive = drive;
    // The old folder belongs to the old drive, so the new one starts at its root.
    ed.folders.CurrentFolder.clear();
    SetFolderLabel(ed);
    Refresh(ed, load);
}

void ChangeFilter(Editor& ed, bool load) {
    TextFieldRec& filter = ed.TextFields[kFilterField];
    // Set before Refresh, since RefillLists reads its pattern from this field.
    filter.text.Set(Upper(filter.text.Str()));
    Refresh(ed, load);
    HideMouse(ed);
    DrawTextField(ed, kFilterField);
    ShowMouse(ed);
}

void ScrollList(Editor& ed, int list) {
    ListBoxRec& box = ed.ListBoxes[list];
    // The old first row has to be saved before the new one is set: DrawListBox goes by the
    // difference between the two to choose between scrolling and a full redraw.
    box.shown = box.first;
    box.first = int16_t(std::lrint(ed.ScrollBars[list].value));
    HideMouse(ed);
    DrawListBox(ed, list);
    ShowMouse(ed);
}

// Polls both scroll bars and scrolls the lists they move.
void PollScrollBars(Editor& ed) {
    for (int list : {kFileList, kFolderList}) {
        PollScrollBar(ed, list);
        if (ed.WidgetResult == 1) ScrollList(ed, list);
    }
}

std::string SelectedFileName(Editor& ed) {
    return ListEntryName(ed, kFileList, ed.ListBoxes[kFileList].selected);
}

// The frame, the widgets all dialogs share and the OK button captioned.
void DrawDialog(Editor& ed, const DialogKind& kind) {
    int16_t top, left;
    CentreBox(kind.height, 448, top, left);
    int16_t windowTop = 0, windowLeft = 0;
    HideMouse(ed);
    DrawWindow(ed, windowTop, windowLeft, kind.height, 448, kind.title, 1, 0, -1);
    PlaceWidgets(ed, top, left, kind.height, 448, kind);
    SetFolderLabel(ed);
    SelectCurrentDrive(ed);
    ed.Buttons[kOkButton].caption.Set(kind.okCaption);
    DrawTextField(ed, kFilterField);
    if (kind.formats != 0) DrawDropList(ed, kind.formats);
    if (kind.layers != 0) DrawDropList(ed, kind.layers);
}

// The extension of a name ("" for none), with its dot.
std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The name typed without an extension gets the one the dialog writes.
std::string WithExtension(const std::string& name, const std::string& extension) {
    // Any dot counts as an extension: "MODEL" becomes "MODEL.3DP", but "MODEL." stays as typed.
    // Blanks are trimmed only where an extension is added, so that it does not land behind them.
    return name.find('.') == std::string::npos ? Trim(name) + extension : name;
}

// A new format chosen: its pattern becomes the filter, and the name to
// write takes its extension.
void ChangeFormat(Editor& ed, const DialogKind& kind, bool load) {
    ed.TextFields[kFilterField].text.Set(FormatPattern(ed, kind.formats));
    if (!load) {
        TextFieldRec& name = ed.TextFields[kNameField];
        std::string text = name.text.Trimmed();
        // The old extension comes off before the new one goes on: "HOUSE.STL" is cut to "HOUSE",
        // because WithExtension would leave a name with a dot alone.
        text = text.substr(0, text.size() - ExtensionOf(text).size());
        name.text.Set(WithExtension(text, FormatExtension(ed, kind.formats)));
        HideMouse(ed);
        DrawTextField(ed, kNameField);
        ShowMouse(ed);
    }
    Refresh(ed, load);
    HideMouse(ed);
    DrawTextField(ed, kFilterField);
    ShowMouse(ed);
}

// The filter of the Load and Save dialogs comes back when a dialog with
// formats closes: they set it to their own patterns.
struct KeptFilter {
    Editor& ed;
    std::string text;
    explicit KeptFilter(Editor& e) : ed(e), text(e.TextFields[kFilterField].text.Str()) {}
    ~KeptFilter() { ed.TextFields[kFilterField].text.Set(text); }
};

// Starts in whatever folder the dialogs were last left in. OK, Enter and a double-click on a file
// all return the selected name; with no file selected they do nothing and the dialog stays open.
std::string ChooseFileToRead(Editor& ed, const DialogKind& kind) {
    DimScreen(ed);
    DrawDialog(ed, kind);
    DrawDropList(ed, kDriveList);
    DrawButton(ed, kCancelButton);
    DrawButton(ed, kOkButton);
    RefreshLoadLists(ed);
    ShowMouse(ed);
    for (toolkit::ModalLoop loop(ed, toolkit::FirstPass::AtOnce);; loop.Next()) {
        PollDropList(ed, kDriveList);
        if (ed.WidgetResult == 1) ChangeDrive(ed, true);
        if (kind.formats != 0) {
            PollDropList(ed, kind.formats);
            if (ed.WidgetResult == 1) ChangeFormat(ed, kind, true);
        }
        EditTextField(ed, kFilterField);
        if (ed.WidgetResult == 1) ChangeFilter(ed, true);
        PollButton(ed, kCancelButton);
        // Cancel is polled before OK, so it wins when both arrive in one pass.
        if (ed.WidgetResult == 2 || loop.Cancelled()) return {};
        PollButton(ed, kOkButton);
        if (ed.WidgetResult == 2 || loop.Entered()) {
            std::string name = SelectedFileName(ed);
            if (!name.empty()) return name;
        }
        PollScrollBars(ed);
        PollListBox(ed, kFileList);
        if (ed.WidgetResult == 2) {
            std::string name = SelectedFileName(ed);
            if (!name.empty()) return name;
        } else if (ed.WidgetResult == 1) {
            ShowSelectedFile(ed);
            HideMouse(ed);
            DrawLabel(ed, kFileLabel);
            ShowMouse(ed);
        }
        PollListBox(ed, kFolderList);
        if (ed.WidgetResult == 2) MoveBetweenFolders(ed, true);
    }
}

// A file written where the machine keeps nothing (the web page's folders
// outside its home) is gone with the program: true once the user knows.
bool FolderKept(Editor& ed) {
    if (ed.machine.KeepsFolder(platform::DosToNative(FolderPath(ed.folders.CurrentDrive, ed.folders.CurrentFolder)))) return true;
    return MessageBox(ed, "This folder is not kept by the browser:\ra file saved here is gone once\rthe page is closed. Save it here?",
                      "ZEPT Designer", kMessageYesNo) == 1;
}

// Unlike the reading dialogs, this one starts in the model's own folder, moving CurrentDrive and
// CurrentFolder there. A double-click on a file only copies its name into the name field; OK or
// Enter must still confirm it.
std::string ChooseFileToWrite(Editor& ed, const DialogKind& kind, const std::string& untitled) {
    DimScreen(ed);
    ed.folders.CurrentFolder = ed.folders.ModelFolder;
    ed.folders.CurrentDrive = ed.folders.ModelDrive;
    std::string name = ed.file.ModelFileName;
    // An export is named as the model, with the format's extension.
    if (kind.formats != 0 && !name.empty())
        name = WithExtension(name.substr(0, name.size() - ExtensionOf(name).size()), FormatExtension(ed, kind.formats));
    ed.TextFields[kNameField].text.Set(name.empty() ? untitled : name);
    // After a refused name the dialog is drawn anew and waits a tick.
    for (auto first = toolkit::FirstPass::AtOnce;; first = toolkit::FirstPass::AfterTick) {
        DrawDialog(ed, kind);
        DrawTextField(ed, kNameField);
        DrawDropList(ed, kDriveList);
        DrawButton(ed, kCancelButton);
        DrawButton(ed, kOkButton);
        RefreshSaveLists(ed);
        ShowMouse(ed);
        for (toolkit::ModalLoop loop(ed, first);; loop.Next()) {
            EditTextField(ed, kNameField);
            if (ed.WidgetResult == 1) {
                TextFieldRec& field = ed.TextFields[kNameField];
                // The extension is added as soon as the edit ends, so the user sees the full name
                // before confirming.
                field.text.Set(WithExtension(Upper(field.text.Str()),
                                             kind.formats != 0 ? FormatExtension(ed, kind.formats) : ".3DP"));
                HideMouse(ed);
                DrawTextField(ed, kNameField);
                ShowMouse(ed);
            }
            PollDropList(ed, kDriveList);
            if (ed.WidgetResult == 1) ChangeDrive(ed, false);
            if (kind.formats != 0) {
                PollDropList(ed, kind.formats);
                if (ed.WidgetResult == 1) ChangeFormat(ed, kind, false);
            }
            if (kind.layers != 0) PollDropList(ed, kind.layers);
            EditTextField(ed, kFilterField);
            if (ed.WidgetResult == 1) ChangeFilter(ed, false);
            PollButton(ed, kCancelButton);
            if (ed.WidgetResult == 2 || loop.Cancelled()) return {};
            PollButton(ed, kOkButton);
            if (ed.WidgetResult == 2 || loop.Entered()) {
                std::string name = ed.TextFields[kNameField].text.Trimmed();
                if (!name.empty()) {
                    // The name is checked first, so the question about the folder is asked only
                    // for a name that could be written.
                    if (ValidFileName(name) == 1 && FolderKept(ed)) return name;
                    // Tested again to tell the two refusals apart: a user who declined the folder
                    // has already answered a box and gets no second one.
                    if (ValidFileName(name) != 1)
                        MessageBox(ed, name + " is not a\rvalid file name", "ZEPT Designer", kMessageInfo);
                    DimScreen(ed);
                    // Leaves only the inner loop. The outer one draws the whole dialog again, with
                    // the typed name still in its field.
                    break;
                }
            }
            PollScrollBars(ed);
            PollListBox(ed, kFileList);
            // Any click will do here, single or double.
            if (ed.WidgetResult != 0) {
                ShowSelectedFile(ed);
                HideMouse(ed);
                DrawTextField(ed, kNameField);
                ShowMouse(ed);
            }
            PollListBox(ed, kFolderList);
            if (ed.WidgetResult == 2) MoveBetweenFolders(ed, false);
        }
    }
}

}  // namespace

// Does not touch the name field, so a typed name survives changes of folder, drive and filter.
void RefreshSaveLists(Editor& ed) {
    RefillLists(ed);
    ShowMouse(ed);
    SetMouseCursor(ed, kStandardCursor);
}

// The refill selects the first file afresh, so the file label has to follow it.
void RefreshLoadLists(Editor& ed) {
    RefillLists(ed);
    ShowSelectedFile(ed);
    DrawLabel(ed, kFileLabel);
    ShowMouse(ed);
    SetMouseCursor(ed, kStandardCursor);
}

void ShowSelectedFile(Editor& ed) {
    std::string name = SelectedFileName(ed);
    // With no file selected the name field keeps its text; only the label changes.
    if (name.empty()) {
        ed.Labels[kFileLabel].text.Set("<No File Selected>");
        return;
    }
    ed.TextFields[kNameField].text.Set(name);
    ed.Labels[kFileLabel].text.Set(PrintableText(name));
}

// Takes what stands in the item's last pair of brackets: an item "Mesh (*.STL)" gives "*.STL". An
// item without brackets gives "*.*", which lists every file.
std::string FormatPattern(const Editor& ed, int list) {
    std::string item = DropListItem(ed.DropLists[list], ed.DropLists[list].selected);
    size_t open = item.rfind('('), close = item.rfind(')');
    return open == std::string::npos || close < open ? std::string("*.*") : item.substr(open + 1, close - open - 1);
}

std::string FormatExtension(const Editor& ed, int list) {
    std::string pattern = FormatPattern(ed, list);
    // From the first dot on: "*.STL" gives ".STL". A pattern without a dot gives "", since substr
    // may start right at the end.
    return pattern.substr(pattern.find('.') == std::string::npos ? pattern.size() : pattern.find('.'));
}

std::string LoadModelDialog(Editor& ed) { return ChooseFileToRead(ed, kLoadDialog); }

std::string SaveAsDialog(Editor& ed) { return ChooseFileToWrite(ed, kSaveDialog, "UNTITLED.3DP"); }

std::string ImportModelDialog(Editor& ed) {
    KeptFilter kept(ed);
    // The filter must show the chosen format's pattern before the dialog opens, as the first
    // listing already uses it.
    ed.TextFields[kFilterField].text.Set(FormatPattern(ed, kImportFormatList));
    return ChooseFileToRead(ed, kImportDialog);
}

std::string ExportModelDialog(Editor& ed) {
    KeptFilter kept(ed);
    ed.TextFields[kFilterField].text.Set(FormatPattern(ed, kExportFormatList));
    // The default name takes the extension of the format now selected, so a pattern "*.STL" offers
    // "UNTITLED.STL". It is used only while the model has no file name.
    return ChooseFileToWrite(ed, kExportDialog, "UNTITLED" + FormatExtension(ed, kExportFormatList));
}

}  // namespace editor
