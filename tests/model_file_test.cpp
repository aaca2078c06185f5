/*
 * Tests saving a model to disk and loading it again, in a binary form with labelled layers and a
 * text form with one number to a line. Tests fill the fixture's editor, take the expected bytes
 * from ModelFileBytes, and pass real files through WriteModelFile and ReadModelFile. Broken files
 * are good bytes cut or patched at fixed offsets of the binary form: face count at 25, block count
 * at 27, layers at 29 and, with no blocks, faces at 669.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "platform/headless/headless_machine.h"
#include "file_bytes.h"
#include "temp_folder.h"

namespace {

using namespace editor;

using zept_test::ReadAll;
using zept_test::WriteAll;

// Low byte first: 300 gives 2C 01, -1 gives FF FF. The braces build the string from two
// characters, so a zero byte is kept and does not end it.
std::string Word(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }

struct ModelFileTest : ::testing::Test {
    zept_test::TempFolder folder;
    // Declared before ed, which is built from it; members are built in the order they stand.
    platform::HeadlessMachine machine;
    Editor ed{machine};

    void SetUp() override {
        // Must come before CreateFaceArrays. BadFilesLeaveTheModelUntouched relies on the limit of
        // 20 when it expects a count of 21 to be refused.
        machine.SetFreeMemory(1500 + 54 * 20);  // 20 faces
        CreateFaceArrays(ed);
        ResetLayers(ed);
    }

    // Coordinates follow from base, so a swapped corner or axis shows: base 1 gives (2, -11, 1)
    // for corner 1 and (5, -41, 4) for corner 4.
    void AddFace(int layer, int16_t base) {
        int16_t f = AppendFace(ed, layer);
        for (int c = 1; c <= 4; ++c)
            ed.model.FaceCorners[f][c] = {int16_t(base + c), int16_t(-base - 10 * c), int16_t(base * c)};
    }

    // A little model with extreme coordinates, a renamed and a disabled layer.
    void BuildSample() {
        AddFace(0, 1);
        AddFace(2, -300);
        AddFace(15, 7);
        // Face 3 is the last one added above, so BuildSample has to start from a model without
        // faces.
        ed.model.FaceCorners[3][4] = {-32768, 32767, 0};
        LayerLabel(ed, 4) = toolkit::ListItem(std::string(1, char(204)) + " Wheels");
        ToggleLayerEnabled(ed, 9);
    }

    // Everything a read may change, for comparing before and after.
    std::string Snapshot() {
        std::string s = ModelFileBytes(ed, kModelBinary) + char(ed.model.SelectionCount);
        for (int16_t e : ed.model.LayerEnabled) s += char(e);
        return s;
    }
};

TEST_F(ModelFileTest, EmptyModelIsTheBareVersionOneLayout) {
    ASSERT_EQ(WriteModelFile(ed, "EMPTY.3DP", kModelBinary), kModelFileOk);
    std::string bytes = ReadAll("EMPTY.3DP");
    // 25 bytes of heading, two counts of 2 bytes and 16 layer records of 40: 25 + 4 + 640 = 669.
    ASSERT_EQ(bytes.size(), 669u);
    EXPECT_EQ(bytes.substr(0, 25), "3DPKX" + std::string(20, ' '));
    EXPECT_EQ(bytes.substr(25, 4), std::string(4, '\0'));
    for (int r = 0; r < 16; ++r) {
        std::string record = bytes.substr(29 + 40 * size_t(r), 40);
        EXPECT_EQ(record.substr(0, 24), LayerLabel(ed, r).Str());
        EXPECT_EQ(record.substr(24), std::string(16, ' '));
    }
}

TEST_F(ModelFileTest, VersionOneRoundTripRestoresEverything) {
    BuildSample();
    std::string before = ModelFileBytes(ed, kModelBinary);
    ASSERT_EQ(WriteModelFile(ed, "SAMPLE.3DP", kModelBinary), kModelFileOk);
    EXPECT_EQ(ReadAll("SAMPLE.3DP").size(), 669u + 27 * 3);

    ClearModel(ed);
    ResetLayers(ed);
    // Planted so that the 0 expected below has to come from the read.
    ed.model.SelectionCount = 2;
    ASSERT_EQ(ReadModelFile(ed, "sample.3dp"), kModelFileOk);  // names match as on DOS
    EXPECT_EQ(ed.model.FaceCount, 3);
    EXPECT_EQ(ed.model.SelectionCount, 0);
    EXPECT_EQ(ed.model.FaceCorners[3][4].x, -32768);
    EXPECT_EQ(ed.model.FaceCorners[3][4].y, 32767);
    EXPECT_EQ(ed.model.LayerEnabled[9], 0);
    EXPECT_EQ(ed.model.LayerEnabled[4], 1);
    EXPECT_EQ(LayerLabel(ed, 4).Trimmed(), std::string(1, char(204)) + " Wheels");
    EXPECT_EQ(ModelFileBytes(ed, kModelBinary), before);
}

TEST_F(ModelFileTest, VersionZeroRoundTripKeepsFacesAndResetsLabels) {
    BuildSample();
    std::string faces = ModelFileBytes(ed, kModelText);
    ASSERT_EQ(WriteModelFile(ed, "ZEPTVIEW.TMP", kModelText), kModelFileOk);
    EXPECT_EQ(ReadAll("ZEPTVIEW.TMP"), faces);
    ClearModel(ed);
    ASSERT_EQ(ReadModelFile(ed, "ZEPTVIEW.TMP"), kModelFileOk);
    EXPECT_EQ(ModelFileBytes(ed, kModelText), faces);
    // The sample renamed layer 4 and turned layer 9 off; the text form brings back neither, so
    // each layer must be at its default.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(LayerLabel(ed, r), DefaultLayerLabel(r));
        EXPECT_EQ(ed.model.LayerEnabled[r], 1);
    }
}

TEST_F(ModelFileTest, VersionZeroLinesAreSignDigitsSpace) {
    int16_t f = AppendFace(ed, 2);
    ed.model.FaceCorners[f][1] = {12, -5, 0};
    std::string text = ModelFileBytes(ed, kModelText);
    std::vector<std::string> lines;
    // Collects only lines closed by CR LF; a tail without one would be dropped, which is why the
    // end of the text is checked separately.
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // The face count, the layer and 4 * 3 coordinates: 1 + 1 + 12.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], " 1 ");
    EXPECT_EQ(lines[1], " 2 ");
    EXPECT_EQ(lines[2], " 12 ");
    EXPECT_EQ(lines[3], "-5 ");
    EXPECT_EQ(lines[4], " 0 ");
}

TEST_F(ModelFileTest, ExtraBlocksAreSkipped) {
    BuildSample();
    std::string plain = ModelFileBytes(ed, kModelBinary);
    // Raises the block count from 0 to 1 and puts one block before the layers: 5 + 2 + 2 + 6 + 200
    // = 215 bytes, the six being 2 * 3. A reader that skips any other length takes its layer
    // records from the wrong place.
    std::string withBlock = plain.substr(0, 27) + Word(1) + "ABCDE" + Word(2) + Word(3) + "pixels" +
                            std::string(200, '\x7f') + plain.substr(29);
    WriteAll("BLOCK.3DP", withBlock);
    ClearModel(ed);
    ResetLayers(ed);
    ASSERT_EQ(ReadModelFile(ed, "BLOCK.3DP"), kModelFileOk);
    EXPECT_EQ(ModelFileBytes(ed, kModelBinary), plain);
}

TEST_F(ModelFileTest, FirstLabelByteDecidesTheLayerState) {
    std::string bytes = ModelFileBytes(ed, kModelBinary);
    bytes[29 + 40 * 1] = ' ';  // layer 1 disabled
    bytes[29 + 40 * 2] = 'Q';  // layer 2 enabled, though no swatch
    // Turned off after the bytes were taken, so the 1 expected below can come only from the swatch
    // byte in the file.
    ToggleLayerEnabled(ed, 3);
    bytes[29 + 40 * 3] = char(203);
    WriteAll("LAYERS.3DP", bytes);
    ASSERT_EQ(ReadModelFile(ed, "LAYERS.3DP"), kModelFileOk);
    EXPECT_EQ(ed.model.LayerEnabled[1], 0);
    EXPECT_EQ(ed.model.LayerEnabled[2], 1);
    EXPECT_EQ(LayerLabel(ed, 2)[0], 'Q');
    EXPECT_EQ(ed.model.LayerEnabled[3], 1);
}

TEST_F(ModelFileTest, TextSeparatorsAndEndMark) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"commas", "1,3,1,2,3,4,5,6,7,8,9,10,11,12"},
        {"LF only", "1\n3\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n"},
        {"spaces and tabs", " 1 \t 3  1 2 3\r\n4 5 6 7 8 9 10 11 +12"},
        {"DOS end mark", "1 3 1 2 3 4 5 6 7 8 9 10 11 12\r\n\x1a garbage"},
    };
    // Each text holds the same 14 numbers: one face, layer 3, coordinates 1 to 12. The z of corner
    // 4 is the last, so it shows that none was lost or split.
    for (const Case& c : cases) {
        ClearModel(ed);
        WriteAll("T.3DP", c.text);
        ASSERT_EQ(ReadModelFile(ed, "T.3DP"), kModelFileOk) << c.name;
        EXPECT_EQ(ed.model.FaceCount, 1) << c.name;
        EXPECT_EQ(ed.model.FaceLayer[1], 3) << c.name;
        EXPECT_EQ(ed.model.FaceCorners[1][4].z, 12) << c.name;
    }
}

TEST_F(ModelFileTest, BadFilesLeaveTheModelUntouched) {
    ed.model.FaceCount = 0;
    AddFace(0, 1);  // a one-face model, to build the broken files from
    std::string one = ModelFileBytes(ed, kModelBinary);
    // The count and layer lines take five bytes each, so the coordinates start at 10, and 12 is
    // just past the digit of the first one, 2. The last line is five bytes too, so cutting five
    // drops exactly one number.
    std::string oneText = ModelFileBytes(ed, kModelText);
    auto withWord = [&](size_t at, int v) { return one.substr(0, at) + Word(v) + one.substr(at + 2); };
    std::string layer16 = one;
    layer16[669] = 16;

    struct Case {
        const char* name;
        std::string bytes;
        int16_t result;
    } cases[] = {
        {"empty file", "", kModelFileDamaged},
        {"magic only", "3DPKX", kModelFileDamaged},
        {"cut in the counts", one.substr(0, 27), kModelFileDamaged},
        {"cut in the layers", one.substr(0, 29 + 40 * 7), kModelFileDamaged},
        {"cut in the faces", one.substr(0, 669 + 20), kModelFileDamaged},
        {"count -1", withWord(25, -1), kModelFileDamaged},
        {"count above the limit", withWord(25, 21), kModelFileTooManyFaces},
        {"blocks -1", withWord(27, -1), kModelFileDamaged},
        {"block past the end", one.substr(0, 27) + Word(1) + "ABCDE" + Word(300) + Word(300) + one.substr(29),
         kModelFileDamaged},
        {"face on layer 16", layer16, kModelFileDamaged},
        {"text ends early", oneText.substr(0, oneText.size() - 5), kModelFileDamaged},
        {"text token 12x", " 1 \r\n 0 \r\n 12x \r\n" + oneText.substr(12), kModelFileDamaged},
        {"text out of range", " 1 \r\n 0 \r\n 40000 \r\n" + oneText.substr(12), kModelFileDamaged},
        {"text layer 16", " 1 \r\n 16 \r\n" + oneText.substr(10), kModelFileDamaged},
        {"text count -1", "-1 \r\n", kModelFileDamaged},
        {"text count above the limit", " 21 \r\n", kModelFileTooManyFaces},
        {"version 2", "3DP_2" + one.substr(5), kModelFileVersion2},
    };
    // The broken files are ready; the model now becomes the fuller sample with a selection, so
    // that a read that changes it before failing shows in the snapshot.
    ed.model.FaceCount = 0;
    BuildSample();
    ed.model.SelectionCount = 1;
    ed.model.SelectedFaces[1] = 2;
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        WriteAll("BAD.3DP", c.bytes);
        EXPECT_EQ(ReadModelFile(ed, "BAD.3DP"), c.result) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
        EXPECT_FALSE(ModelFileMessage(ed, c.result).empty()) << c.name;
    }
    EXPECT_EQ(ReadModelFile(ed, "MISSING.3DP"), kModelFileUnreadable);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ModelFileTest, SaveIntoAMissingFolderFailsAndSaysWhy) {
    WriteAll("PLAIN", "a file, not a folder");
    EXPECT_EQ(WriteModelFile(ed, "PLAIN\\NEW.3DP", kModelBinary), kModelFileUnwritable);
    EXPECT_EQ(ModelFileMessage(ed, kModelFileUnwritable), "The model file could not be saved\r(Not a directory)");
    EXPECT_EQ(ReadAll("PLAIN"), "a file, not a folder");
}

TEST_F(ModelFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    // Root may write despite the modes set below, so both saves would succeed.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    std::filesystem::create_directory("locked");
    WriteAll("locked/OLD.3DP", "old model");
    WriteAll("READONLY.3DP", "kept");
    ::chmod("READONLY.3DP", 0444);
    ::chmod("locked", 0555);
    AddFace(1, 1);

    EXPECT_EQ(WriteModelFile(ed, "locked\\OLD.3DP", kModelBinary), kModelFileUnwritable);
    EXPECT_NE(ModelFileMessage(ed, kModelFileUnwritable).find("could not be saved\r("), std::string::npos);
    // Here the folder is writable, so the system would let a rename replace the file; the save
    // must still respect the file's own mode.
    EXPECT_EQ(WriteModelFile(ed, "READONLY.3DP", kModelBinary), kModelFileUnwritable);
    ::chmod("locked", 0755);
    EXPECT_EQ(ReadAll("locked/OLD.3DP"), "old model");
    EXPECT_EQ(ReadAll("READONLY.3DP"), "kept");
    // The iterator leaves out "." and "..", so a name starting with a dot is a leftover.
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(".")) entries += e.path().filename().string()[0] == '.';
    EXPECT_EQ(entries, 0u) << "a temporary file was left behind";
}

TEST_F(ModelFileTest, SaveReplacesAnExistingFileWhole) {
    // Longer than the 669 bytes to come, so writing over it without cutting it would leave a tail
    // of x.
    WriteAll("MODEL.3DP", std::string(5000, 'x'));
    ::chmod("MODEL.3DP", 0640);
    ASSERT_EQ(WriteModelFile(ed, "MODEL.3DP", kModelBinary), kModelFileOk);
    EXPECT_EQ(ReadAll("MODEL.3DP").size(), 669u);
    struct stat st {};
    ::stat("MODEL.3DP", &st);
    // The replaced file keeps its permissions, even if the save builds a new file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
