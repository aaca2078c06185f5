/*
 * Any answer but 1 stops the caller, so an unexpected reply keeps the unsaved model rather than
 * losing it.
 */
#include "editor/commands/unsaved_changes.h"

#include "editor/screen/message_box.h"

namespace editor {

int ConfirmDiscardChanges(Editor& ed) {
    if (!ed.model.Modified()) return 0;
    int16_t answer = MessageBox(ed, "The changes to your model have not\rbeen saved, are you sure?", "ZEPT Designer",
                                kMessageYesNo);
    return answer == 1 ? 0 : 1;
}

}  // namespace editor
