// The dialog of the modelling operations: a column of number fields, up to
// two drop lists and one check box above Ok and Cancel, in the window and
// manner of the Rotate dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/edit/operation_dialog_slots.h"
#include "editor/editor.h"

namespace editor {

// What a field holds: a whole number, or a ratio "n/d" (a lone "n" is n/1).
enum class FieldKind { Whole, Ratio };

struct DialogField {
    std::string_view label;
    std::string text;  // shown when the dialog opens
    FieldKind kind = FieldKind::Whole;
};

struct DialogChoice {
    std::string_view label;
    std::string_view items;  // "First|Second|"; the first is chosen at the start
};

struct OperationDialog {
    std::string_view title;
    std::vector<DialogField> fields{};    // at most kDialogFields
    std::vector<DialogChoice> choices{};  // at most kDialogChoices
    std::string_view check{};             // the check box's text; empty for none
};

// Shows the dialog until Ok with every field readable, or Cancel, Escape
// or a close request; then repaints the main screen. True for Ok.
bool RunOperationDialog(Editor& ed, const OperationDialog& dialog);

// The values of the last dialog: field i (from 0) as a whole number or a
// ratio, the item (from 1) chosen in list i (from 0), and the check box.
int DialogNumber(const Editor& ed, int field);
void DialogRatio(const Editor& ed, int field, int& numerator, int& denominator);
int DialogChoiceOf(const Editor& ed, int choice);
bool DialogChecked(const Editor& ed);

// A whole number with an optional sign and nothing else; a ratio n/d of
// two such, or a lone n for n/1. False for anything else or past int.
bool ReadWhole(std::string_view text, int& value);
bool ReadRatio(std::string_view text, int& numerator, int& denominator);

}  // namespace editor
