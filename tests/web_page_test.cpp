// The parts of the web page's machine that need no browser: its keys and
// its relay of the programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/web/relay.h"
#include "platform/web/web_keyboard.h"

namespace {

using platform::PageKey;

// Builds the string byte by byte so that a zero byte is kept; a plain literal would end at it.
std::string Codes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

TEST(WebKeyboardTest, KeysArriveAsTheBiosDeliveredThem) {
    struct Case {
        // Going by the cases, the flags after the key name are Shift, Ctrl, Alt and AltGr, in that
        // order.
        PageKey key;
        std::string codes;
    };
    // Keys without a character give two bytes, a zero and then a code that depends on the
    // modifiers: F1 gives 0, 59 and with Shift 0, 84.
    const Case cases[] = {
        {{"a"}, "a"},
        {{"A", true}, "A"},
        {{" "}, " "},
        {{"\xC3\xA9"}, Codes({0x82})},  // é
        {{"Enter"}, "\r"},
        {{"Enter", false, true}, "\n"},
        {{"Escape"}, "\x1b"},
        {{"Backspace"}, "\b"},
        {{"Backspace", false, true}, "\x7f"},
        {{"Tab"}, "\t"},
        {{"Tab", true}, Codes({0, 15})},
        {{"F1"}, Codes({0, 59})},
        {{"F1", true}, Codes({0, 84})},
        {{"F4", false, false, true}, Codes({0, 107})},
        {{"F12"}, Codes({0, 134})},
        {{"Home", false, true}, Codes({0, 119})},
        {{"ArrowUp"}, Codes({0, 72})},
        {{"Delete"}, Codes({0, 83})},
        {{"c", false, true}, Codes({3})},
        {{"C", true, true}, Codes({3})},
        {{"@", false, true, true, true}, "@"},  // AltGr
        {{"x", false, false, true}, ""},
        {{"1", false, true}, ""},
        {{"Dead"}, ""},
        {{"Shift", true}, ""},
        {{"\xE2\x82\xAC"}, ""},  // the euro sign: not in code page 437
        {{"Unidentified"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::DosKeyCodes(c.key), c.codes) << c.key.key;
}

// The two return different statuses, so a result tells which one ran.
int First(platform::Machine&) { return 1; }
int Second(platform::Machine&) { return 2; }
const platform::Program kPrograms[] = {{"zept", First}, {"zeptview", Second}};

TEST(WebRelayTest, AProgramIsFoundByItsNameInTheProgramFolderOnly) {
    struct Case {
        const char* path;
        const platform::Program* program;
    };
    // Letter case, an .EXE ending and a doubled slash do not matter, but the name must match
    // whole: neither zep nor zeptfx finds a program. The results are compared as addresses of
    // entries in kPrograms.
    const Case cases[] = {
        {"/home/u/zept/zept", &kPrograms[0]},
        {"/home/u/zept/ZEPTVIEW.EXE", &kPrograms[1]},
        {"/home/u/zept/zeptview.exe", &kPrograms[1]},
        {"/home/u/zept//zept", &kPrograms[0]},
        {"/home/u/zept/zeptfx", nullptr},
        {"/home/u/zept/zep", nullptr},
        {"/home/u/other/zept", nullptr},
        {"zept", nullptr},
        {"/home/u/zept/", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ProgramAt(kPrograms, "/home/u/zept", c.path), c.program) << c.path;
    // A slash at the end of the folder makes no difference.
    EXPECT_EQ(platform::ProgramAt(kPrograms, "/home/u/zept/", "/home/u/zept/zept"), &kPrograms[0]);
}

// Stand-ins for the programs: each writes its name into the log and then
// hands over or ends.
extern const platform::Program kChain[2];
// Shared by the two programs below; the test clears it before starting the chain.
std::vector<std::string> relayLog;
int Editor(platform::Machine&) {
    relayLog.push_back("editor");
    // The exception carries the next program out to RunInPlaceChain, so nothing after it runs
    // here.
    throw platform::StartInPlace{&kChain[1]};
}
int Launcher(platform::Machine&) {
    relayLog.push_back("launcher");
    // On the launcher's first run the log holds 2 names and it hands back to the editor; on its
    // second it holds 4, and the chain ends with status 5.
    if (relayLog.size() > 2) throw platform::ProgramEnded{5};
    throw platform::StartInPlace{&kChain[0]};
}
// Defined after both functions because it names them, while they need the addresses of its
// entries; the extern declaration above makes that possible.
const platform::Program kChain[2] = {{"zept", Editor}, {"zeptview", Launcher}};

TEST(WebRelayTest, ProgramsStartedInPlaceRunInTurnUntilOneEndsWithItsStatus) {
    platform::HeadlessMachine machine;
    relayLog.clear();
    int freshStarts = 0;
    EXPECT_EQ(platform::RunInPlaceChain(machine, kChain[0], [&] { ++freshStarts; }), 5);
    EXPECT_EQ(relayLog, (std::vector<std::string>{"editor", "launcher", "editor", "launcher"}));
    // The callback runs for the first program as well as for each one handed over to: four runs,
    // four calls.
    EXPECT_EQ(freshStarts, 4);
    // A program that returns ends the chain with its status.
    EXPECT_EQ(platform::RunInPlaceChain(machine, kPrograms[1], [] {}), 2);
}

}  // namespace
