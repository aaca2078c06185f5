// Import: the strict reader of the child's answer, the mapping of plain
// faces to the model's, and the child that a crash, a hang or a damaged
// file cannot get past.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>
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

const std::vector<int> kAllFree{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

TEST(ImportMapping, AxesPerFormatAndTrianglesJoinedBackIntoQuads) {
    // One unit up in the file is one unit up in the model (y down): along
    // +Y for OBJ and glTF, along +Z for STL and PLY.
    PlainFaces up;
    up.groups = {"a"};
    up.polygons.push_back({0, {{0, 0, 0}, {10, 0, 0}, {0, 7, 7}}});
    for (auto [axis, y, z] : {std::tuple{editor::MeshUp::Y, -7, -7}, std::tuple{editor::MeshUp::Z, -7, 7}}) {
        editor::ImportedFaces in = editor::MapPlainFaces(up, axis, {}, kAllFree);
        ASSERT_EQ(in.faces.size(), 1u);
        EXPECT_EQ(in.faces[0].corners[3].y, y);
        EXPECT_EQ(in.faces[0].corners[3].z, z);
    }

    // A quad split as (a, b, c), (a, c, d) comes back whole, bent or flat;
    // a fan round one corner (the flat end of a turned solid) and a
    // concave pair stay triangles, as do triangles in another order.
    auto tri = [](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c) {
        return editor::PlainPolygon{0, {a, b, c}};
    };
    struct Case {
        const char* what;
        std::vector<editor::PlainPolygon> polygons;
        size_t faces;
    } cases[] = {
        {"split flat quad", {tri({0, 0, 0}, {9, 0, 0}, {9, 9, 0}), tri({0, 0, 0}, {9, 9, 0}, {0, 9, 0})}, 1},
        {"split bent quad", {tri({0, 0, 0}, {9, 0, 0}, {9, 9, 1}), tri({0, 0, 0}, {9, 9, 1}, {0, 9, 0})}, 1},
        {"concave pair", {tri({0, 0, 0}, {5, 4, 0}, {10, 0, 0}), tri({0, 0, 0}, {10, 0, 0}, {5, 10, 0})}, 2},
        {"flat fan",
         {tri({0, 0, 0}, {10, 0, 0}, {9, 4, 0}), tri({0, 0, 0}, {9, 4, 0}, {7, 7, 0}), tri({0, 0, 0}, {7, 7, 0}, {4, 9, 0}),
          tri({0, 0, 0}, {4, 9, 0}, {0, 10, 0})},
         4},
        {"pair in another order", {tri({9, 9, 0}, {0, 9, 0}, {0, 0, 0}), tri({9, 0, 0}, {9, 9, 0}, {0, 0, 0})}, 2},
    };
    for (const Case& c : cases) {
        PlainFaces p;
        p.groups = {"a"};
        p.polygons = c.polygons;
        editor::ImportedFaces in = editor::MapPlainFaces(p, editor::MeshUp::Y, {}, kAllFree);
        EXPECT_EQ(in.faces.size(), c.faces) << c.what;
        if (c.faces == 1) {
            std::set<std::array<int, 3>> corners;
            for (int k = 1; k <= 4; ++k) corners.insert({in.faces[0].corners[k].x, in.faces[0].corners[k].y, in.faces[0].corners[k].z});
            EXPECT_EQ(corners.size(), 4u) << c.what;
        }
    }
}

TEST(ImportMapping, TheFitFillsTheViewByARoundFactorAndGrowsOnlyToKeepFaces) {
    // 40000 across: scaled by 0.001 to 40, centred.
    PlainFaces big = Square();
    big.polygons[0].corners = {{0, 0, 0}, {40000, 0, 0}, {40000, 20000, 0}, {0, 20000, 0}};
    EXPECT_TRUE(editor::FitsGrid(Square(), editor::MeshUp::Y));
    EXPECT_FALSE(editor::FitsGrid(big, editor::MeshUp::Y));
    editor::Placement fit = editor::FitPlacement(big, editor::MeshUp::Y);
    EXPECT_DOUBLE_EQ(fit.factor, 0.001);
    editor::ImportedFaces in = editor::MapPlainFaces(big, editor::MeshUp::Y, fit, kAllFree);
    ASSERT_EQ(in.faces.size(), 1u);
    EXPECT_EQ(in.faces[0].corners[1].x, -20);
    EXPECT_EQ(in.faces[0].corners[1].y, 10);
    EXPECT_EQ(in.faces[0].corners[3].x, 20);
    EXPECT_EQ(in.faces[0].corners[3].y, -10);
    EXPECT_TRUE(editor::KeepingLoses(big, editor::MeshUp::Y, fit));

    // A 2-unit cube with a 0.01-unit sliver: the view's size would lose the
    // sliver, so the factor grows until it stays; keeping loses it.
    PlainFaces cube;
    cube.groups = {"a"};
    cube.polygons.push_back({0, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}});
    cube.polygons.push_back({0, {{0, 0, 1}, {0.01, 0, 1}, {0.01, 0.01, 1}}});
    fit = editor::FitPlacement(cube, editor::MeshUp::Y);
    EXPECT_DOUBLE_EQ(fit.factor, 100);
    EXPECT_EQ(editor::LossAt(cube, editor::MeshUp::Y, fit).collapsed, 0);
    EXPECT_TRUE(editor::KeepingLoses(cube, editor::MeshUp::Y, fit));
    // Too small to divide by: the sizes stay, and the face collapses.
    PlainFaces speck = Square();
    const double least = std::numeric_limits<double>::denorm_min();
    speck.polygons[0].corners = {{0, 0, 0}, {least, 0, 0}, {least, least, 0}, {0, least, 0}};
    fit = editor::FitPlacement(speck, editor::MeshUp::Y);
    in = editor::MapPlainFaces(speck, editor::MeshUp::Y, fit, kAllFree);
    EXPECT_TRUE(in.faces.empty());
    EXPECT_EQ(in.collapsed, 1);
}

TEST(ImportMapping, GroupsGoOnFreeLayersAndLayerNBackOnN) {
    // Groups on the free layers in their order; Layer_2 back on layer 2
    // while it is free, Layer_9 not (9 is taken); the rest share the last
    // free layer; a tiny face collapses and takes no layer.
    PlainFaces many;
    many.groups = {"tiny", "\xc8swatch", "Layer_2", "Layer_9", "x", "y", "z"};
    many.polygons.push_back({0, {{0, 0, 0}, {0.1, 0, 0}, {0.1, 0.1, 0}}});
    for (uint32_t g = 1; g < many.groups.size(); ++g) many.polygons.push_back({g, Square(g).polygons[0].corners});
    editor::ImportedFaces in = editor::MapPlainFaces(many, editor::MeshUp::Y, {}, {5, 2, 7, 8});
    EXPECT_EQ(in.collapsed, 1);
    ASSERT_EQ(in.faces.size(), 6u);
    std::vector<int> layers;
    for (const auto& f : in.faces) layers.push_back(f.layer);
    EXPECT_EQ(layers, (std::vector<int>{5, 2, 7, 8, 8, 8}));
    EXPECT_EQ(in.names[5], "?swatch") << "a code from 200 up would draw as a swatch";
    EXPECT_EQ(in.names[2], "") << "named after its layer: the layer's own label";
    EXPECT_EQ(in.names[7], "Layer 9");
    EXPECT_EQ(in.shared, 8);
    EXPECT_FALSE(in.sharedHoldsFaces);
    EXPECT_EQ(in.layers, 4);
    // No layer free: all on layer 15, which keeps what it holds.
    in = editor::MapPlainFaces(many, editor::MeshUp::Y, {}, {});
    EXPECT_EQ(in.shared, 15);
    EXPECT_TRUE(in.sharedHoldsFaces);
    EXPECT_EQ(in.layers, 1);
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
        ed.model.FaceCorners[f][2].x = 5;
        LayerLabel(ed, 0) = toolkit::ListItem("  Mine");
        ed.model.LayerEnabled[0] = 0;
        ed.model.ModelModified = -1;
    }
    void ExpectModelUntouched() {
        EXPECT_EQ(ed.model.FaceCount, 1);
        EXPECT_EQ(ed.model.FaceCorners[1][2].x, 5);
        EXPECT_EQ(LayerLabel(ed, 0).Trimmed(), "Mine");
        EXPECT_EQ(ed.model.LayerEnabled[0], 0);
        EXPECT_EQ(ed.model.ModelModified, -1);
    }
    // The message of an import that must fail, with the model untouched.
    std::string Refused(const std::string& file, editor::ChildLimits limits = {}) {
        editor::ImportedModel model;
        std::string message;
        bool read = editor::ReadForeignModel((folder.Path() / file).string(), model, message, limits);
        if (read) {
            EXPECT_FALSE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message)) << file;
        }
        ExpectModelUntouched();
        return message;
    }
};

TEST_F(ImportTest, ACrashAHangOrADamagedFileLeavesTheModelAsItWas) {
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
                    : "M.OBJ could not be imported: it needs more memory than the 256 MiB allowed"},
    };
    for (const Case& c : cases) {
        editor::ChildLimits limits;
        limits.parser = c.parser;
        // Only the stuck parsers get the short limit: the others must not
        // run into it on a loaded machine.
        limits.seconds = c.parser == Hang || c.parser == Spin ? 1 : 30;
        limits.memoryBytes = 256u << 20;
        std::string message = Refused(c.file, limits);
        std::replace(message.begin(), message.end(), '\r', ' ');
        EXPECT_EQ(message.rfind(c.says, 0), 0u) << c.file << ": " << message;
    }
}

// Twice the area of a face seen along n, signed: positive when it runs
// counter-clockwise about n.
double SignedArea2(const editor::FaceCornerSet& f, const std::array<double, 3>& n) {
    double s[3] = {0, 0, 0};
    for (int k = 1; k <= 4; ++k) {
        const auto &a = f[k], &b = f[k % 4 + 1];
        s[0] += double(a.y) * b.z - double(a.z) * b.y;
        s[1] += double(a.z) * b.x - double(a.x) * b.z;
        s[2] += double(a.x) * b.y - double(a.y) * b.x;
    }
    return s[0] * n[0] + s[1] * n[1] + s[2] * n[2];
}

TEST_F(ImportTest, ShapesArriveWholeAndUpright) {
    // An L-shaped hexagon begun at a corner that does not see them all,
    // and a square ring cut open by a slit: the faces cover each outline
    // exactly, none folded back. A cube two units across (metres) is
    // fitted whole. A text STL with its height on Z stands up (y down).
    zept_test::WriteAll(folder.Path() / "L.OBJ",
                        "v 20 0 0\nv 20 10 0\nv 10 10 0\nv 10 20 0\nv 0 20 0\nv 0 0 0\nf 1 2 3 4 5 6\n");
    zept_test::WriteAll(folder.Path() / "RING.OBJ",
                        "v 0 0 0\nv 30 0 0\nv 30 30 0\nv 0 30 0\nv 0 15 0\nv 10 15 0\nv 10 20 0\nv 20 20 0\n"
                        "v 20 10 0\nv 10 10 0\nv 10 14 0\nv 0 14 0\nf 1 2 3 4 5 6 7 8 9 10 11 12\n");
    zept_test::WriteAll(folder.Path() / "CUBE.OBJ",
                        "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\nv -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
                        "f 1 2 3 4\nf 6 5 8 7\nf 5 1 4 8\nf 2 6 7 3\nf 4 3 7 8\nf 5 6 2 1\n");
    zept_test::WriteAll(folder.Path() / "UP.STL",
                        "solid up\nfacet normal 0 -1 0\nouter loop\nvertex 0 0 0\nvertex 10 0 0\nvertex 0 0 30\n"
                        "endloop\nendfacet\nendsolid up\n");
    struct Case {
        const char* file;
        double area;  // of the outline, 0: not flat
        const char* says;
    } cases[] = {
        {"L.OBJ", 300, ""},
        {"RING.OBJ", 900 - 100 - 10, ""},
        {"CUBE.OBJ", 0, "6 faces imported on 1 layer,\rscaled by 20 to fit the grid"},
        {"UP.STL", 0, "1 face imported on 1 layer"},
    };
    for (const Case& c : cases) {
        editor::Editor fresh(machine);
        editor::CreateFaceArrays(fresh);
        editor::ResetLayers(fresh);
        editor::ImportedModel model;
        std::string message;
        ASSERT_TRUE(editor::ReadForeignModel((folder.Path() / c.file).string(), model, message)) << message;
        ASSERT_TRUE(editor::AddImportedFaces(fresh, model, editor::UnaskedScale(model), message)) << message;
        if (*c.says) {
            EXPECT_EQ(message, c.says) << c.file;
        }
        if (c.area > 0) {
            // z in the file is -z in the model: the outlines run clockwise about +z there.
            double sum = 0;
            for (int f = 1; f <= fresh.model.FaceCount; ++f) {
                const double a = -SignedArea2(fresh.model.FaceCorners[f], {0, 0, 1}) / 2;
                EXPECT_GT(a, 0) << c.file << " face " << f << " is folded back";
                sum += a;
            }
            EXPECT_EQ(sum, c.area) << c.file;
        }
        if (std::string(c.file) == "UP.STL") {
            EXPECT_EQ(fresh.model.FaceCorners[1][3].y, -30) << "the height on Z is up";
            EXPECT_EQ(fresh.model.FaceCorners[1][3].z, 0);
        }
    }
}

TEST_F(ImportTest, AnImportFillsFreeLayersAndKeepsTheLabelsOfTheUsersOwn) {
    // The user's Foot, Stem and Bowl on layers 1 to 3 (and layer 3's face
    // of the fixture): five groups come in beside them. Layer_5 goes back
    // on layer 5, the others on the free layers in order; Layer_2 finds its
    // layer taken and is labelled like any other group.
    const char* mine[] = {"Foot", "Stem", "Bowl"};
    for (int layer = 1; layer <= 3; ++layer) {
        editor::AppendFace(ed, layer);
        LayerLabel(ed, layer) = toolkit::ListItem(std::string(1, editor::SwatchCharacter(layer)) + " " + mine[layer - 1]);
    }
    editor::ImportedModel model;
    model.name = "CUP.GLB";
    model.plain.groups = {"red", "green", "Layer_5", "blue", "Layer_2"};
    for (uint32_t g = 0; g < 5; ++g) model.plain.polygons.push_back({g, Square(g).polygons[0].corners});
    std::string message;
    ASSERT_TRUE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message)) << message;
    EXPECT_EQ(message, "5 faces imported on 5 layers");
    for (int layer = 1; layer <= 3; ++layer) EXPECT_EQ(LayerLabel(ed, layer).Trimmed().substr(2), mine[layer - 1]);
    const std::pair<int, const char*> expected[] = {{4, "red"}, {6, "green"}, {5, ""}, {7, "blue"}, {8, "Layer 2"}};
    for (int k = 0; k < 5; ++k) {
        const auto [layer, label] = expected[k];
        EXPECT_EQ(ed.model.FaceLayer[5 + k], layer) << k;
        if (*label)
            EXPECT_EQ(LayerLabel(ed, layer).Trimmed().substr(2), label);
        else
            EXPECT_EQ(LayerLabel(ed, layer), editor::DefaultLayerLabel(layer));
        EXPECT_EQ(ed.model.LayerEnabled[layer], 1);
    }
    EXPECT_EQ(LayerLabel(ed, 0).Trimmed(), "Mine") << "black layer 0 is not filled";
}

TEST_F(ImportTest, FacesWithoutNumbersAndGroupsBeyondTheFormAreCountedNotRefused) {
    // A corner of 1e999 (infinite): its face is left out and counted. More
    // groups than the child's answer may carry share its last group, and
    // then the last free layer.
    zept_test::WriteAll(folder.Path() / "INF.OBJ",
                        "v 0 0 0\nv 10 0 0\nv 0 10 0\nv 1e999 0 0\nv 10 10 0\nf 1 2 3\nf 4 2 3\nf 2 5 3\n");
    std::string many;
    for (int k = 0; k < 4200; ++k)
        many += "o part" + std::to_string(k) + "\nv " + std::to_string(3 * k) + " 0 0\nv " + std::to_string(3 * k + 2) +
                " 0 0\nv " + std::to_string(3 * k) + " 10 0\nf -3 -2 -1\n";
    zept_test::WriteAll(folder.Path() / "MANY.OBJ", many);
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"INF.OBJ", "2 faces imported on 1 layer,\r1 face with corners not numbers left out"},
        {"MANY.OBJ", "4200 faces imported on 14 layers,\rthe groups beyond the free layers\ron layer 15"},
    };
    for (const Case& c : cases) {
        editor::ImportedModel model;
        std::string message;
        ASSERT_TRUE(editor::ReadForeignModel((folder.Path() / c.file).string(), model, message)) << message;
        editor::Editor fresh(machine);
        editor::CreateFaceArrays(fresh);
        editor::ResetLayers(fresh);
        editor::AppendFace(fresh, 3);
        ASSERT_TRUE(editor::AddImportedFaces(fresh, model, editor::UnaskedScale(model), message)) << message;
        EXPECT_EQ(message, c.says) << c.file;
    }
}

TEST_F(ImportTest, MoreFacesThanRoomAreRefusedWhole) {
    PlainFaces p;
    p.groups = {"a"};
    for (int k = 0; k < ed.model.FaceLimit; ++k) p.polygons.push_back({0, Square(k).polygons[0].corners});
    editor::ImportedModel model;
    model.name = "BIG.STL";
    model.plain = p;
    std::string message;
    EXPECT_FALSE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message));
    EXPECT_EQ(message, "BIG.STL\rcould not be imported:\r" + std::to_string(ed.model.FaceLimit) + " faces do not fit,\rroom for " +
                           std::to_string(ed.model.FaceLimit - 1));
    ExpectModelUntouched();
    // One fewer fits, after the model's own face, and on enabled layers.
    model.plain.polygons.pop_back();
    EXPECT_TRUE(editor::AddImportedFaces(ed, model, editor::ImportScale::Keep, message)) << message;
    EXPECT_EQ(ed.model.FaceCount, ed.model.FaceLimit);
    EXPECT_EQ(ed.model.FaceCorners[1][2].x, 5);
    EXPECT_EQ(LayerLabel(ed, 1).Trimmed().substr(1), " a") << "the first layer whose colour shows";
    EXPECT_EQ(ed.model.LayerEnabled[1], 1);
    EXPECT_EQ(ed.model.FaceLayer[2], 1);
    EXPECT_EQ(ed.model.ModelModified, 1);
}

}  // namespace
