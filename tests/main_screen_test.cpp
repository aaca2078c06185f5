/*
 * Checks the interface records as they stand after building, with no input played. The first test
 * makes no build call, so it relies on the ViewTest fixture having filled the records of ed. The
 * other two change the settings or the folders on ed and then call BuildInterface, because the new
 * values show in the records only after that call. Record arrays are read by fixed positions, so
 * renumbering a button, list or label means changing the numbers here.
 */
#include "editor/screen/main_screen.h"

#include <fstream>

#include "editor/files/directory.h"
#include "editor/model/model_data.h"
#include "temp_folder.h"
#include "view_fixture.h"

using namespace editor;

namespace {

TEST_F(ViewTest, BuildInterfaceFillsTheRecords) {
    EXPECT_EQ(ed.Menus[1].items.Trimmed(), "New Model|Load Model...|Save Model|Save Model As...|-|Import Model...|Export Model...|-|Revert To Saved|-|Exit to OS|");
    EXPECT_EQ(ed.Menus[3].left, 602);
    EXPECT_EQ(ed.Buttons[13].caption.Trimmed(), std::string(1, char(16)));
    EXPECT_EQ(ed.Buttons[14].enabled, 0);
    EXPECT_EQ(ed.Buttons[14].selected, 1);
    EXPECT_EQ(ed.Buttons[8].repeat, 1);
    EXPECT_EQ(ed.Buttons[6].tip.Trimmed(), "Select all in this layer");
    EXPECT_EQ(ed.IconButtons[1].active, 1);
    EXPECT_EQ(ed.IconButtons[4].active, 1);
    EXPECT_EQ(ed.IconButtons[23].image, 14);
    EXPECT_EQ(ed.IconButtons[26].down, 1);
    EXPECT_EQ(ed.TextFields[1].text.Trimmed(), "*.3DP");
    EXPECT_EQ(ed.ListBoxes[5].selected, 2);
    EXPECT_EQ(ed.model.CurrentLayer, 1);
    EXPECT_EQ(ed.ScrollBars[5].maximum, 4);
    EXPECT_EQ(editor::LayerLabel(ed, 15).Trimmed(), std::string(1, char(215)) + " Layer 15");
    EXPECT_EQ(ed.Labels[7].text.Trimmed(), "Interval (in Degrees):");
}

TEST_F(ViewTest, SettingsDecideTheStartStateOfTheButtons) {
    ed.settings.EditView = ViewDirection::Top;
    ed.settings.DragMode = DragStyle::Rectangle;
    ed.settings.IsoVisible = -1;
    ed.settings.IsoAutoRotate = 1;
    ed.settings.IsoPoints = OnOff::On;
    ed.settings.GridMode = DiagonalStyle::LayerColour;
    ed.settings.GridSize = 0;  // damaged settings
    BuildInterface(ed);
    EXPECT_EQ(ed.IconButtons[3].active, 1);
    EXPECT_EQ(ed.IconButtons[1].active, 0);
    EXPECT_EQ(ed.IconButtons[5].active, 1);
    EXPECT_EQ(ed.IconButtons[23].image, 17);
    EXPECT_EQ(ed.IconButtons[22].down, 1);
    EXPECT_EQ(ed.IconButtons[24].down, 1);
    EXPECT_EQ(ed.IconButtons[25].image, 13);
    // The zero has to be replaced in the settings themselves; the 43 rows and 41 columns below are
    // the ones expected with size 10.
    EXPECT_EQ(ed.settings.GridSize, 10);
    EXPECT_EQ(ed.view.GridRows, 43);
    EXPECT_EQ(ed.view.GridColumns, 41);
}

}  // namespace

namespace {

TEST_F(ViewTest, BuildInterfaceListsTheStartUpFolder) {
    zept_test::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "parts");
    std::ofstream(folder.Path() / "chair.3dp") << "x";
    std::ofstream(folder.Path() / "notes.txt") << "x";
    // The files must exist and the drive and folder must be set before BuildInterface, since it
    // lists what it finds at that moment.
    ed.folders.CurrentDrive = GetDefaultDrive();
    ed.folders.CurrentFolder = GetDefaultDir();
    BuildInterface(ed);
    // Only nine characters, the length of chair.3dp, are compared, so whatever follows the name in
    // the row does not matter.
    EXPECT_EQ(ed.ListItems[2][1].Str().substr(0, 9), "chair.3dp");
    // The empty second row shows that notes.txt was left out.
    EXPECT_EQ(ListEntryName(ed, 2, 2), "");
    EXPECT_EQ(ListEntryName(ed, 3, 2), "parts");  // after ".."
}

}  // namespace
