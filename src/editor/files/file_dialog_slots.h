// The control slots of the file dialogs (Load, Save As, Import, Export).
// Each list box shows the item list and the scroll bar of its own number.
#pragma once

namespace editor {

// Button 1 is also the No of a yes/no message box.
enum FileDialogButton : int { kOkButton = 1, kCancelButton = 2 };
enum FileDialogTextField : int { kFilterField = 1, kNameField = 2 };
enum FileDialogListBox : int { kFileList = 2, kFolderList = 3 };
enum FileDialogLabel : int { kFolderLabel = 1, kFilterLabel = 2, kFileLabel = 3, kSaveAsLabel = 4 };
// The import and export dialogs add the formats, and export which layers go.
enum FileDialogDropList : int { kDriveList = 1, kImportFormatList = 3, kExportFormatList = 4, kExportLayerList = 5 };

}  // namespace editor
