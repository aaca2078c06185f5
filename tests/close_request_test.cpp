// The window's close button pressed while a dialog, a message box or the
// help viewer waits: the loop ends at once as if cancelled, and the request
// waits for the main loop, which takes it once.
#include <functional>

#include "editor/files/file_dialogs.h"
#include "editor/help/help_viewer.h"
#include "editor/screen/message_box.h"
#include "editor/edit/spin_to_solid.h"
#include "file_fixture.h"
#include "platform/dos_path.h"
#include "toolkit/close_request.h"

using namespace editor;

namespace {

using CloseRequestTest = FileTest;

TEST_F(CloseRequestTest, AModalLoopEndsAsCancelledAndTheMainLoopSeesTheRequestOnce) {
    ed.folders.HelpFilePath = platform::NativeToDos(std::string(ZEPT_PROGRAM_DIR) + "/DATA/zept.hfl");
    struct Case {
        const char* loop;
        std::function<std::string(Editor&)> run;
        std::string cancelled;
    };
    const Case cases[] = {
        {"Load Model", LoadModelDialog, ""},
        {"Save Model As", SaveAsDialog, ""},
        {"question", [](Editor& e) { return std::to_string(MessageBox(e, "Sure?", "ZEPT Designer", kMessageYesNo)); },
         "0"},
        {"help", [](Editor& e) { ShowHelp(e, "Index"); return e.help.HelpChapter; }, ""},
        {"spin options",
         [](Editor& e) {
             SpinOptionsDialog(e);
             return std::to_string(int(e.spin.SpinDialogResult[0]));
         },
         "1"},
    };
    for (const Case& c : cases) {
        // Run throws when the loop is still waiting a few ticks after the close.
        EXPECT_EQ(Run(platform::InputScript().Wait(3).CloseWindow(), c.run), c.cancelled) << c.loop;
        EXPECT_TRUE(toolkit::TakeCloseRequest(ed)) << c.loop;
        EXPECT_FALSE(toolkit::TakeCloseRequest(ed)) << c.loop;
    }
}

}  // namespace
