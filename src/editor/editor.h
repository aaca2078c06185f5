// The editor's context: one object, created once and passed by reference to
// every routine. The toolkit's records come first (the screen and dialogs
// are made of them), then the state of each subsystem as a named member.
#pragma once

#include "editor/app/settings_state.h"
#include "editor/app/start_up_state.h"
#include "editor/edit/history_state.h"
#include "editor/edit/spin_state.h"
#include "editor/files/directory_state.h"
#include "editor/help/help_state.h"
#include "editor/model/model_state.h"
#include "editor/views/iso_state.h"
#include "editor/views/view_state.h"
#include "model/model.h"
#include "toolkit/toolkit.h"

namespace editor {

struct Editor : toolkit::Toolkit {
    explicit Editor(platform::Machine& m) : toolkit::Toolkit(m) {}

    // The faces, layers, selection and unsaved mark being edited.
    Model model;
    // The name of the model's file and why its last read or write failed.
    ModelFileState file;
    // The model's changes, for undo and redo.
    HistoryState history;
    // What the settings file keeps from one run to the next.
    SettingsState settings;
    // The program's version and the folders it works in.
    FolderState folders;
    // The editing view's geometry, guide lines, rubber band and picking.
    ViewState view;
    // The isometric view and the trigonometric table.
    IsoState iso;
    // The file dialogs' last listing.
    DirectoryState directory;
    // The help viewer between chapters.
    HelpState help;
    // Spin to solid between its dialog and the sweep.
    SpinState spin;
    // The splash picture's palette for the fade.
    StartUpState startUp;
};

}  // namespace editor
