#include "editor/app/key_table.h"

#include "editor/help/help_viewer.h"
#include "editor/edit/edit_operations.h"
#include "editor/views/edit_view.h"
#include "editor/views/picking.h"

namespace editor {

namespace {

void ExtendedKey(Editor& ed, int scan) {
    switch (scan) {
        case kKeyUp: ScrollEditView(ed, +1, 0); break;
        case kKeyDown: ScrollEditView(ed, -1, 0); break;
        case kKeyLeft: ScrollEditView(ed, 0, +1); break;
        case kKeyRight: ScrollEditView(ed, 0, -1); break;
        case kKeyHome: CentreEditView(ed); break;
        case kKeyDelete: DeleteSelection(ed); break;
        case kKeyF1:
            if (!ed.ToolTipChapter.empty()) ShowHelp(ed, ed.ToolTipChapter);
            break;
        default: break;
    }
}

}  // namespace

void DispatchKey(Editor& ed) {
    int key = ed.machine.ReadKey();
    switch (key) {
        case -1: break;
        case 0: {
            int scan = ed.machine.ReadKey();
            if (scan > 0) ExtendedKey(ed, scan);
            break;
        }
        case 9: StepSelection(ed); break;
        case '7': ResetGridSize(ed); break;
        case '+': ZoomEditView(ed, +1); break;
        case '-': ZoomEditView(ed, -1); break;
        default: break;
    }
}

}  // namespace editor
