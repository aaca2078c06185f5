/*
 * Runs the directory listing, the file search and the path helpers against real folders on disk.
 * The fixture gives every test a scratch folder of its own and keeps its DOS form; tests fill it,
 * pass a DOS pattern in, and read rows and real names back from the editor's lists. Rows count
 * from 1, and the listing's return value is the number of rows. Tests that change the current
 * directory or HOME, which belong to the whole process, put them back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "editor/editor.h"
#include "editor/app/program_folder.h"
#include "editor/files/directory.h"
#include "platform/dos_path.h"
#include "platform/headless/headless_machine.h"

namespace fs = std::filesystem;
using namespace editor;

namespace {

struct DirectoryTest : ::testing::Test {
    // Declared before the editor, which is constructed on it.
    platform::HeadlessMachine machine;
    Editor ed{machine};
    fs::path dir;
    std::string dos;  // dir as a DOS path

    void SetUp() override {
        // Unique per run: test processes run side by side.
        std::string pattern = (fs::temp_directory_path() / "zept_dir_XXXXXX").string();
        // mkdtemp fills in the name in place, so the folder is taken from the pattern afterwards.
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dos = platform::NativeToDos(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    void MakeFile(const std::string& name, uintmax_t size = 0) {
        std::ofstream(dir / name).close();
        // Sets the length without writing the data, so even the 100 MB file is quick to make where
        // the file system stores holes.
        fs::resize_file(dir / name, size);
    }
    // The row as shown, cut to fit; ListEntryName gives the real name behind it.
    std::string Item(int list, int k) { return ed.ListItems[list][k].Str(); }
};

TEST_F(DirectoryTest, AnEmptyFolderListsOnlyTheWayUp) {
    EXPECT_EQ(ListDirectory(ed, 3, dos + "\\*.*", kListFolders), 1);
    EXPECT_EQ(Item(3, 1), "..                 <DIR>");
    EXPECT_EQ(ListEntryName(ed, 3, 1), "..");
    EXPECT_EQ(ListDirectory(ed, 2, dos + "\\*.*", kListFiles), 0);
    EXPECT_EQ(ed.directory.ListCount, 0);
}

TEST_F(DirectoryTest, TheRootHasNoWayUp) {
    ListDirectory(ed, 3, "C:\\*.*", kListFolders);
    for (int k = 1; k <= ed.directory.ListCount; ++k) EXPECT_NE(ListEntryName(ed, 3, k), "..");
    // Without at least one folder in the root the loop above would prove nothing.
    EXPECT_GT(ed.directory.ListCount, 0);
}

TEST_F(DirectoryTest, SizesAreCutAfterOneDecimal) {
    struct Case { uint64_t bytes; const char* text; };
    // Sizes are in units of 1024 bytes: 1000 is 0.97 and shows as 0.9, not 1.0. Whole kilobytes
    // have no decimal, so 0 bytes is "0" while 5 bytes is "0.0".
    const Case cases[] = {{1536, "1.5"}, {1000, "0.9"}, {0, "0"},       {2048, "2"},
                          {10240, "10"}, {5, "0.0"},    {1030, "1.0"}, {102400512, "100000.5"}};
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST_F(DirectoryTest, FileItemsShowNameAndSizeOrNameAloneWhenTheSizeIsTooLong) {
    MakeFile("A.3DP", 1536);
    MakeFile("B.3DP", 0);
    // This is 100000 * 1024 + 512 bytes, and its text "100000.5" is too long for the size column.
    MakeFile("C.3DP", 102400512);
    ASSERT_EQ(ListDirectory(ed, 2, dos + "\\*.3DP", kListFiles), 3);
    EXPECT_EQ(Item(2, 1), "A.3DP            1.5 Kb ");
    EXPECT_EQ(Item(2, 2), "B.3DP              0 Kb ");
    EXPECT_EQ(Item(2, 3), "C.3DP                   ");
}

TEST_F(DirectoryTest, ListsSortedIgnoringCaseWithHiddenEntriesAndPatternsMatchingAnyCase) {
    MakeFile("zeta.3dp");
    MakeFile("Alpha.3DP");
    MakeFile(".hidden.3dp");
    MakeFile("notes.txt");
    fs::create_directory(dir / "models");
    fs::create_directory(dir / ".config");
    fs::create_directory(dir / "Box.3dp");  // a folder is never in the file list

    // The blanks after the pattern must not count as part of it.
    ASSERT_EQ(ListDirectory(ed, 2, dos + "\\*.3dp   ", kListFiles), 3);
    EXPECT_EQ(ListEntryName(ed, 2, 1), ".hidden.3dp");
    EXPECT_EQ(ListEntryName(ed, 2, 2), "Alpha.3DP");
    EXPECT_EQ(ListEntryName(ed, 2, 3), "zeta.3dp");

    // "*.*" also matches names without a dot, as in DOS, so "models" is listed.
    ASSERT_EQ(ListDirectory(ed, 3, dos + "\\*.*", kListFolders), 4);
    EXPECT_EQ(ListEntryName(ed, 3, 1), "..");
    EXPECT_EQ(ListEntryName(ed, 3, 2), ".config");
    EXPECT_EQ(ListEntryName(ed, 3, 3), "Box.3dp");
    EXPECT_EQ(ListEntryName(ed, 3, 4), "models");
    // A row past the end gives an empty name.
    EXPECT_EQ(ListEntryName(ed, 3, 5), "");
}

TEST_F(DirectoryTest, LongNamesAreShownShortenedButKeepTheirRealName) {
    MakeFile("my first model.3dp");
    MakeFile("averyveryverylongname");
    ASSERT_EQ(ListDirectory(ed, 2, dos + "\\*", kListFiles), 2);
    // Without an extension, eleven characters and the tilde remain.
    EXPECT_EQ(Item(2, 1), "averyveryve~       0 Kb ");
    // The extension is kept, the stem is cut to seven characters and a tilde, and blanks become
    // underscores.
    EXPECT_EQ(Item(2, 2), "my_firs~.3dp       0 Kb ");
    // Files must be opened by this name, since the shown one does not exist on disk.
    EXPECT_EQ(ListEntryName(ed, 2, 2), "my first model.3dp");
    EXPECT_EQ(ShownName("BOX.3DP"), "BOX.3DP");
    // The accented letter is two bytes in UTF-8, and each becomes an underscore.
    EXPECT_EQ(ShownName("caf\xc3\xa9.3dp"), "caf__.3dp");
    EXPECT_EQ(PrintableText("Mod\xc3\xa8les 2"), "Mod__les 2");
}

TEST_F(DirectoryTest, ABigFolderGrowsTheListAndAShorterListingShrinksItAgain) {
    // Numbers from 1001 to 1150 all have four digits, so sorting by text is also sorting by
    // number.
    for (int i = 1; i <= 150; ++i) MakeFile("M" + std::to_string(1000 + i) + ".3DP");
    ASSERT_EQ(ListDirectory(ed, 2, dos + "\\*.3DP", kListFiles), 150);
    EXPECT_EQ(ListEntryName(ed, 2, 150), "M1150.3DP");
    // Entry 0 is unused, so 150 rows need 151 entries.
    EXPECT_GE(ed.ListItems[2].size(), 151u);
    // Matches M1001 to M1009; there is no M1000. The list then goes back to 101 entries, not down
    // to the nine rows in use.
    ASSERT_EQ(ListDirectory(ed, 2, dos + "\\M100?.3DP", kListFiles), 9);
    EXPECT_EQ(ed.ListItems[2].size(), 101u);
    EXPECT_EQ(ListEntryName(ed, 2, 9), "M1009.3DP");
}

TEST_F(DirectoryTest, AMissingFolderOrDriveListsNothingButTheWayUp) {
    EXPECT_EQ(ListDirectory(ed, 2, dos + "\\NOWHERE\\*.*", kListFiles), 0);
    // A missing folder still offers the way up, so the user can leave it; a missing drive offers
    // nothing.
    EXPECT_EQ(ListDirectory(ed, 3, dos + "\\NOWHERE\\*.*", kListFolders), 1);
    EXPECT_EQ(ListEntryName(ed, 3, 1), "..");
    EXPECT_EQ(ListDirectory(ed, 3, "Q:\\*.*", kListFolders), 0);
    EXPECT_EQ(FileExists("Q:\\*.*"), 0);
}

TEST_F(DirectoryTest, FileExistsClassifiesTheFirstMatch) {
    fs::create_directory(dir / "Models");
    // The result is 0 for no match, 1 for a file and 2 for a folder. Case is ignored, so MODELS
    // finds Models.
    EXPECT_EQ(FileExists(dos + "\\MODELS"), 2);
    EXPECT_EQ(FileExists(dos + "\\*.3DP"), 0);
    MakeFile("b.3dp");
    EXPECT_EQ(FileExists(dos + "\\*.3DP"), 1);
    fs::create_directory(dir / "A.3DP");
    // The folder A.3DP sorts before b.3dp, so the same pattern that gave 1 above now gives 2.
    EXPECT_EQ(FileExists(dos + "\\*.3DP"), 2);
    EXPECT_EQ(FileExists(dos + "\\B.3DP"), 1);
    EXPECT_EQ(FindFirstName(dos + "\\*.3DP", kFileExistsMask), "A.3DP");
}

TEST_F(DirectoryTest, FindFirstNameHonoursTheMask) {
    MakeFile(".secret");
    fs::create_directory(dir / "sub");
    // With an empty mask neither the hidden file nor the folder counts as a match.
    EXPECT_EQ(FindFirstName(dos + "\\*", 0), "");
    EXPECT_EQ(FindFirstName(dos + "\\*", kAttrHidden), ".secret");
    EXPECT_EQ(FindFirstName(dos + "\\S*", kAttrDirectory), "sub");
    // A pipe would hang whoever opens it: it is not an entry.
    ASSERT_EQ(::mkfifo((dir / "pipe.3dp").c_str(), 0600), 0);
    EXPECT_EQ(FileExists(dos + "\\PIPE.3DP"), 0);
}

TEST_F(DirectoryTest, TheCurrentDirectoryIsADosPath) {
    fs::path before = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(GetDefaultDrive(), "C");
    // The folder comes without the drive and without a leading backslash.
    EXPECT_EQ("C:\\" + GetDefaultDir(), dos);
    EXPECT_EQ(GetDefaultPath(), dos);
    fs::current_path("/");
    EXPECT_EQ(GetDefaultDir(), "");
    // The root has no closing backslash, so a backslash and a name can be appended to any of these
    // paths alike.
    EXPECT_EQ(GetDefaultPath(), "C:");
    fs::current_path(before);
}

TEST_F(DirectoryTest, PathsOfTheDialogsAndTheModel) {
    ed.folders.CurrentDrive = "C";
    ed.folders.CurrentFolder = "";
    EXPECT_EQ(DialogFilePath(ed, "*.*"), "C:\\*.*");
    ed.folders.CurrentFolder = "MODELS\\OLD";
    EXPECT_EQ(DialogFilePath(ed, "BOX.3DP"), "C:\\MODELS\\OLD\\BOX.3DP");
    EXPECT_EQ(FolderPath("C", ""), "C:");
    EXPECT_EQ(FolderPath("C", "MODELS"), "C:\\MODELS");
}

TEST_F(DirectoryTest, TheDriveListNamesTheRootAndTheHomeFolder) {
    const char* old = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(BuildDriveList(ed, 1), 2);
    EXPECT_EQ(ed.DropLists[1].items.Trimmed(), "Drive C|Drive H|");
    EXPECT_EQ(ed.DropLists[1].selected, 1);
    ::setenv("HOME", (dir / "gone").c_str(), 1);
    // With HOME naming a folder that does not exist, drive H is left out.
    EXPECT_EQ(BuildDriveList(ed, 1), 1);
    EXPECT_EQ(ed.DropLists[1].items.Trimmed(), "Drive C|");
    // A HOME that was not set is removed again, not left as an empty string.
    if (old) ::setenv("HOME", saved.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
