// The control slots of the modelling operations' dialog.
#pragma once

namespace editor {

// Ok and Cancel are the records of the spin dialog's Apply and Cancel; the
// check box has a record of its own.
enum OperationDialogButton : int { kDialogOk = 9, kDialogCancel = 10, kDialogCheck = 22 };
// The fields, one a row, with their labels beside them; the check box's
// label after them.
enum OperationDialogTextField : int { kFirstDialogField = 7 };
enum OperationDialogLabel : int { kFirstDialogLabel = 16, kDialogCheckLabel = 22 };
enum OperationDialogDropList : int { kFirstDialogChoice = 6 };

constexpr int kDialogFields = 6, kDialogChoices = 2;

}  // namespace editor
