/*
 * Ends a program through the toolkit's fatal error path on a headless machine, then checks the
 * text screen and exit status left behind. A table of codes drives the parameterized test through
 * FatalError, and a separate test reads the location line straight from FatalErrorReport.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "toolkit/fatal_error.h"

namespace {

struct FatalCase {
    float code;
    const char* description;
    const char* remedy;
};

class FatalErrorTest : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalErrorTest, PrintsReportOnTextScreenAndEnds) {
    const FatalCase& c = GetParam();
    platform::HeadlessMachine m;
    // Starting in graphics mode gives the later Text80x25 check its meaning: the switch must
    // happen after this line.
    m.SetVideoMode(platform::VideoMode::Vga640x480x16);
    toolkit::Toolkit tk(m);
    // No case uses -1, so a FatalError that returned without throwing fails the status check.
    int status = -1;
    try {
        toolkit::FatalError(tk, c.code);
    } catch (const platform::ProgramEnded& e) {
        status = e.status;
    }
    EXPECT_EQ(m.Mode(), platform::VideoMode::Text80x25);
    // The cast keeps decimals out: 101 gives "( 101 )", not "( 101.000000 )".
    const std::string code = " " + std::to_string(static_cast<int>(c.code)) + " ";
    const std::vector<std::string> expected = {
        "** FATAL ERROR (" + code + ") OCCURRED **",
        "",
        "Error location    : ",
        std::string("Error description : ") + c.description,
        std::string("Error remedy      : ") + c.remedy,
        "",
    };
    EXPECT_EQ(m.TextLines(), expected);
    EXPECT_EQ(status, static_cast<int>(c.code));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FatalErrorTest,
    ::testing::Values(FatalCase{101, "INI file corrupted", "Please reinstall the program..."},
                      FatalCase{100, "File ID check failed", "Please reinstall the program..."},
                      FatalCase{42, "Unexpected error", "None, if error persists contact autor..."}));

}  // namespace

namespace {

// The location names the file and the reason; a hostile folder name cannot
// act on the terminal nor break the report's lines.
TEST(FatalErrorLocation, NamesTheFileAndTheReasonInPrintableText) {
    EXPECT_NE(toolkit::FatalErrorReport(100, "C:\\ZEPT\\DATA\\GRBUTTNS.DAT: No such file or directory")
                  .find("\nError location    : C:\\ZEPT\\DATA\\GRBUTTNS.DAT: No such file or directory\n"),
              std::string::npos);
    // The escape byte and the inner newline each become one "?"; the final newline is the report's
    // own.
    EXPECT_NE(toolkit::FatalErrorReport(101, "C:\\A\x1b[2J\nB\\zept.ini: x").find("C:\\A?[2J?B\\zept.ini: x\n"),
              std::string::npos);
}

}  // namespace
