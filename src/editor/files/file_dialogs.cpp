#include "editor/files/file_dialogs.h"

#include <cctype>
#include <cmath>

#include "editor/files/directory.h"
#include "editor/files/file_name.h"
#include "editor/screen/message_box.h"
#include "toolkit/buttons.h"
#include "toolkit/close_request.h"
#include "toolkit/drop_lists.h"
#include "toolkit/keyboard.h"
#include "toolkit/lists.h"
#include "toolkit/mouse.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

using namespace toolkit;

constexpr int kFolderList = 3, kFileList = 2;
constexpr int kFilterField = 1, kNameField = 2;
constexpr int kFolderLabel = 1, kFileLabel = 3;
constexpr int kDriveList = 1, kOkButton = 1, kCancelButton = 2;
constexpr int kEnter = 13, kEscape = 27;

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
    std::string path = PrintableText(Upper(ed.CurrentDrive + ":\\" + ed.CurrentFolder));
    constexpr size_t room = sizeof(ed.Labels[kFolderLabel].text.bytes);
    if (path.size() > room) path = ".." + path.substr(path.size() - (room - 2));
    ed.Labels[kFolderLabel].text.Set(path);
}

// Places the dialog's widgets below the frame origin (top, left); the
// lists start listTop pixels below it.
void PlaceWidgets(Editor& ed, int16_t top, int16_t left, int16_t height, int16_t width, int listTop) {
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
    files.left = int16_t(folders.left + folders.width + 19);
    for (int k : {kFolderList, kFileList}) {
        ScrollBarRec& bar = ed.ScrollBars[size_t(k)];
        bar.hidden = 0;
        bar.top = ed.ListBoxes[size_t(k)].top;
        bar.left = int16_t(ed.ListBoxes[size_t(k)].left + ed.ListBoxes[size_t(k)].width + 2);
        bar.length = ed.ListBoxes[size_t(k)].height;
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
    TextFieldRec& name = ed.TextFields[kNameField];
    name.top = int16_t(top + 1);
    name.left = files.left;
    name.width = files.width;
    name.maxLength = 12;
    ButtonRec& cancel = ed.Buttons[kCancelButton];
    ButtonRec& ok = ed.Buttons[kOkButton];
    cancel.width = ok.width = 53;
    cancel.caption.Set("Cancel");
    cancel.top = ok.top = int16_t(height + top - 36);
    cancel.left = int16_t(left + width - cancel.width - 5);
    ok.left = int16_t(cancel.left - ok.width - 2);
}

// The drive letter of item k of the drive list ("Drive C" gives "C"), "" for no item.
std::string DriveLetter(const Editor& ed, int k) {
    std::string item = DropListItem(ed.DropLists[kDriveList], k);
    return item.empty() ? std::string() : Upper(item.substr(item.size() - 1));
}

// The drive list shows the drive the dialog starts on.
void SelectCurrentDrive(Editor& ed) {
    for (int k = 1; !DriveLetter(ed, k).empty(); ++k)
        if (DriveLetter(ed, k) == Upper(ed.CurrentDrive)) ed.DropLists[kDriveList].selected = int16_t(k);
}

// Lists one of the two lists afresh and couples its scroll bar to it.
void RefillList(Editor& ed, int list, const std::string& pattern, int mode) {
    ClearList(ed, list);
    ListDirectory(ed, list, DialogFilePath(ed, pattern), mode);
    ListBoxRec& box = ed.ListBoxes[size_t(list)];
    ScrollBarRec& bar = ed.ScrollBars[size_t(list)];
    bar.maximum = int16_t(ed.ListCount - box.height / 10);
    bar.value = 0;
    // shown = first as well: a stale shown one row off would turn the
    // full redraw into a one-row scroll of the old picture.
    box.first = box.shown = 0;
    box.selected = 1;
}

void RefillLists(Editor& ed) {
    SetMouseCursor(ed, kWaitCursor);
    RefillList(ed, kFolderList, "*.*", kListFolders);
    RefillList(ed, kFileList, TrimRight(ed.TextFields[kFilterField].text.Str()), kListFiles);
    HideMouse(ed);
    DrawListBox(ed, kFolderList);
    DrawScrollBar(ed, kFolderList, 0);
    DrawListBox(ed, kFileList);
    DrawScrollBar(ed, kFileList, 0);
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
    std::string name = ListEntryName(ed, kFolderList, ed.ListBoxes[kFolderList].selected);
    if (name.empty()) return;
    if (name == "..") {
        size_t cut = ed.CurrentFolder.rfind('\\');
        ed.CurrentFolder = cut == std::string::npos ? std::string() : ed.CurrentFolder.substr(0, cut);
    } else {
        ed.CurrentFolder = ed.CurrentFolder.empty() ? name : ed.CurrentFolder + "\\" + name;
    }
    SetFolderLabel(ed);
    Refresh(ed, load);
}

void ChangeDrive(Editor& ed, bool load) {
    std::string drive = DriveLetter(ed, ed.DropLists[kDriveList].selected);
    if (drive.empty()) return;
    ed.CurrentDrive = drive;
    ed.CurrentFolder.clear();
    SetFolderLabel(ed);
    Refresh(ed, load);
}

void ChangeFilter(Editor& ed, bool load) {
    TextFieldRec& filter = ed.TextFields[kFilterField];
    filter.text.Set(Upper(filter.text.Str()));
    Refresh(ed, load);
    HideMouse(ed);
    DrawTextField(ed, kFilterField);
    ShowMouse(ed);
}

void ScrollList(Editor& ed, int list) {
    ListBoxRec& box = ed.ListBoxes[size_t(list)];
    box.shown = box.first;
    box.first = int16_t(std::lrint(ed.ScrollBars[size_t(list)].value));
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

// The frame, the widgets both dialogs share and the OK button captioned.
void DrawDialog(Editor& ed, int16_t height, const char* title, int listTop, const char* okCaption) {
    int16_t top, left;
    CentreBox(height, 448, top, left);
    int16_t windowTop = 0, windowLeft = 0;
    HideMouse(ed);
    DrawWindow(ed, windowTop, windowLeft, height, 448, title, 1, 0, -1);
    PlaceWidgets(ed, top, left, height, 448, listTop);
    SetFolderLabel(ed);
    SelectCurrentDrive(ed);
    ed.Buttons[kOkButton].caption.Set(okCaption);
    DrawTextField(ed, kFilterField);
}

}  // namespace

void RefreshSaveLists(Editor& ed) {
    RefillLists(ed);
    ShowMouse(ed);
    SetMouseCursor(ed, kStandardCursor);
}

void RefreshLoadLists(Editor& ed) {
    RefillLists(ed);
    ShowSelectedFile(ed);
    DrawLabel(ed, kFileLabel);
    ShowMouse(ed);
    SetMouseCursor(ed, kStandardCursor);
}

void ShowSelectedFile(Editor& ed) {
    std::string name = SelectedFileName(ed);
    if (name.empty()) {
        ed.Labels[kFileLabel].text.Set("<No File Selected>");
        return;
    }
    ed.TextFields[kNameField].text.Set(name);
    ed.Labels[kFileLabel].text.Set(PrintableText(name));
}

std::string LoadModelDialog(Editor& ed) {
    DimScreen(ed);
    DrawDialog(ed, 220, "Load Model", 16, "Load");
    DrawDropList(ed, kDriveList);
    DrawButton(ed, kCancelButton);
    DrawButton(ed, kOkButton);
    RefreshLoadLists(ed);
    ShowMouse(ed);
    for (;; ed.machine.Tick()) {
        int key = toolkit::ReadWholeKey(ed);
        ReadMouse(ed);
        PollDropList(ed, kDriveList);
        if (ed.WidgetResult == 1) ChangeDrive(ed, true);
        EditTextField(ed, kFilterField);
        if (ed.WidgetResult == 1) ChangeFilter(ed, true);
        PollButton(ed, kCancelButton);
        if (ed.WidgetResult == 2 || key == kEscape || CloseRequestWaiting(ed)) return {};
        PollButton(ed, kOkButton);
        if (ed.WidgetResult == 2 || key == kEnter) {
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

std::string SaveAsDialog(Editor& ed) {
    DimScreen(ed);
    ed.CurrentFolder = ed.ModelFolder;
    ed.CurrentDrive = ed.ModelDrive;
    ed.TextFields[kNameField].text.Set(ed.ModelFileName.empty() ? "UNTITLED.3DP" : ed.ModelFileName);
    for (;;) {
        DrawDialog(ed, 222, "Save Model As", 18, "Save");
        DrawTextField(ed, kNameField);
        DrawDropList(ed, kDriveList);
        DrawButton(ed, kCancelButton);
        DrawButton(ed, kOkButton);
        RefreshSaveLists(ed);
        ShowMouse(ed);
        for (bool again = false; !again; ed.machine.Tick()) {
            int key = toolkit::ReadWholeKey(ed);
            ReadMouse(ed);
            EditTextField(ed, kNameField);
            if (ed.WidgetResult == 1) {
                TextFieldRec& field = ed.TextFields[kNameField];
                std::string text = Upper(field.text.Str());
                if (text.find('.') == std::string::npos) text = Trim(text) + ".3DP";
                field.text.Set(text);
                HideMouse(ed);
                DrawTextField(ed, kNameField);
                ShowMouse(ed);
            }
            PollDropList(ed, kDriveList);
            if (ed.WidgetResult == 1) ChangeDrive(ed, false);
            EditTextField(ed, kFilterField);
            if (ed.WidgetResult == 1) ChangeFilter(ed, false);
            PollButton(ed, kCancelButton);
            if (ed.WidgetResult == 2 || key == kEscape || CloseRequestWaiting(ed)) return {};
            PollButton(ed, kOkButton);
            if (ed.WidgetResult == 2 || key == kEnter) {
                std::string name = ed.TextFields[kNameField].text.Trimmed();
                if (!name.empty()) {
                    if (ValidFileName(name) == 1) return name;
                    MessageBox(ed, name + " is not a\rvalid file name", "ZEPT Designer", kMessageInfo);
                    DimScreen(ed);
                    again = true;
                    continue;
                }
            }
            PollScrollBars(ed);
            PollListBox(ed, kFileList);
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

}  // namespace editor
