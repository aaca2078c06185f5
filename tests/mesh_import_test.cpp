// Import: the strict reader of the child's answer, the mapping of plain
// faces to the model's, and the child that a crash, a hang or a damaged
// file cannot get past.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <limits>
#include <thread>

#include "editor/editor.h"
#include "editor/exchange/import_mapping.h"
#include "editor/exchange/model_import.h"
#include "editor/exchange/plain_faces.h"
#include "editor/model/model_data.h"
#include "file_bytes.h"
#include "platform/headless/headless_machine.h"
#include "temp_folder.h"

namespace {

using editor::PlainFaces;

PlainFaces Square(double z = 0) {
    PlainFaces p;
    p.groups = {"Steel_plate"};
    p.polygons.push_back({0, {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}});
    return p;
}

// Overwrites four bytes in place in the machine's byte order; the caller must keep at + 4 within
// the string.
void Put32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST(PlainFaces, ReadsBackWhatWasWrittenAndRefusesEveryDamage) {
    PlainFaces p = Square();
    p.groups.push_back("");
    // Five corners and the second group, so that neither a fixed corner count nor a group that is
    // always 0 could pass.
    p.polygons.push_back({1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}, {2, 2, 2}}});
    const std::string bytes = editor::PlainFacesBytes(p);
    PlainFaces back;
    std::string reason;
    ASSERT_TRUE(editor::ReadPlainFaces(bytes, back, reason)) << reason;
    EXPECT_EQ(back.groups, p.groups);
    ASSERT_EQ(back.polygons.size(), 2u);
    EXPECT_EQ(back.polygons[1].group, 1u);
    EXPECT_EQ(back.polygons[1].corners, p.polygons[1].corners);

    // Every shorter answer, and one byte more, is refused.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(editor::ReadPlainFaces(bytes.substr(0, n), back, reason)) << n;
    EXPECT_FALSE(editor::ReadPlainFaces(bytes + '\0', back, reason));
    EXPECT_EQ(reason, "the importer's answer is damaged");

    // Offsets: 8 magic, 12 group count, 16 first name's length, 31 second
    // name's length, 35 polygon count, 39 first polygon's group, 43 its
    // corner count, 47 its first x.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The offsets hold only for these bytes: the first name is 11 long, so the second length
    // stands at 16 + 4 + 11 = 31. Another name in Square moves all that follow. The counts of 1 <<
    // 30 claim far more than the bytes present, and group 2 is the first one out of range, as the
    // groups are 0 and 1.
    struct Damage {
        size_t at;
        uint32_t value;
        const char* what;
    } damages[] = {
        {0, 0x54504558, "magic"},     {8, 7, "kind"},
        {12, 1u << 30, "groups"},     {16, 1u << 31, "name length"},
        {35, 1u << 30, "polygons"},   {39, 2, "group out of range"},
        {43, 2, "two corners"},       {43, 1u << 30, "corners beyond the bytes"},
    };
    for (const Damage& d : damages) {
        // Each damage starts from a fresh copy, so a refusal is down to that one field.
        std::string b = bytes;
        Put32(b, d.at, d.value);
        EXPECT_FALSE(editor::ReadPlainFaces(b, back, reason)) << d.what;
    }
    std::string b = bytes;
    std::memcpy(b.data() + 47, &nan, 8);
    // back was filled by the successful read above. An object that starts empty shows that the
    // failed read added nothing.
    PlainFaces fresh;
    EXPECT_FALSE(editor::ReadPlainFaces(b, fresh, reason)) << "NaN";
    EXPECT_TRUE(fresh.polygons.empty()) << "nothing half read is handed out";

    // The child's own reason comes through, without control characters.
    EXPECT_FALSE(editor::ReadPlainFaces(editor::PlainFailureBytes("bad\nfile"), back, reason));
    EXPECT_EQ(reason, "bad file");
    EXPECT_FALSE(editor::ReadPlainFaces(editor::PlainFailureBytes(""), back, reason));
    EXPECT_EQ(reason, "the importer gave no reason");
}

TEST(ImportMapping, PolygonsBecomeQuadsAndTrianglesInTheModelsAxes) {
    PlainFaces p;
    p.groups = {"a"};
    auto ring = [](int n) {
        std::vector<std::array<double, 3>> c;
        // The points (k * k, k) lie on a parabola, so no three are in line and no triangle of the
        // fan collapses. Each x names its corner, and 0.4 shows that heights are rounded to 0.
        for (int k = 0; k < n; ++k) c.push_back({double(k * k), double(k), 0.4});
        return c;
    };
    for (int n : {3, 4, 5, 6, 7}) p.polygons.push_back({0, ring(n)});
    editor::ImportedFaces in = editor::MapPlainFaces(p, editor::ImportScale::Keep);
    // 3: a triangle; 4: a quad; 5: quad + triangle; 6: two quads; 7: two
    // quads and a triangle, all fanning from the first corner.
    std::vector<std::array<int, 4>> expected{{0, 1, 2, 2}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 3, 4, 4}, {0, 1, 2, 3},
                                             {0, 3, 4, 5}, {0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 6}};
    // 1 + 1 + 2 + 2 + 3 = 9 faces for the five polygons. A triangle fills its fourth place by
    // repeating the third corner.
    ASSERT_EQ(in.faces.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f)
        for (size_t c = 0; c < 4; ++c) {
            // Corners of a face are numbered from 1. Corner 3 of a ring, (9, 3, 0.4), must arrive
            // as (9, -3, 0).
            const editor::CornerRec& r = in.faces[f].corners[c + 1];
            int k = expected[f][c];
            // x as it is, y and z turned back: y down, z away.
            EXPECT_EQ(r.x, k * k) << f << " " << c;
            EXPECT_EQ(r.y, -k) << f << " " << c;
            EXPECT_EQ(r.z, 0) << f << " " << c;
        }
}

TEST(ImportMapping, ScaleLayersAndCollapsedFaces) {
    PlainFaces big = Square();
    big.polygons[0].corners = {{0, 0, 0}, {40000, 0, 0}, {40000, 20000, 0}, {0, 20000, 0}};
    EXPECT_TRUE(editor::FitsGrid(Square()));
    EXPECT_FALSE(editor::FitsGrid(big));
    // Centred and scaled: 40000 across becomes 400.
    editor::ImportedFaces in = editor::MapPlainFaces(big, editor::ImportScale::Fit);
    ASSERT_EQ(in.faces.size(), 1u);
    // The centre is (20000, 10000) and the scale 1 / 100. The first corner gives (0 - 20000) / 100
    // = -200 and (0 - 10000) / 100 = -100, which becomes 100 as y is turned round.
    EXPECT_EQ(in.faces[0].corners[1].x, -200);
    EXPECT_EQ(in.faces[0].corners[1].y, 100);
    EXPECT_EQ(in.faces[0].corners[3].x, 200);
    EXPECT_EQ(in.faces[0].corners[3].y, -100);
    // Too small to divide by: the sizes stay, and the face collapses.
    PlainFaces speck = Square();
    // The smallest positive double: 400 divided by it overflows to infinity, so no usable scale
    // can be had from this size.
    const double least = std::numeric_limits<double>::denorm_min();
    speck.polygons[0].corners = {{0, 0, 0}, {least, 0, 0}, {least, least, 0}, {0, least, 0}};
    in = editor::MapPlainFaces(speck, editor::ImportScale::Fit);
    EXPECT_TRUE(in.faces.empty());
    EXPECT_EQ(in.collapsed, 1);

    // Twenty groups: sixteen layers, the last four groups with the
    // sixteenth on layer 15; a tiny face collapses and takes no layer.
    PlainFaces many;
    many.groups.push_back("tiny");
    many.groups.push_back("\xc8swatch");
    // 0.1 rounds to 0, so all its corners fall together. Group 0 then takes no layer and group 1
    // gets layer 0.
    many.polygons.push_back({0, {{0, 0, 0}, {0.1, 0, 0}, {0.1, 0.1, 0}}});
    many.polygons.push_back({1, Square(-1).polygons[0].corners});
    // With the tiny group passed over, group g belongs on layer g - 1. Group 16 fills layer 15,
    // and groups 17 to 20 have to join it there.
    for (uint32_t g = 2; g <= 20; ++g) {
        many.groups.push_back("group_" + std::to_string(g));
        many.polygons.push_back({g, Square(g).polygons[0].corners});
    }
    in = editor::MapPlainFaces(many, editor::ImportScale::Keep);
    EXPECT_EQ(in.collapsed, 1);
    EXPECT_EQ(in.layers, 16);
    EXPECT_TRUE(in.layersMerged);
    // \xc8 is 200, the first of the codes replaced by a question mark.
    EXPECT_EQ(in.names[0], "?swatch") << "a code from 200 up would draw as a swatch";
    // Underscores in a group's name become blanks in the layer's.
    EXPECT_EQ(in.names[1], "group 2");
    EXPECT_EQ(in.names[15], "group 16");
    EXPECT_EQ(in.faces[0].layer, 0);
    // The twentieth face comes from group 20, one of the merged ones.
    EXPECT_EQ(in.faces[19].layer, 15);
}

// Stand-ins for the mesh library that the child runs.
bool Crash(const std::string&, PlainFaces&, std::string&) {
    std::raise(SIGSEGV);
    return false;
}
// Sleeps and so uses next to no processor time; a limit on processor time alone would not end it.
// Spin is the opposite case, and both must be stopped with the same message.
bool Hang(const std::string&, PlainFaces&, std::string&) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
bool Spin(const std::string&, PlainFaces&, std::string&) {
    // The volatile counter gives the loop an effect that the compiler has to keep.
    for (volatile uint64_t i = 0;;) i = i + 1;
}
bool Hog(const std::string&, PlainFaces& faces, std::string&) {
    // Grows by 1 MiB a turn, so the 256 MiB limit set below is reached after at most 256 turns.
    for (;;) faces.groups.emplace_back(1 << 20, 'x');
}

// Under the address sanitizer a crash or a failed allocation in the child
// ends it through the sanitizer's own report, with status 1.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct ImportTest : ::testing::Test {
    zept_test::TempFolder folder;
    platform::HeadlessMachine machine;
    editor::Editor ed{machine};

    void SetUp() override {
        editor::CreateFaceArrays(ed);
        editor::ResetLayers(ed);
        int f = editor::AppendFace(ed, 3);
        // The corner, the label, the switched-off layer and the flag are marks that an import
        // would disturb. ModelModified is -1 because a successful import sets it to 1.
        ed.FaceCorners[f][2].x = 5;
        LayerLabel(ed, 0) = toolkit::ListItem("  Mine");
        ed.LayerEnabled[0] = 0;
        ed.ModelModified = -1;
    }
    void ExpectModelUntouched() {
        EXPECT_EQ(ed.FaceCount, 1);
        EXPECT_EQ(ed.FaceCorners[1][2].x, 5);
        EXPECT_EQ(LayerLabel(ed, 0).Trimmed(), "Mine");
        EXPECT_EQ(ed.LayerEnabled[0], 0);
        EXPECT_EQ(ed.ModelModified, -1);
    }
    // The message of an import that must fail, with the model untouched.
    std::string Refused(const std::string& file, editor::ChildLimits limits = {}) {
        editor::ImportedModel model;
        std::string message;
        bool read = editor::ReadForeignModel((folder.Path() / file).string(), model, message, limits);
        // A file may be refused while it is read or only when its faces are added. Either way the
        // message says why, and the model is checked afterwards.
        if (read) {
            EXPECT_FALSE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message)) << file;
        }
        ExpectModelUntouched();
        return message;
    }
};

TEST_F(ImportTest, ACrashAHangOrADamagedFileLeavesTheModelAsItWas) {
    // The length 12 is given because the header contains zero bytes, at which a plain literal
    // would end. It announces a total of 0x7fffffff bytes, but only 12 + 5 = 17 are there.
    zept_test::WriteAll(folder.Path() / "D.GLB", std::string("glTF\x02\0\0\0\xff\xff\xff\x7f", 12) + "JSON{");
    zept_test::WriteAll(folder.Path() / "E.OBJ", "# nothing but a comment\n");
    zept_test::WriteAll(folder.Path() / "N.TXT", "not a model in any format at all\n");
    struct Case {
        const char* file;
        editor::ForeignParser parser;
        const char* says;
    } cases[] = {
        {"D.GLB", nullptr, "D.GLB could not be imported: "},
        {"E.OBJ", nullptr, "E.OBJ could not be imported: "},
        {"N.TXT", nullptr, "N.TXT could not be imported: No suitable reader found"},
        {"MISSING.OBJ", nullptr, "MISSING.OBJ could not be imported: Unable to open file"},
        {"C.OBJ", Crash,
         kSanitized ? "C.OBJ could not be imported: the importer failed"
                    : "C.OBJ could not be imported: the importer crashed (Segmentation fault)"},
        {"H.OBJ", Hang, "H.OBJ could not be imported: it took the importer longer than 1 second"},
        {"S.OBJ", Spin, "S.OBJ could not be imported: it took the importer longer than 1 second"},
        {"M.OBJ", Hog,
         kSanitized ? "M.OBJ could not be imported: the importer failed"
                    : "M.OBJ could not be imported: it needs more memory than an import may use"},
    };
    for (const Case& c : cases) {
        editor::ChildLimits limits;
        limits.parser = c.parser;
        // One second lets Hang and Spin end soon and is the figure their messages quote; the real
        // reader gets ample time so that a slow machine does not fail the test.
        limits.seconds = c.parser ? 1 : 30;
        limits.memoryBytes = 256u << 20;
        std::string message = Refused(c.file, limits);
        // Messages break their lines with carriage returns; as blanks they can be compared with
        // the one-line texts above.
        std::replace(message.begin(), message.end(), '\r', ' ');
        EXPECT_EQ(message.rfind(c.says, 0), 0u) << c.file << ": " << message;
    }
}

TEST_F(ImportTest, MoreFacesThanRoomAreRefusedWhole) {
    PlainFaces p;
    p.groups = {"a"};
    // One polygon too many: the model already has a face, so there is room for FaceLimit - 1. Each
    // square has its own height, so no two are alike.
    for (int k = 0; k < ed.FaceLimit; ++k) p.polygons.push_back({0, Square(k).polygons[0].corners});
    editor::ImportedModel model;
    // The model is filled in by hand, so no file is read and only AddImportedFaces is put to the
    // test.
    model.name = "BIG.STL";
    model.plain = p;
    std::string message;
    EXPECT_FALSE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message));
    EXPECT_EQ(message, "BIG.STL\rcould not be imported:\r" + std::to_string(ed.FaceLimit) + " faces do not fit,\rroom for " +
                           std::to_string(ed.FaceLimit - 1));
    ExpectModelUntouched();
    // One fewer fits, after the model's own face, and on enabled layers.
    model.plain.polygons.pop_back();
    EXPECT_TRUE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message)) << message;
    EXPECT_EQ(ed.FaceCount, ed.FaceLimit);
    EXPECT_EQ(ed.FaceCorners[1][2].x, 5);
    // The first character is the layer's swatch. The import has replaced the label "Mine" and
    // switched the layer back on, though the model's own face stays on it.
    EXPECT_EQ(LayerLabel(ed, 0).Trimmed().substr(1), " a");
    EXPECT_EQ(ed.LayerEnabled[0], 1);
    EXPECT_EQ(ed.ModelModified, 1);
}

}  // namespace
