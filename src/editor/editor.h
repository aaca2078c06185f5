// The editor's context: one object, created once and passed by reference to
// every routine, holding the state all its subsystems share.
#pragma once

#include "editor/app/settings_state.h"
#include "editor/app/start_up_state.h"
#include "editor/files/directory_state.h"
#include "editor/help/help_state.h"
#include "editor/model/model_state.h"
#include "editor/views/iso_state.h"
#include "editor/edit/history_state.h"
#include "editor/edit/spin_state.h"
#include "editor/views/view_state.h"
#include "toolkit/toolkit.h"

namespace editor {

struct Editor : toolkit::Toolkit, ModelState, SettingsState, FolderState, DirectoryState, ViewState, IsoState,
                HelpState, SpinState, HistoryState, StartUpState {
    explicit Editor(platform::Machine& m) : toolkit::Toolkit(m) {}
};

}  // namespace editor
