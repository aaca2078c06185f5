/*
 * Runs a modal dialog from a description: the control records in ed are filled from it, drawn, and
 * polled until the user accepts or cancels. Nothing typed is handed back directly; the values stay
 * in the records, and the reading functions fetch them from there by slot, so they have to be
 * called before another dialog reuses those slots. The same two parsers decide whether Ok is
 * accepted and later turn the text into numbers, so what passed the first time converts the second
 * time.
 */
#include "editor/edit/operation_dialog.h"

#include <charconv>

#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "toolkit/buttons.h"
#include "toolkit/drop_lists.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

constexpr int kWidth = 245, kRow = 17, kLabelWidth = 150;

enum class DialogState { Waiting, Accepted, Cancelled };

// Two fields, one list and a check box make 4 rows, and the height is then 15 + 17 * 4 + 5 + 33 =
// 121. DrawOperationDialog starts its rows at 15 and its buttons 33 above the bottom, so the two
// have to change together.
int Rows(const OperationDialog& d) { return int(d.fields.size() + d.choices.size()) + (d.check.empty() ? 0 : 1); }
int Height(const OperationDialog& d) { return 15 + kRow * Rows(d) + 5 + 33; }

int FieldSlot(int i) { return kFirstDialogField + i; }
int ChoiceSlot(int i) { return kFirstDialogChoice + i; }

void PlaceLabel(Editor& ed, int slot, int top, int left, int width, std::string_view text) {
    toolkit::LabelRec& label = ed.Labels[slot];
    label.top = int16_t(top);
    label.left = int16_t(left);
    label.width = int16_t(width);
    label.text.Set(text);
    toolkit::DrawLabel(ed, slot);
}

// Draws the window with its records where they belong; the records keep
// what the user has typed and chosen, so it can be drawn again.
void DrawOperationDialog(Editor& ed, const OperationDialog& d) {
    toolkit::HideMouse(ed);
    const int height = Height(d);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(ed, top, left, height, kWidth, d.title, 1, 1, -1);
    // The controls are placed from what top and left hold after this call, so it has to come
    // before the first record is positioned.
    CentreBox(height, kWidth, top, left);
    int row = top + 15;
    for (size_t i = 0; i < d.fields.size(); ++i, row += kRow) {
        PlaceLabel(ed, kFirstDialogLabel + int(i), row, left + 1, kLabelWidth, d.fields[i].label);
        toolkit::TextFieldRec& field = ed.TextFields[FieldSlot(int(i))];
        field.top = int16_t(row);
        // The field starts at left + 152, and its width of 245 - 150 - 4 = 91 ends it at left +
        // 243, inside the window.
        field.left = int16_t(left + 1 + kLabelWidth + 1);
        field.width = int16_t(kWidth - kLabelWidth - 4);
        toolkit::DrawTextField(ed, FieldSlot(int(i)));
    }
    for (size_t i = 0; i < d.choices.size(); ++i, row += kRow) {
        // The labels of the lists carry on from those of the fields: after three fields the first
        // list's label is slot 16 + 3 = 19.
        PlaceLabel(ed, kFirstDialogLabel + int(d.fields.size() + i), row, left + 1, kLabelWidth, d.choices[i].label);
        toolkit::DropListRec& list = ed.DropLists[ChoiceSlot(int(i))];
        list.top = int16_t(row);
        list.left = int16_t(left + 1 + kLabelWidth + 1);
        list.width = int16_t(kWidth - kLabelWidth - 4);
        toolkit::DrawDropList(ed, ChoiceSlot(int(i)));
    }
    if (!d.check.empty()) {
        toolkit::ButtonRec& box = ed.Buttons[kDialogCheck];
        box.top = int16_t(row);
        box.left = int16_t(left + 2);
        toolkit::DrawButton(ed, kDialogCheck);
        PlaceLabel(ed, kDialogCheckLabel, row, left + 17, kWidth - 18, d.check);
    }
    toolkit::ButtonRec& cancel = ed.Buttons[kDialogCancel];
    toolkit::ButtonRec& ok = ed.Buttons[kDialogOk];
    cancel.caption.Set("Cancel");
    ok.caption.Set("Ok");
    cancel.top = ok.top = int16_t(top + height - 33);
    // Laid out from the right edge inwards; Ok takes its position from Cancel, so Cancel is placed
    // first.
    cancel.left = int16_t(left + kWidth - cancel.width - 5);
    ok.left = int16_t(cancel.left - ok.width - 2);
    cancel.down = ok.down = 0;
    toolkit::DrawButton(ed, kDialogCancel);
    toolkit::DrawButton(ed, kDialogOk);
    toolkit::ShowMouse(ed);
}

// Tries the parser for the field's kind and drops the numbers. It judges the form alone: a
// negative number passes, and whether a value makes sense is for the caller to decide.
bool FieldReadable(const Editor& ed, const DialogField& field, int i) {
    const std::string text = ed.TextFields[FieldSlot(i)].text.Trimmed();
    int a = 0, b = 0;
    return field.kind == FieldKind::Whole ? ReadWhole(text, a) : ReadRatio(text, a, b);
}

bool AllReadable(const Editor& ed, const OperationDialog& d) {
    for (size_t i = 0; i < d.fields.size(); ++i)
        if (!FieldReadable(ed, d.fields[i], int(i))) return false;
    return true;
}

// One pass of the dialog: what it polls. Enter in a field only takes the
// number; Ok, or Enter outside the fields, accepts when every field reads.
DialogState PollOperationDialog(Editor& ed, const OperationDialog& d, toolkit::ModalLoop& loop) {
    // Cancel is polled first, so it wins when both happen in one pass. WidgetResult belongs to the
    // poll just made and has to be tested before the next one.
    toolkit::PollButton(ed, kDialogCancel);
    if (ed.WidgetResult != 0 || loop.Cancelled()) return DialogState::Cancelled;
    toolkit::PollButton(ed, kDialogOk);
    // With an unreadable field this falls through to the polling below, and the dialog stays open
    // for the user to correct it.
    if ((ed.WidgetResult != 0 || loop.Entered()) && AllReadable(ed, d)) return DialogState::Accepted;
    for (size_t i = 0; i < d.fields.size(); ++i) toolkit::EditTextField(ed, FieldSlot(int(i)));
    for (size_t i = 0; i < d.choices.size(); ++i) toolkit::PollDropList(ed, ChoiceSlot(int(i)));
    if (!d.check.empty()) toolkit::PollButton(ed, kDialogCheck);
    return DialogState::Waiting;
}

}  // namespace

bool RunOperationDialog(Editor& ed, const OperationDialog& d) {
    for (size_t i = 0; i < d.fields.size(); ++i) {
        toolkit::TextFieldRec& field = ed.TextFields[FieldSlot(int(i))];
        field.maxLength = 13;
        field.text.Set(d.fields[i].text);
    }
    for (size_t i = 0; i < d.choices.size(); ++i) {
        toolkit::DropListRec& list = ed.DropLists[ChoiceSlot(int(i))];
        list.items.Set(d.choices[i].items);
        list.selected = 1;
    }
    // Reset even when this dialog has no check box, so that DialogChecked then answers false and
    // not what an earlier dialog left.
    toolkit::ButtonRec& box = ed.Buttons[kDialogCheck];
    box.down = 0;
    DimScreen(ed);
    DrawOperationDialog(ed, d);
    DialogState state = DialogState::Waiting;
    for (toolkit::ModalLoop loop(ed);; loop.Next()) {
        state = PollOperationDialog(ed, d, loop);
        if (state != DialogState::Waiting) break;
    }
    RepaintMainScreen(ed);
    return state == DialogState::Accepted;
}

// The answer of ReadWhole is dropped, since a Whole field was found readable before the dialog
// accepted. An empty text would leave the 0.
int DialogNumber(const Editor& ed, int field) {
    int value = 0;
    ReadWhole(ed.TextFields[FieldSlot(field)].text.Trimmed(), value);
    return value;
}

void DialogRatio(const Editor& ed, int field, int& numerator, int& denominator) {
    numerator = denominator = 1;
    ReadRatio(ed.TextFields[FieldSlot(field)].text.Trimmed(), numerator, denominator);
}

int DialogChoiceOf(const Editor& ed, int choice) { return ed.DropLists[ChoiceSlot(choice)].selected; }

bool DialogChecked(const Editor& ed) { return ed.Buttons[kDialogCheck].down != 0; }

bool ReadWhole(std::string_view text, int& value) {
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    // Without this test +-5 would read as -5 once the plus is skipped.
    if (first != text.data() && first != last && *first == '-') return false;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: 12x stops early, an empty text or a lone plus has no digits,
    // and 3000000000 is past int. After a false answer value may still have been written, as 12x
    // does.
    return error == std::errc() && end == last && first != end;
}

bool ReadRatio(std::string_view text, int& numerator, int& denominator) {
    // 3/4 gives 3 and 4, and 5 gives 5 and 1. In 1/2/3 the second part is 2/3, which ReadWhole
    // refuses, as it does an empty part or blanks around the slash.
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        denominator = 1;
        return ReadWhole(text, numerator);
    }
    return ReadWhole(text.substr(0, slash), numerator) && ReadWhole(text.substr(slash + 1), denominator);
}

}  // namespace editor
