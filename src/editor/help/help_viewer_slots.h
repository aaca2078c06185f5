// The control slots of the help viewer.
#pragma once

namespace editor {

enum HelpButton : int { kHelpIndexButton = 9, kHelpExitButton = 10, kHelpNextButton = 11, kHelpPreviousButton = 12 };

}  // namespace editor
