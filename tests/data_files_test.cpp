// The built pointer and button-image files, and how their loaders meet
// damaged ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "golden.h"
#include "platform/headless/headless_machine.h"
#include "toolkit/button_images.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace {

// ZEPT_PROGRAM_DIR is set by the build, so the tests read the built files whatever folder they are
// started from.
const std::string kData = std::string(ZEPT_PROGRAM_DIR) + "/DATA/";

// The stream-buffer iterators copy raw bytes and skip no white space. A file that cannot be opened
// gives an empty vector, not an error, so callers check the size themselves.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pipe would wait for a writer and a device never end: loaders must read
// neither.
struct SpecialFiles {
    const std::string fifo = (std::filesystem::temp_directory_path() / ("pipe" + std::to_string(::getpid()))).string();
    SpecialFiles() {
        // A pipe left behind by an earlier process with the same id would make mkfifo fail, so it
        // is removed first.
        std::filesystem::remove(fifo);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    }
    ~SpecialFiles() { std::filesystem::remove(fifo); }
    std::vector<std::string> Paths() const { return {fifo, "/dev/zero"}; }
};

// This process's own scratch folder, so that runs side by side never share files.
const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "zept-data-XXXXXX").string();
            // mkdtemp writes the final name over the X's in place, which is why the pattern must
            // be a writable string.
            path = mkdtemp(pattern.data());
        }
        ~Folder() {
            // The overload with an error code does not throw on a failed removal; an exception
            // leaving a destructor would end the test program.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // Made on the first call and shared by all later ones; the destructor removes it with its
    // contents at normal program exit.
    static const Folder folder;
    return folder.path;
}

std::string WriteTemp(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = (ScratchFolder() / name).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it. Using a name again overwrites the earlier file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

struct Screen {
    // The machine must stay declared before the toolkit, which is constructed from it and
    // destroyed first.
    platform::HeadlessMachine m;
    toolkit::Toolkit tk{m};
    Screen() { m.SetVideoMode(platform::VideoMode::Vga640x480x16); }
    // Loads and reports whether the program ended, with its status.
    int Load(const std::string& path) {
        // A fatal error in the loader arrives as ProgramEnded; catching it here lets a test
        // compare the status and still look at the screen and the table afterwards.
        try {
            toolkit::LoadGraphicalButtons(tk, path);
        } catch (const platform::ProgramEnded& e) {
            return e.status;
        }
        return 0;
    }
};

TEST(CursorFiles, BuiltFilesLoadWithTheirOwnShapes) {
    platform::HeadlessMachine m;
    toolkit::Toolkit tk(m);
    for (int slot : {1, 2, 3}) {
        // The empty first name lets the slot number index the array directly.
        const char* name[] = {"", "hand.crs", "std.crs", "wait.crs"};
        EXPECT_EQ(toolkit::LoadCursorFile(tk, slot, kData + name[slot]), "");
    }
    EXPECT_NE(tk.CursorTable[1], tk.CursorTable[2]);
    EXPECT_NE(tk.CursorTable[2], tk.CursorTable[3]);
    // Every shape marks its hot spot, the top-left pixel, in black.
    for (int slot : {1, 2, 3}) {
        // Bit 0x8000 is the leftmost pixel of a 16-pixel row. Words 0 and 16 are the top rows of
        // the shape's two masks, and black needs the bit clear in both.
        EXPECT_FALSE(tk.CursorTable[slot][0] & 0x8000) << slot;
        EXPECT_FALSE(tk.CursorTable[slot][16] & 0x8000) << slot;
    }
}

TEST(CursorFiles, DamagedFilesAreReportedAndLongOnesLoad) {
    platform::HeadlessMachine m;
    toolkit::Toolkit tk(m);
    std::vector<char> good = ReadAll(kData + "std.crs");
    // Fatal on purpose: the cuts below take up to 69 bytes from this vector and would run past the
    // end of a shorter one.
    ASSERT_EQ(good.size(), 70u);

    std::vector<char> longer = good;
    longer.insert(longer.end(), 10, 'x');
    EXPECT_EQ(toolkit::LoadCursorFile(tk, 4, WriteTemp("long.crs", longer)), "");

    std::vector<char> wrong = good;
    wrong[0] = 'X';
    const std::string path = WriteTemp("wrong.crs", wrong);
    // The message quotes the six id bytes as found, here with just the first one changed.
    EXPECT_EQ(toolkit::LoadCursorFile(tk, 4, path), "Cursor file not valid: " + path + "\nXiNCRS");
    // As raw text this would clear a terminal and ring its bell. The bytes 1B, 07 and FF must come
    // out as question marks, while the printable "[2J" between them stays.
    const std::vector<char> escape = {'\x1b', '[', '2', 'J', '\x07', char(0xFF)};
    const std::string hostile = WriteTemp("escape.crs", escape);
    EXPECT_EQ(toolkit::LoadCursorFile(tk, 4, hostile), "Cursor file not valid: " + hostile + "\n?[2J??");

    // Nothing at all, one byte short of the id, the id without any data, and one byte short of the
    // full 70.
    for (size_t length : {0, 5, 6, 69}) {
        const std::string cut = WriteTemp("cut.crs", std::vector<char>(good.begin(), good.begin() + long(length)));
        EXPECT_NE(toolkit::LoadCursorFile(tk, 4, cut), "") << length;
    }
    const SpecialFiles specials;
    for (const std::string& special : specials.Paths())
        EXPECT_EQ(toolkit::LoadCursorFile(tk, 4, special), "Cursor file cannot be read: " + special + ": not a plain file")
            << special;
    const std::string missing = (ScratchFolder() / "missing.crs").string();
    EXPECT_EQ(toolkit::LoadCursorFile(tk, 4, missing), "Cursor file cannot be read: " + missing + ": No such file or directory");
}

TEST(ButtonImages, BuiltFileFillsEveryUsedSlotWithA20By20Image) {
    Screen s;
    ASSERT_EQ(s.Load(kData + "GRBUTTNS.DAT"), 0);
    // The first word of a slot packs the two sides of the image, 16 bits each.
    for (int slot = 0; slot <= 27; ++slot)
        EXPECT_EQ(s.tk.ButtonImages[size_t(slot) * toolkit::kWordsPerImage], (20u << 16) | 20u) << slot;
}

TEST(ButtonImages, PutImageReplacesPixelsAndIsIdempotent) {
    Screen s;
    ASSERT_EQ(s.Load(kData + "GRBUTTNS.DAT"), 0);
    // Colour 14 does not occur in the image, so a pixel that still reads 14 was not drawn on.
    toolkit::FillRect(s.tk, 0, 0, 639, 479, 14);
    toolkit::PutImage(s.tk, 26, 100, 50);
    std::vector<uint8_t> once(s.m.Frame(), s.m.Frame() + 640 * 480);
    // Drawing by exclusive-or would bring the background back on this second call; replacing the
    // pixels leaves the frame as it was.
    toolkit::PutImage(s.tk, 26, 100, 50);
    EXPECT_EQ(std::vector<uint8_t>(s.m.Frame(), s.m.Frame() + 640 * 480), once);
    // The 20 x 20 block is replaced (the image has no yellow), nothing else.
    for (int y = 40; y < 80; ++y)
        for (int x = 90; x < 130; ++x) {
            // The scan runs ten pixels past the block on all four sides, so an image drawn too
            // large or off its place shows up.
            const bool inside = x >= 100 && x < 120 && y >= 50 && y < 70;
            EXPECT_EQ(toolkit::GetPixel(s.tk, x, y) == 14, !inside) << x << "," << y;
        }
}

// Every image on its icon button, to see the set together.
TEST(ButtonImages, IconSheetLooksAsReviewed) {
    Screen s;
    ASSERT_EQ(s.Load(kData + "GRBUTTNS.DAT"), 0);
    toolkit::SetPaletteEntry(s.tk, 3, 30, 30, 30);
    toolkit::SetPaletteEntry(s.tk, 11, 37, 37, 37);
    toolkit::FillRect(s.tk, 0, 0, 639, 479, 3);
    for (int slot = 0; slot < toolkit::kImageSlots; ++slot) {
        // Eight slots to a row, 40 pixels apart: slot 9 is in column 1 of row 1, at left 60 and
        // top 60.
        const int left = 20 + slot % 8 * 40, top = 20 + slot / 8 * 40;
        // DrawBevelBox takes top before left, PutImage left before top.
        toolkit::DrawBevelBox(s.tk, top, left, 25, 25, 3, 1, 0);
        toolkit::PutImage(s.tk, slot, left + 3, top + 3);
    }
    EXPECT_TRUE(ScreenMatchesGolden(s.m, "icon_sheet"));
}

// A file of n records of `words` words each, every word holding its slot.
std::vector<char> MakeFile(int n, int words, const char* id = "ZEPT_GRAPHICALBUTTONS") {
    // Exactly 21 characters are copied, without the closing zero, so an id passed in must be at
    // least that long.
    std::vector<char> f(id, id + 21);
    // Low byte first. A count of -1 becomes FF FF.
    auto put16 = [&](int v) { f.push_back(char(v & 0xFF)), f.push_back(char(v >> 8 & 0xFF)); };
    put16(n);
    for (int i = 0; i < n; ++i) {
        put16(words - 1);
        put16(4);  // a 4 x 1 image fits any record of two words or more
        put16(1);
        // Word 0 is the two size numbers above, so filling starts at 1. The bytes hold the slot
        // plus one, which keeps slot 0 distinct from an empty slot.
        for (int j = 1; j < words; ++j) f.insert(f.end(), 4, char(i + 1));
        f.push_back(0);
    }
    return f;
}

TEST(ButtonImages, TwentyEightFullImagesLeaveSlot28Empty) {
    Screen s;
    ASSERT_EQ(s.Load(WriteTemp("b28.dat", MakeFile(28, 61))), 0);
    // The last word of the last image: slot 27 is filled with 28, which is 1C in hexadecimal.
    EXPECT_EQ(s.tk.ButtonImages[27 * 61 + 60], 0x1C1C1C1Cu);
    for (int j = 0; j < 61; ++j) EXPECT_EQ(s.tk.ButtonImages[28 * 61 + j], 0u);
}

TEST(ButtonImages, DamagedFilesEndWithFatalError100AndKeepTheTable) {
    const std::vector<char> good = MakeFile(3, 61);
    std::vector<std::pair<std::string, std::vector<char>>> cases = {
        {"wrong id", MakeFile(3, 61, "ZEPT_GRAPHICALBUTTONZ")},
        {"too many images", MakeFile(toolkit::kImageSlots + 1, 61)},
        {"too many words", MakeFile(2, 62)},
        {"negative count", MakeFile(-1, 61)},
    };
    // A whole file is 23 + 3 * 247 = 764 bytes. The cuts fall before and inside the id, inside the
    // count, inside the first record's length, in its pixels, and in the second record, which
    // starts at 270.
    for (size_t cut : {0, 20, 22, 24, 100, 400})
        cases.push_back({"cut at " + std::to_string(cut), std::vector<char>(good.begin(), good.begin() + long(cut))});
    std::vector<char> tooTall = MakeFile(1, 3);
    tooTall[25] = 20;  // 4 x 20 pixels do not fit in three words
    cases.push_back({"image larger than its record", tooTall});
    std::vector<char> huge = good;
    // The file still begins with three good records followed by zeros, so its length alone must
    // get it refused.
    huge.resize(1 << 20);
    cases.push_back({"far larger than any table", huge});

    for (const auto& [name, bytes] : cases) {
        Screen s;
        // Word 5 lies in slot 0, which a good first record would overwrite. In the file cut at 400
        // that record is whole, so the mark survives only if nothing is stored before the entire
        // file has been checked.
        s.tk.ButtonImages[5] = 0xABCD;
        EXPECT_EQ(s.Load(WriteTemp("bad.dat", bytes)), 100) << name;
        EXPECT_EQ(s.tk.ButtonImages[5], 0xABCDu) << name;
        // Fatal, because the next check reads the first line.
        ASSERT_FALSE(s.m.TextLines().empty()) << name;
        EXPECT_EQ(s.m.TextLines()[0], "** FATAL ERROR ( 100 ) OCCURRED **") << name;
    }
    Screen missing;
    EXPECT_EQ(missing.Load("/nonexistent/GRBUTTNS.DAT"), 100);
    const SpecialFiles specials;
    for (const std::string& special : specials.Paths()) {
        Screen s;
        EXPECT_EQ(s.Load(special), 100) << special;
    }
}

}  // namespace
