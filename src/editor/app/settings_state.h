// The values the settings file keeps from one run to the next, and the
// folders of start-up.
#pragma once

#include <cstdint>
#include <string>

#include "editor/app/version.h"
#include "toolkit/fixed_text.h"

namespace editor {

struct SettingsState {
    std::string IsoMode = "1", GridMode = "1", DragMode = "1";
    std::string IsoPoints = "off", GuideLines = "off";
    int16_t GridSize = 10, EditView = 1;
    int16_t RowOffset = 0, ColumnOffset = 0;
    toolkit::FixedText<80> Reserved;
    toolkit::FixedText<12> HandOffModelName;
    int16_t IsoVisible = 1, IsoAutoRotate = -1;
};

struct FolderState {
    std::string VersionText = std::string("v") + kVersion;
    int16_t BuildNumber = kBuildNumber;
    std::string ProgramFolder;  // DOS form, e.g. C:\HOME\U\ZEPT
    std::string CurrentDrive, CurrentFolder;
    std::string ModelDrive, ModelFolder;
    std::string HelpFilePath;
};

}  // namespace editor
