/*
 * Checks the translation between native and DOS paths on a temporary folder with mixed-case names,
 * and the matching of DOS wildcards against a table of cases.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_path.h"

namespace fs = std::filesystem;

TEST(DosPath, MapsDriveCToTheRootAndFindsNamesIgnoringCase) {
    std::string pattern = (fs::temp_directory_path() / "zept_dos_path_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    fs::create_directories(dir / "Models");
    std::ofstream(dir / "Models" / "Box.3dp") << "x";
    std::string dos = platform::NativeToDos(dir.string());
    EXPECT_EQ(dos.substr(0, 3), "C:\\");
    // The folder and file are found although asked for in capitals, and the spelling on disk is
    // returned.
    EXPECT_EQ(platform::DosToNative(dos + "\\MODELS\\BOX.3DP"), (dir / "Models" / "Box.3dp").string());
    // A name that does not exist keeps the spelling typed.
    EXPECT_EQ(platform::DosToNative(dos + "\\MODELS\\NEW.3DP"), (dir / "Models" / "NEW.3DP").string());
    EXPECT_EQ(platform::DosToNative("C:"), "/");
    fs::remove_all(dir);
}

TEST(DosPath, PatternsMatchAsOnDos) {
    struct Case { const char* pattern; const char* name; bool match; };
    // Matching ignores case. *.* accepts a name without a dot, as on DOS, while *.3DP needs the
    // dot, and BOX?.* takes box1 but not box12.
    const Case cases[] = {
        {"*.3DP", "box.3dp", true},  {"*.3DP", "BOX.3DPX", false}, {"*.*", "README", true},
        {"BOX?.*", "box1.txt", true}, {"BOX?.*", "box12.txt", false}, {"*", "a.b", true},
        {"*.3DP", "3dp", false},     {"BOX", "BOX", true},          {"BOX", "BOX.3DP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MatchDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}
