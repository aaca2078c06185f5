/*
 * Checks the platform layer against the real host: programs are run and replaced for real, while
 * the memory parsers get fixed text so that their results don't depend on the machine. Failures
 * come back as values, an errno from the process calls and an empty optional from the parsers.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/host_memory.h"
#include "platform/host_process.h"

namespace platform {
namespace {

TEST(HostProcess, ChildStatusAndStartFailure) {
    int error = -1;
    EXPECT_EQ(RunProgram("/bin/true", error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(RunProgram("/bin/false", error), 1);
    EXPECT_EQ(RunProgram("/nonexistent/zeptfx", error), -1);
    EXPECT_EQ(error, ENOENT);
    // A name is not searched on the PATH and never goes to a shell.
    EXPECT_EQ(RunProgram("true", error), -1);
    EXPECT_EQ(RunProgram("/bin/true; touch /tmp/zept-shell", error), -1);
}

TEST(HostProcess, ExecReplacesTheProgramOrReportsWhyNot) {
    EXPECT_EQ(ExecProgram("/nonexistent/zeptview"), ENOENT);
    // A successful exec does not return, so it runs in the child process of a death test, which
    // then ends with the 1 of /bin/false.
    EXPECT_EXIT(ExecProgram("/bin/false"), testing::ExitedWithCode(1), "");
}

TEST(HostMemory, ParsesMemAvailable) {
    EXPECT_EQ(ParseMemAvailable("MemTotal: 100 kB\nMemFree:  50 kB\nMemAvailable:   8012 kB\n"), 8012u * 1024);
    EXPECT_EQ(ParseMemAvailable("MemTotal: 100 kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemAvailable("MemAvailable: lots\n"), std::nullopt);
    EXPECT_EQ(ParseMemAvailable(""), std::nullopt);
    // Twenty digits exceed 64 bits, so the value is refused rather than wrapped.
    EXPECT_EQ(ParseMemAvailable("MemAvailable: 99999999999999999999 kB"), std::nullopt);
}

TEST(HostMemory, CgroupRoomIsLimitLessUse) {
    EXPECT_EQ(CgroupRoom("1000\n", "400\n"), 600u);
    // Use above the limit gives 0, since 1000 - 1400 would wrap in an unsigned result.
    EXPECT_EQ(CgroupRoom("1000\n", "1400\n"), 0u);
    EXPECT_EQ(CgroupRoom("max\n", "400\n"), std::nullopt);
    EXPECT_GT(HostFreeMemory(), 0u);
}

TEST(Cp437, ConvertsWhatTheCodePageHasAndDropsTheRest) {
    EXPECT_EQ(Utf8ToCp437("a\xC3\xA9Z"), "a\x82Z");          // é
    EXPECT_EQ(Utf8ToCp437("\xE2\x96\x91\xC2\xB0"), "\xB0\xF8");  // ░ °
    EXPECT_EQ(Utf8ToCp437("x\xE2\x82\xACy"), "xy");           // no euro sign in the code page
    EXPECT_EQ(Utf8ToCp437("\xC3"), "");                       // a cut-off sequence
    EXPECT_EQ(Cp437ToUtf8("Ok \x82"), "Ok \xC3\xA9");
}

}  // namespace
}  // namespace platform
