// The waiting loop every dialog, pull-down and drag goes through, driven as
// a new operation's small dialog would drive it: a number, OK and Cancel.
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/close_request.h"
#include "toolkit/modal_loop.h"
#include "toolkit/text_field.h"
#include "toolkit_fixture.h"

namespace {

constexpr int kNumberField = 1, kOk = 1, kCancel = 2;

struct ModalLoopTest : ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        // The scripts click by position: (110, 105) for the field, (220, 108) for OK and (320,
        // 108) for Cancel, so moving a widget here means moving its clicks too.
        tk.TextFields[kNumberField] = {100, 100, 80, 5, {}};
        tk.Buttons[kOk].top = 100;
        tk.Buttons[kOk].left = 200;
        tk.Buttons[kOk].width = 60;
        tk.Buttons[kOk].caption.Set("OK");
        tk.Buttons[kCancel].top = 100;
        tk.Buttons[kCancel].left = 300;
        tk.Buttons[kCancel].width = 60;
        tk.Buttons[kCancel].caption.Set("Cancel");
        toolkit::DrawTextField(tk, kNumberField);
        toolkit::DrawButton(tk, kOk);
        toolkit::DrawButton(tk, kCancel);
    }

    // The dialog: "" when cancelled, else the number's text.
    std::string AskNumber() {
        // Both polls report through the same tk.WidgetResult, so it is read right after each one.
        // Cancel comes first: a pass that finds both a cancel and an Enter drops the number. The
        // field is edited last.
        for (toolkit::ModalLoop loop(tk);; loop.Next()) {
            toolkit::PollButton(tk, kCancel);
            if (tk.WidgetResult == 2 || loop.Cancelled()) return "";
            toolkit::PollButton(tk, kOk);
            if (tk.WidgetResult == 2 || loop.Entered()) return tk.TextFields[kNumberField].text.Trimmed();
            toolkit::EditTextField(tk, kNumberField);
        }
    }

    std::string Run(const platform::InputScript& script) {
        machine.SetGraceTicks(5);
        machine.Play(script);
        return AskNumber();
    }
};

TEST_F(ModalLoopTest, ADialogEndsOnItsButtonsEnterEscapeOrTheWindowsClose) {
    struct Case {
        const char* what;
        platform::InputScript script;
        std::string answer;
        bool closeWaits;
    };
    // The carriage return after the typed digits ends the typing, not the dialog: the Cancel case
    // still gets its click and answers with nothing, and the Enter case needs a second key 13.
    const Case cases[] = {
        {"typed, then OK", platform::InputScript().Wait(2).Click(110, 105).Keys("34\r").Wait(4).Click(220, 108), "34",
         false},
        {"Enter", platform::InputScript().Wait(2).Click(110, 105).Keys("7\r").Wait(2).Key(13), "7", false},
        {"Cancel", platform::InputScript().Wait(2).Click(110, 105).Keys("7\r").Wait(4).Click(320, 108), "", false},
        {"Escape", platform::InputScript().Wait(2).Key(27), "", false},
        {"close", platform::InputScript().Wait(2).CloseWindow(), "", true},
    };
    for (const Case& c : cases) {
        // The field belongs to the fixture and outlasts a case; uncleared, the 34 of the first
        // would still be there when the second starts.
        tk.TextFields[kNumberField].text.Set("");
        EXPECT_EQ(Run(c.script), c.answer) << c.what;
        // The close request stays for the main loop, which takes it as Exit.
        EXPECT_EQ(toolkit::TakeCloseRequest(tk), c.closeWaits) << c.what;
    }
}

TEST_F(ModalLoopTest, TheFirstPassReadsAtOnceOrAfterATick) {
    machine.PushKey('a');
    int64_t start = machine.Ticks();
    // AtOnce takes the waiting key without a tick; the default, used for the second loop, lets one
    // tick pass first, hence start + 1.
    toolkit::ModalLoop now(tk, toolkit::FirstPass::AtOnce);
    EXPECT_EQ(now.Key(), 'a');
    EXPECT_EQ(machine.Ticks(), start);
    machine.PushKey('b');
    toolkit::ModalLoop later(tk);
    EXPECT_EQ(later.Key(), 'b');
    EXPECT_EQ(machine.Ticks(), start + 1);
    // With no key left a pass still takes its tick, and Key() gives -1.
    later.Next();
    EXPECT_EQ(later.Key(), -1);
    EXPECT_EQ(machine.Ticks(), start + 2);
}

TEST_F(ModalLoopTest, ADragPassesOneTickAPassUntilTheReleaseAndLeavesTheKeys) {
    toolkit::ReadMouse(tk);
    int64_t start = machine.Ticks();
    EXPECT_FALSE(toolkit::HeldPass(tk));
    EXPECT_EQ(machine.Ticks(), start);

    machine.SetGraceTicks(5);
    machine.Play(platform::InputScript().Move(50, 60).Press().Wait(1).Key(27).Move(70, 80).Wait(3).Release());
    while (tk.MouseButtons == 0) {
        machine.Tick();
        toolkit::ReadMouse(tk);
    }
    int64_t pressed = machine.Ticks();
    int passes = 0;
    while (toolkit::HeldPass(tk)) ++passes;
    EXPECT_GT(passes, 1);
    // Each pass that returns true is worth one tick, and the call that finds the release adds
    // none, or the difference would be passes + 1.
    EXPECT_EQ(machine.Ticks() - pressed, passes);
    EXPECT_EQ(tk.MouseButtons, 0);
    EXPECT_EQ(tk.MouseX, 70);
    EXPECT_EQ(tk.MouseY, 80);
    // The Escape sent during the drag must still be queued for whoever reads keys next.
    EXPECT_TRUE(machine.KeyWaiting());
}

}  // namespace
