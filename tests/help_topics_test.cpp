/*
 * Checks that context help picks the right chapter for a point on the screen. HelpChapterAt turns
 * a position and the active panel page into a chapter name, which is then looked up in the shipped
 * manual. The last test goes the whole way from a key press to the open help window.
 */
#include "editor/help/help_topics.h"

#include <fstream>

#include "editor/app/key_table.h"
#include "editor/help/help_file.h"
#include "editor/views/side_panels.h"
#include "platform/dos_path.h"
#include "temp_folder.h"
#include "view_fixture.h"

using platform::InputScript;

namespace {

struct PointCase {
    int x, y, page;
    const char* chapter;
};

// The page matters as much as the position: (18, 275) gives Panel_Std on page 1, Ext_SpinToSolid
// on page 2 and Mod_Extrude on page 6. Points that belong to no control, such as (300, 5), fall
// back to Index.
const PointCase kPoints[] = {
    {480, 5, 1, "Edit_Undo"},         {520, 5, 1, "Files"},        {560, 5, 1, "Render_Preview"},
    {610, 5, 1, "Help_Index"},        {15, 246, 1, "Panel_Std"},   {46, 246, 1, "Panel_Ext"},
    {77, 246, 1, "Panel_Lyr"},        {108, 246, 1, "Panel_Iso"},  {139, 246, 1, "Panel_Gri"},
    {18, 275, 1, "Panel_Std"},        {18, 425, 1, "Std_Rotate"},  {100, 425, 1, "Panel_Std"},
    {18, 275, 2, "Ext_SpinToSolid"},  {100, 350, 2, "Panel_Ext"},  {50, 300, 3, "Panel_Lyr"},
    {18, 275, 4, "Panel_Iso"},        {18, 335, 5, "Panel_Gri"},   {240, 464, 1, "Views"},
    {340, 464, 1, "Drag"},            {100, 100, 1, "IsoView"},    {400, 200, 1, "Views"},
    {300, 5, 1, "Index"},             {500, 464, 1, "Index"},
    // The modelling page: its tab, each button, and the page around them.
    {170, 246, 1, "Panel_Mod"},       {18, 275, 6, "Mod_Extrude"}, {18, 305, 6, "Mod_AddBox"},
    {18, 335, 6, "Mod_Inset"},        {18, 365, 6, "Mod_Scale"},   {18, 395, 6, "Mod_Mirror"},
    {18, 425, 6, "Mod_Move"},         {100, 350, 6, "Panel_Mod"},
};

struct HelpTopicsTest : ViewTest {};

TEST_F(HelpTopicsTest, EachControlNamesAChapterOfTheManual) {
    editor::HelpFile manual;
    ASSERT_TRUE(manual.Open(std::string(ZEPT_PROGRAM_DIR) + "/DATA/zept.hfl"));
    for (const PointCase& p : kPoints) {
        // The lookup reads the page from here, so setting it is enough and no panel is redrawn
        // between points.
        ed.view.ActivePanel = int16_t(p.page);
        std::string chapter = editor::HelpChapterAt(ed, p.x, p.y);
        EXPECT_EQ(chapter, p.chapter) << p.x << "," << p.y << " on page " << p.page;
        // The search accepts a header that merely begins with the name, so this proves that help
        // opens, not that the match is exact.
        EXPECT_TRUE(editor::FindHelpChapter(manual, chapter)) << chapter;
    }
}

TEST_F(HelpTopicsTest, FOneOpensTheChapterUnderThePointer) {
    // A manual of that one chapter: any other would not be found.
    zept_test::TempFolder folder;
    std::ofstream("one.hfl", std::ios::binary) << "<chunk>Panel_Ext The extended operations<cr>Spin.<eof>";
    ed.folders.HelpFilePath = platform::NativeToDos((folder.Path() / "one.hfl").string());
    editor::DrawSidePanel(ed, true);
    // The viewer waits for the user; the script ends while it is open.
    EXPECT_THROW(RunPasses(InputScript().Move(46, 246).Wait(2).ExtendedKey(59).Wait(3),
                           [&] { editor::DispatchKey(ed); }),
                 platform::ScriptExhausted);
    // The exception cut the viewer off while it was waiting, so the window still counts as drawn.
    // A chapter not found would have left this unset.
    EXPECT_EQ(ed.help.HelpWindowDrawn, 1);
}

}  // namespace
