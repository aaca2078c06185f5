/*
 * Checks the 112-byte settings file from its raw bytes to the editor's settings and back.
 * ReadSettings and WriteSettings work on a byte string, while LoadSettingsFile and
 * SaveSettingsFile work on the file in the program folder. Most cases start from the sound sample
 * file, change a few bytes at a fixed offset and look at the settings or at the bytes written
 * back. The fixture sets the start values first, since a short file leaves some of them in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "editor/app/settings_file.h"
#include "editor/editor.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"
#include "file_bytes.h"
#include "temp_folder.h"

namespace {

using namespace editor;

using zept_test::ReadAll;
using zept_test::WriteAll;

struct SettingsTest : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    Editor ed{machine};

    void SetUp() override {
        ed.folders.ProgramFolder = platform::NativeToDos(folder.Path().string());
        SetSettingsStartValues(ed);
    }

    // A sound file with the hand-off flag set and reserved bytes of every kind.
    static std::string SampleFile() {
        // Offsets used below follow from this order: magic at 0, flag at 4, three mode digits at 5
        // to 7, two switches at 8 and 9, grid size at 10, view at 11, row and column offsets at 12
        // and 14, reserved bytes at 16, model name at 96, and two more words at 108 and 110. Words
        // are stored low byte first, so FE FF is -2.
        std::string f = "INIT";
        f += '\1';
        f += "231";
        f += {'\1', '\0', char(14), char(3)};
        f += {char(0xFE), char(0xFF), char(7), char(0)};  // rows -2, columns 7
        for (int k = 0; k < 80; ++k) f += char(k * 37);
        f += "BOX.3DP     ";
        f += {char(0xFF), char(0xFF), char(1), char(0)};  // iso off, turning
        return f;
    }
};

TEST_F(SettingsTest, ReadThenWriteGivesTheSameBytes) {
    std::string file = SampleFile();
    ASSERT_EQ(file.size(), kSettingsLength);
    ReadSettings(ed, file);
    EXPECT_EQ(ed.settings.IsoMode, DiagonalStyle::Plain);
    EXPECT_EQ(ed.settings.GridMode, DiagonalStyle::LayerColour);
    EXPECT_EQ(ed.settings.DragMode, DragStyle::Corner);
    EXPECT_EQ(ed.settings.IsoPoints, OnOff::On);
    EXPECT_EQ(ed.settings.GuideLines, OnOff::Off);
    EXPECT_EQ(ed.settings.GridSize, 14);
    EXPECT_EQ(ed.settings.EditView, ViewDirection::Top);
    EXPECT_EQ(ed.settings.RowOffset, -2);
    EXPECT_EQ(ed.settings.ColumnOffset, 7);
    EXPECT_EQ(ed.settings.HandOffModelName.Trimmed(), "BOX.3DP");
    EXPECT_EQ(ed.settings.IsoVisible, -1);
    EXPECT_EQ(ed.settings.IsoAutoRotate, 1);

    // Filled with a marker byte so that positions the writer leaves alone can be recognised.
    std::string written(kSettingsLength, '\x55');
    WriteSettings(ed, written);
    EXPECT_EQ(written.substr(0, 5), std::string(5, '\x55')) << "magic and flag are not the writer's";
    EXPECT_EQ(written.substr(5), file.substr(5));
}

TEST_F(SettingsTest, ViewAndDragModeChooseTheActiveIconButtons) {
    std::string file = SampleFile();
    file[7] = '3';  // drag mode 3
    file[11] = 2;   // side view
    ed.IconButtons[1].active = ed.IconButtons[4].active = 1;
    ReadSettings(ed, file);
    // Buttons 1 to 3 stand for the views and 4 to 6 for the drag modes, so view 2 lights button 2
    // and mode 3 lights button 6. The two set beforehand must go out.
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(ed.IconButtons[b].active, b == 2 || b == 6 ? 1 : 0) << b;
}

TEST_F(SettingsTest, OnlyOneMeansOn) {
    std::string file = SampleFile();
    file[8] = 2;
    ReadSettings(ed, file);
    EXPECT_EQ(ed.settings.IsoPoints, OnOff::Off);
    // The 2 is not preserved: the setting was read as off, and off is written as 0.
    WriteSettings(ed, file);
    EXPECT_EQ(file[8], 0);
}

TEST_F(SettingsTest, UnusableValuesFallBackToDefaults) {
    struct Case {
        size_t offset;
        // Can hold a zero byte, which a plain string literal would lose, so such cases use a
        // character list or an explicit length.
        std::string bytes;
        std::function<bool(const Editor&)> holds;
    } cases[] = {
        {10, {char(0)}, [](const Editor& e) { return e.settings.GridSize == 10; }},
        {10, {char(31)}, [](const Editor& e) { return e.settings.GridSize == 10; }},
        {10, {char(30)}, [](const Editor& e) { return e.settings.GridSize == 30; }},
        {11, {char(0)}, [](const Editor& e) { return e.settings.EditView == ViewDirection::Front && e.IconButtons[1].active == 1; }},
        {11, {char(4)}, [](const Editor& e) { return e.settings.EditView == ViewDirection::Front; }},
        {5, "7", [](const Editor& e) { return e.settings.IsoMode == DiagonalStyle::None; }},
        {6, std::string(1, '\0'), [](const Editor& e) { return e.settings.GridMode == DiagonalStyle::None; }},
        {7, "0", [](const Editor& e) { return e.settings.DragMode == DragStyle::Corner && e.IconButtons[4].active == 1; }},
        {108, {char(0), char(0)}, [](const Editor& e) { return e.settings.IsoVisible == 1; }},
        {110, {char(5), char(0)}, [](const Editor& e) { return e.settings.IsoAutoRotate == -1; }},
    };
    for (const Case& c : cases) {
        std::string file = SampleFile();
        file.replace(c.offset, c.bytes.size(), c.bytes);
        // All cases share one editor; without this reset, a value left by the case before could
        // pass for a fallback.
        SetSettingsStartValues(ed);
        ReadSettings(ed, file);
        EXPECT_TRUE(c.holds(ed)) << "offset " << c.offset << " bytes " << testing::PrintToString(c.bytes);
    }
}

// The name matters only on the return from a preview, which checks it there;
// Exit writes back whatever was read.
TEST_F(SettingsTest, TheHandOffNameIsKeptAsRead) {
    const std::string names[] = {"BAD*NAME.3DP", "TOOLONGNAME ", std::string(12, '\0'), "A B.3DP     "};
    for (const std::string& name : names) {
        std::string file = SampleFile();
        file.replace(96, 12, name);
        SetSettingsStartValues(ed);
        ReadSettings(ed, file);
        // Starts empty, so WriteSettings has to grow the string itself before the name can be read
        // back at offset 96.
        std::string written;
        WriteSettings(ed, written);
        EXPECT_EQ(written.substr(96, 12), name) << testing::PrintToString(name);
    }
}

TEST_F(SettingsTest, AShortFileKeepsTheDefaultsOfWhatItLacks) {
    std::string file = SampleFile().substr(0, 20);  // cut inside the reserved bytes
    ReadSettings(ed, file);
    EXPECT_EQ(ed.settings.IsoMode, DiagonalStyle::Plain);
    EXPECT_EQ(ed.settings.ColumnOffset, 7);
    // Four reserved bytes are present in the cut file, and the second of them is 37, yet the field
    // stays all zero: a field that is only partly there is not taken.
    EXPECT_EQ(ed.settings.Reserved.Str(), std::string(80, '\0'));
    EXPECT_EQ(ed.settings.HandOffModelName.Str(), std::string(12, ' '));
    EXPECT_EQ(ed.settings.IsoVisible, 1);
    EXPECT_EQ(ed.settings.IsoAutoRotate, -1);
}

TEST_F(SettingsTest, AMissingFileIsCreatedWithTheDefaultsAndTheOriginInTheMiddle) {
    LoadSettingsFile(ed);
    EXPECT_EQ(ed.settings.RowOffset, 21);
    EXPECT_EQ(ed.settings.ColumnOffset, 20);
    std::string expected = "INIT";
    // The modes are stored as the character '1', but the grid size 10, the view 1 and the offsets
    // 21 and 20 as binary numbers.
    expected += {'\0', '1', '1', '1', '\0', '\0', char(10), char(1), 21, 0, 20, 0};
    expected += std::string(80, '\0') + std::string(12, ' ');
    expected += {char(1), char(0), char(0xFF), char(0xFF)};
    EXPECT_EQ(ReadAll("zept.ini"), expected);
}

TEST_F(SettingsTest, AFileWithoutTheMagicIsFatalError101) {
    std::string file = SampleFile();
    file[0] = 'X';
    WriteAll("zept.ini", file);
    // Stays -1 if loading returns normally, so a missing fatal error fails the comparison with
    // 101.
    int status = -1;
    try {
        LoadSettingsFile(ed);
    } catch (const platform::ProgramEnded& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 101);
    ASSERT_GE(machine.TextLines().size(), 4u);
    EXPECT_EQ(machine.TextLines()[0], "** FATAL ERROR ( 101 ) OCCURRED **");
    EXPECT_EQ(machine.TextLines()[3], "Error description : INI file corrupted");
    EXPECT_EQ(ReadAll("zept.ini"), file) << "nothing written";
}

TEST_F(SettingsTest, SavingKeepsTheFlagAndAlwaysLeaves112Bytes) {
    std::string file = SampleFile();
    file.replace(0, 4, "init");
    file += "trailing junk";
    WriteAll("ZEPT.INI", file);  // found whatever its case
    ReadSettings(ed, file);
    ed.settings.GridSize = 20;
    std::string error;
    // False is the save for a hand-off, which leaves the magic as found, here in lower case; true,
    // used further down, writes INIT. Both keep the flag and cut off the trailing text.
    ASSERT_TRUE(SaveSettingsFile(ed, false, error)) << error;
    std::string saved = ReadAll("ZEPT.INI");
    EXPECT_EQ(saved.size(), kSettingsLength);
    EXPECT_EQ(saved.substr(0, 5), "init\1") << "the hand-off writes no magic";
    EXPECT_EQ(saved[10], 20);
    ASSERT_TRUE(SaveSettingsFile(ed, true, error)) << error;
    saved = ReadAll("ZEPT.INI");
    EXPECT_EQ(saved.substr(0, 5), "INIT\1");
    EXPECT_EQ(saved.substr(16, 80), file.substr(16, 80));
    // Where file names ignore case, both spellings exist but are the same file. Elsewhere a second
    // file in lower case would mean that the save had missed the existing one.
    EXPECT_FALSE(std::filesystem::exists("zept.ini") && !std::filesystem::equivalent("zept.ini", "ZEPT.INI"));
}

TEST_F(SettingsTest, WhatExitWouldWriteIsHandedToTheMachineForALeaveWithoutExit) {
    std::string file = SampleFile();
    WriteAll("zept.ini", file);
    ReadSettings(ed, file);
    ed.settings.EditView = ViewDirection::Top;
    ed.settings.RowOffset = -40;
    OfferSettingsOnLeaving(ed);
    // Taken before the save, so the later comparison shows that the offered bytes already included
    // the changed row offset.
    const auto offered = machine.OnLeaving();
    EXPECT_EQ(ReadAll("zept.ini"), file) << "nothing is written yet";
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(ed, true, error)) << error;
    EXPECT_EQ(offered.name, SettingsFilePath(ed));
    EXPECT_EQ(offered.bytes, ReadAll("zept.ini"));
    EXPECT_EQ(offered.bytes[4], '\1') << "the hand-off flag as the file holds it";
}

}  // namespace
