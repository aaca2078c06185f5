/*
 * Runs a help visit as a loop over chapters, each of which is a loop over pages. HelpChapter
 * carries control between them: it is emptied before each page is drawn, and a link or the Index
 * button fills it again, so leaving in another way ends the visit. Each page is laid out from the
 * open file, drawn, and then polled until the user acts. HelpWindowDrawn lets the frame and
 * buttons be set up once and kept through later pages and chapters.
 */
#include "editor/help/help_viewer.h"

#include <array>
#include <cctype>

#include "editor/help/help_file.h"
#include "editor/help/help_page.h"
#include "editor/help/help_viewer_slots.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "platform/dos_path.h"
#include "toolkit/buttons.h"
#include "toolkit/close_request.h"
#include "toolkit/graphics.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/tool_tip.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

// Leave covers both quitting and going to another chapter; HelpChapter tells the two apart.
enum class HelpAction { Leave, Next, Previous };

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // signed char above 127 would give.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A tip left on the screen would later put back pixels of another screen.
void RemoveToolTip(Editor& ed) {
    if (ed.ToolTipShown == 1) toolkit::DrawToolTip(ed, false);
    ed.ToolTipShown = -1;
    ed.ToolTipArmed = -1;
}

void SetUpHelpButton(Editor& ed, int index, std::string_view caption, std::string_view tip, int top, int left,
                     int width) {
    toolkit::ButtonRec& b = ed.Buttons[index];
    b.caption.Set(caption);
    b.tip.Set(tip);
    b.top = int16_t(top);
    b.left = int16_t(left);
    b.width = int16_t(width);
    b.enabled = 1;
    b.toggle = 0;
    b.down = 0;
    b.repeat = 0;
    b.selected = 0;
}

// The window, the text frame and, on the first page of a visit, the
// buttons. Leaves the mouse hidden for the page's drawing.
void DrawHelpWindow(Editor& ed, const std::string& title, int page, int top, int left) {
    toolkit::HideMouse(ed);
    int16_t wt = 0, wl = 0;
    toolkit::DrawWindow(ed, wt, wl, kHelpHeight, kHelpWidth,
                        "Help - " + title + " (Page " + std::to_string(page) + ")", 1, 0, ed.help.HelpWindowDrawn);
    if (ed.help.HelpWindowDrawn == -1)
        toolkit::DrawBevelBox(ed, top + 1, left + 1, kHelpLinesPerPage * 10 + 4, kHelpWidth - 4, 3, 0, -1);
    // Runs for each page, since the frame stays up and the text of the page before must be wiped.
    toolkit::FillRect(ed, left + 2, top + 2, left + 2 + 494, top + 2 + 252, 7);
    if (ed.help.HelpWindowDrawn == -1) {
        const int row = top + 262;
        // The row is placed from the right edge inwards with 2 pixels between buttons: Exit at
        // left + 442, Index at left + 387, Next at left + 365 and Previous at left + 343.
        const int exitLeft = left + kHelpWidth - 53 - 5;
        const int indexLeft = exitLeft - 53 - 2;
        const int nextLeft = indexLeft - 20 - 2;
        SetUpHelpButton(ed, kHelpExitButton, "Exit", "Exit this help screen", row, exitLeft, 53);
        SetUpHelpButton(ed, kHelpIndexButton, "Index", "Go back to the index screen", row, indexLeft, 53);
        SetUpHelpButton(ed, kHelpNextButton, ">>", "Next page", row, nextLeft, 20);
        SetUpHelpButton(ed, kHelpPreviousButton, "<<", "Previous page", row, nextLeft - 20 - 2, 20);
        // Next and Previous are not drawn yet, because whether they are enabled depends on the
        // page's layout, which comes later.
        toolkit::DrawButton(ed, kHelpExitButton);
        toolkit::DrawButton(ed, kHelpIndexButton);
    }
    ed.help.HelpWindowDrawn = 1;
}

// Waits, one pass a tick, for the user to page, follow a link or leave.
HelpAction WaitOnHelpPage(Editor& ed, const HelpPage& p, const std::string& name, int page, bool further) {
    bool hand = false;
    for (toolkit::ModalLoop loop(ed, toolkit::FirstPass::AtOnce);; loop.Next()) {
        toolkit::UpdateToolTip(ed);
        toolkit::PollButton(ed, kHelpIndexButton);
        // WidgetResult is shared by the buttons, so it is tested straight after each poll. Index
        // does nothing on the index itself; case is ignored, as in the chapter search.
        if (ed.WidgetResult == 2 && Lower(name) != "index") {
            ed.help.HelpChapter = "Index";
            return HelpAction::Leave;
        }
        toolkit::PollButton(ed, kHelpExitButton);
        if (ed.WidgetResult == 2) {
            ed.help.HelpChapter.clear();
            return HelpAction::Leave;
        }
        toolkit::PollButton(ed, kHelpNextButton);
        if (ed.WidgetResult == 2 && further) return HelpAction::Next;
        toolkit::PollButton(ed, kHelpPreviousButton);
        if (ed.WidgetResult == 2 && page > 1) return HelpAction::Previous;

        int over = 0;
        // Links count from 1 and the first hit wins. A link is 9 rows high, from top to top + 8.
        for (int i = 1; i <= p.LinkCount && over == 0; ++i) {
            const HelpLinkRec& l = p.HelpLinks[i];
            if (l.top <= ed.MouseY && ed.MouseY <= l.top + 8 && l.left <= ed.MouseX && ed.MouseX <= l.left + l.width)
                over = i;
        }
        if (over != 0 && ed.MouseButtons == 1) {
            ed.help.HelpChapter = p.HelpLinks[over].target.Trimmed();
            // The press opens the chapter; its release must not follow a
            // link that happens to lie under the pointer there as well.
            toolkit::WaitForRelease(ed);
            return HelpAction::Leave;
        }
        // The cursor is set only when the pointer enters or leaves a link, not on each pass.
        if (over != 0 && !hand) toolkit::SetMouseCursor(ed, toolkit::kHandCursor);
        if (over == 0 && hand) toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        hand = over != 0;

        // HelpChapter was emptied before the page was drawn, so leaving here ends the whole visit.
        if (loop.Key() >= 0 || toolkit::CloseRequestWaiting(ed)) {
            // The hand belongs to the links; the main screen gets its pointer back.
            if (hand) toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
            return HelpAction::Leave;
        }
    }
}

}  // namespace

void ShowHelp(Editor& ed, std::string_view chapter) {
    RemoveToolTip(ed);
    DimScreen(ed);
    ed.help.HelpChapter = std::string(chapter);
    // Makes the first page draw the full window again, over the screen just dimmed.
    ed.help.HelpWindowDrawn = -1;
    while (!ed.help.HelpChapter.empty()) ShowHelpChapter(ed, ed.help.HelpChapter, ed.folders.HelpFilePath);
    RepaintMainScreen(ed);
}

// The name is taken by value because ShowHelp passes HelpChapter itself, which is cleared below
// while the name is still needed.
void ShowHelpChapter(Editor& ed, std::string name, std::string_view fileName) {
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    MessageBox(ed, "Loading help, please wait...", "Help", kMessageNotice);

    HelpFile file;
    if (!file.Open(platform::DosToNative(fileName)) || !FindHelpChapter(file, name)) {
        file.Close();
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        // Without this ShowHelp would ask for the same chapter again without end. A file that
        // cannot be opened ends up here too, with the same message.
        ed.help.HelpChapter.clear();
        MessageBox(ed, "Chapter not found: \r" + name, "Help", kMessageInfo);
        return;
    }
    const std::string title = ReadUntil(file, '<');
    // The '<' is already consumed, so this passes the 4 bytes after it: with '<' at position 30,
    // the page text starts at 35. Seek stops at the end of a file that is cut short.
    file.Seek(file.Position() + 4);

    int16_t top = 0, left = 0;
    CentreBox(kHelpHeight, kHelpWidth, top, left);
    std::array<int64_t, kHelpMaxPages + 1> PageStart{};
    int page = 1;
    for (;;) {
        toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
        // Layout stops where the next page begins, so each start is known only once the page
        // before has been laid out. Slot 0 is unused, and the page limit keeps the index within
        // the array.
        PageStart[page] = file.Position();
        ed.help.HelpChapter.clear();
        DrawHelpWindow(ed, title, page, top, left);
        const HelpPage p = LayOutHelpPage(file, top, left);
        DrawHelpPage(ed, p, top, left);
        // The fifteenth page is the last one the viewer can page to.
        const bool further = p.FurtherPage && page < kHelpMaxPages;

        ed.Buttons[kHelpNextButton].enabled = further ? 1 : 0;
        ed.Buttons[kHelpPreviousButton].enabled = page > 1 ? 1 : 0;
        toolkit::DrawButton(ed, kHelpNextButton);
        toolkit::DrawButton(ed, kHelpPreviousButton);
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        // Matches the HideMouse in DrawHelpWindow, now that the page and its buttons are drawn.
        toolkit::ShowMouse(ed);

        HelpAction action = WaitOnHelpPage(ed, p, name, page, further);
        if (action == HelpAction::Leave) {
            RemoveToolTip(ed);
            file.Close();
            return;
        }
        if (action == HelpAction::Next) {
            // No seek is needed, as the layout left the file at the start of the next page.
            ++page;
        } else {
            --page;
            // The file stands past the page just shown, so going back needs the recorded start.
            file.Seek(PageStart[page]);
        }
    }
}

}  // namespace editor
