/*
 * Turns a waiting key into an editor action. DispatchKey answers plain and control characters
 * itself and passes the scan code that follows a 0 to ExtendedKey. Select all or none, delete and
 * draw line faces go through RunStep under a step name, while Undo, Redo and the view keys call
 * their functions directly.
 */
#include "editor/app/key_table.h"

#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/edit/modelling_commands.h"
#include "editor/help/help_topics.h"
#include "editor/help/help_viewer.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/views/line_drawing.h"
#include "editor/views/picking.h"

namespace editor {

namespace {

// Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, Y is 25, Z is 26.
constexpr int kCtrlA = 1, kCtrlY = 25, kCtrlZ = 26;

void ExtendedKey(Editor& ed, int scan) {
    switch (scan) {
        case kKeyUp: ScrollEditView(ed, +1, 0); break;
        case kKeyDown: ScrollEditView(ed, -1, 0); break;
        case kKeyLeft: ScrollEditView(ed, 0, +1); break;
        case kKeyRight: ScrollEditView(ed, 0, -1); break;
        case kKeyHome: CentreEditView(ed); break;
        case kKeyDelete: RunStep(ed, "Delete Selection", DeleteSelection); break;
        case kKeyF1: ShowHelp(ed, HelpChapterAt(ed, ed.MouseX, ed.MouseY)); break;
        default: break;
    }
}

}  // namespace

void DispatchKey(Editor& ed) {
    int key = ed.machine.ReadKey();
    switch (key) {
        case -1: break;
        case 0: {
            // Left unread, the scan code would pass for a plain key in the next pass: Up's 72
            // would arrive as the letter H.
            int scan = ed.machine.ReadKey();
            if (scan > 0) ExtendedKey(ed, scan);
            break;
        }
        case kCtrlA:
            // Shift leaves the control code as it is, so its state has to be asked for separately.
            if (ed.machine.ShiftState() != 0)
                RunStep(ed, "Select None", SelectNone);
            else
                RunStep(ed, "Select All", SelectAll);
            break;
        case 9: StepSelection(ed); break;
        case kCtrlZ:
            if (ed.machine.ShiftState() != 0)
                Redo(ed);
            else
                Undo(ed);
            break;
        case kCtrlY: Redo(ed); break;
        case '7': ResetGridSize(ed); break;
        case '+': ZoomEditView(ed, +1); break;
        case '-': ZoomEditView(ed, -1); break;
        case '4': ToggleFourViews(ed); break;
        case 'l':
        case 'L': RunStep(ed, "Draw Line Faces", DrawLineFaces); break;
        default: break;
    }
}

}  // namespace editor
