/*
 * Finds the help chapter for a screen position by testing areas in a fixed order and returning at
 * the first hit: menu titles, tabs, tool bar, side panel, then the views. The rectangles come from
 * the editor's current control records and view layout, while the tables here only tie controls to
 * chapter names. Where areas overlap the earlier test wins, and a point in none of them gets the
 * index.
 */
#include "editor/help/help_topics.h"

#include "editor/screen/main_screen.h"
#include "editor/views/four_views.h"
#include "editor/views/side_panels.h"

namespace editor {

namespace {

struct Topic {
    int control;
    const char* chapter;
};

constexpr Topic kMenuTopics[] = {{kEditMenu, "Edit_Undo"}, {kFileMenu, "Files"}, {kRenderMenu, "Render_Preview"}, {kHelpMenu, "Help_Index"}};
// The tabs, and the pages they show.
constexpr const char* kPageChapters[kPages + 1] = {"",          "Panel_Std", "Panel_Ext", "Panel_Lyr",
                                                  "Panel_Iso", "Panel_Gri", "Panel_Mod"};
// Icon buttons with a chapter of their own on their page.
struct IconTopic {
    int page, icon;
    const char* chapter;
};
constexpr IconTopic kIconTopics[] = {
    {kStandardPage, kRotateSelectionIcon, "Std_Rotate"}, {kExtendedPage, kSpinToSolidIcon, "Ext_SpinToSolid"},
    {kModellingPage, kExtrudeIcon, "Mod_Extrude"},       {kModellingPage, kAddBoxIcon, "Mod_AddBox"},
    {kModellingPage, kInsetIcon, "Mod_Inset"},           {kModellingPage, kScaleIcon, "Mod_Scale"},
    {kModellingPage, kMirrorIcon, "Mod_Mirror"},         {kModellingPage, kMoveSelectionIcon, "Mod_Move"},
    {kModellingPage, kDrawLineFacesIcon, "Draw_Lines"}};

// Both edges count: a width of 20 at left 100 takes x from 100 to 120, which is 21 columns.
bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

bool OnMenuTitle(const Editor& ed, int m, int x, int y) {
    const toolkit::MenuRec& menu = ed.Menus[m];
    // Eight pixels a character plus 4, so a four-letter title is 36 wide; trimming keeps padding
    // from widening it.
    return Inside(x, y, menu.left, menu.top, 8 * int(menu.title.Trimmed().size()) + 4, 11);
}

bool OnIcon(const Editor& ed, int b, int x, int y) {
    const toolkit::IconButtonRec& icon = ed.IconButtons[b];
    return Inside(x, y, icon.left, icon.top, icon.width, icon.height);
}

}  // namespace

std::string HelpChapterAt(const Editor& ed, int x, int y) {
    for (const Topic& t : kMenuTopics)
        if (OnMenuTitle(ed, t.control, x, y)) return t.chapter;
    for (int page = 1; page <= kPages; ++page) {
        const toolkit::ButtonRec& b = ed.Buttons[kPageTabs[page]];
        if (Inside(x, y, b.left, b.top, b.width, 15)) return kPageChapters[page];
    }
    // The tool bar: three views, then three drag modes.
    for (int b = kFrontViewIcon; b <= kDragPointIcon; ++b)
        if (OnIcon(ed, b, x, y)) return b <= kTopViewIcon ? "Views" : "Drag";
    // The height makes the area end on row 479 wherever the panel starts: a top of 100 gives 117
    // plus 362. The range check on ActivePanel guards the index into kPageChapters.
    if (Inside(x, y, ed.view.SidePanelLeft, ed.view.SidePanelTop + 17, 225, 480 - ed.view.SidePanelTop - 18) &&
        ed.view.ActivePanel >= kStandardPage && ed.view.ActivePanel <= kPages) {
        // The page must match too, or an icon of a hidden page could answer for the visible one.
        for (const IconTopic& t : kIconTopics)
            if (t.page == ed.view.ActivePanel && OnIcon(ed, t.icon, x, y)) return t.chapter;
        return kPageChapters[ed.view.ActivePanel];
    }
    if (Inside(x, y, ed.view.IsoViewLeft, ed.view.IsoViewTop, ed.view.IsoViewWidth, ed.view.IsoViewHeight)) return "IsoView";
    if (ed.view.FourViews && InsideEditingArea(x, y)) return "FourViews";
    if (Inside(x, y, ed.view.EditViewLeft, ed.view.EditViewTop, ed.view.EditViewWidth, ed.view.EditViewHeight)) return "Views";
    return "Index";
}

}  // namespace editor
