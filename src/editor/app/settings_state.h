// The values the settings file keeps from one run to the next, and the
// folders of start-up.
#pragma once

#include <cstdint>
#include <string>

#include "editor/app/version.h"
#include "toolkit/fixed_text.h"

namespace editor {

// How a dragged corner moves: alone, with the partners that keep its face
// a rectangle, or with every corner at its point.
enum class DragStyle : int8_t { Corner = 1, Rectangle = 2, Point = 3 };
// The diagonals the editing view (GridMode) and the isometric view
// (IsoMode) draw across a face: none, in the diagonal colour, or in the
// face's layer colour.
enum class DiagonalStyle : int8_t { None = 1, Plain = 2, LayerColour = 3 };
enum class OnOff : int8_t { Off = 0, On = 1 };
// The editing view's side of the model: front shows x across and y down,
// side z and y, top x and z.
enum class ViewDirection : int8_t { Front = 1, Side = 2, Top = 3 };

// The modes' values are the settings file's digits.
struct SettingsState {
    DiagonalStyle IsoMode = DiagonalStyle::None, GridMode = DiagonalStyle::None;
    DragStyle DragMode = DragStyle::Corner;
    OnOff IsoPoints = OnOff::Off, GuideLines = OnOff::Off;
    int16_t GridSize = 10;
    ViewDirection EditView = ViewDirection::Front;
    int16_t RowOffset = 0, ColumnOffset = 0;
    toolkit::FixedText<80> Reserved;
    toolkit::FixedText<12> HandOffModelName;
    // 1 = on, -1 = off, as the file keeps them.
    int16_t IsoVisible = 1, IsoAutoRotate = -1;
    bool IsoShown() const { return IsoVisible == 1; }
    void SetIsoShown(bool shown) { IsoVisible = shown ? 1 : -1; }
    bool AutoRotates() const { return IsoAutoRotate == 1; }
    void SetAutoRotate(bool on) { IsoAutoRotate = on ? 1 : -1; }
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
