// Export to the mesh formats: every file written is read back by the
// tests' own readers and checked, and cross-checked by admesh, assimp, the
// Khronos glTF validator (tests/gltf/) and Blender.
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <set>

#include "editor/edit/spin_to_solid.h"
#include "editor/exchange/export_mesh.h"
#include "editor/exchange/mesh_writers.h"
#include "editor/exchange/model_export.h"
#include "editor/exchange/model_import.h"
#include "file_bytes.h"
#include "goblet_model.h"
#include "editor/views/iso_view.h"
#include "mesh_check.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

using zept_test::AdmeshFigure;
using zept_test::AdmeshNumber;
using zept_test::CheckedMesh;
using zept_test::Shell;

// The extension picks both the writer and, in ReadBack, the reader. Tests that loop over this list
// expect a quad to stay one polygon in OBJ and PLY and to come back as two triangles from STL and
// GLB.
constexpr const char* kFormats[] = {"M.OBJ", "M.PLY", "M.STL", "M.GLB"};

// Tests put faces into ed with the Add helpers or Spin, write them with Export and judge the file
// through ReadBack, so an assertion on a CheckedMesh covers mesh building and file writing
// together. Faces and their corners are numbered from 1, and setting ed.model.FaceCount to 0 is
// how a test empties the model between cases.
struct MeshExportTest : ViewTest {
    // Holds what a test exports. Names such as M.STL are reused from case to case, so a file has
    // to be read back before the next export under its name.
    zept_test::TempFolder folder;

    void SetUp() override {
        ViewTest::SetUp();
        editor::BuildTrigTable(ed);
    }

    // A cube (of side 10 at x0 unless told) with faces drawn every which way round.
    void AddCube(int x0, int layer, int side = 10, int y0 = 0, int z0 = 0) {
        const int x1 = x0 + side, y1 = y0 + side, z1 = z0 + side;
        // By its corner order this face runs against the other five. For x0 = 0 and side 10 its
        // first two edges are (0, 10, 0) and (0, 0, 10), whose cross product points along +x, into
        // the cube, while the other five point out. The exporter has to turn it before the cube
        // can pass ClosedProblem.
        AddFace({{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}, layer);
        AddFace({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, layer);
        AddFace({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, layer);
        AddFace({{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}, layer);
        AddFace({{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, layer);
        AddFace({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, layer);
    }

    // A closed profile (radius, height) drawn in the front view and spun
    // about the y axis in the top view.
    void Spin(const std::vector<std::array<int, 2>>& profile, const char* interval, int layer) {
        // Taken before anything is added, so that faces already in the model stay out of the
        // selection swept below.
        int first = ed.model.FaceCount + 1;
        // Neighbouring points make one segment each, so n points give n - 1 segments. The profile
        // is not joined from its last point back to its first; a solid needs both ends on the
        // axis, at radius 0.
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            std::array<int, 3> a{profile[k][0], profile[k][1], 0}, b{profile[k + 1][0], profile[k + 1][1], 0};
            // A segment is stored as a face that goes from a to b and back, with two distinct
            // corners and no area.
            AddFace({a, b, b, a}, layer);
        }
        // The selection is rebuilt from nothing. Its entries start at index 1, hence the increment
        // before the store.
        ed.model.SelectionCount = 0;
        for (int f = first; f <= ed.model.FaceCount; ++f) ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
        // SweepSelection is handed nothing but ed, so the view, the interval in text field 4 and
        // the entries of menu 4 must be in place before the call.
        ed.settings.EditView = editor::ViewDirection::Top;
        ed.TextFields[4].text.Set(interval);
        ed.Menus[4].items.Set(".Perform clone kill|.Perform L/P kill|.Create surface|-|Help on this operation|");
        editor::SweepSelection(ed);
    }

    // A goblet turned at 15 degrees: foot, stem, bowl and the bowl's inside
    // back to the axis, so that it is a closed solid.
    void AddGoblet(int layer) {
        // The first and last points have radius 0, which closes both ends on the axis. Heights run
        // from y 10 at the foot to y -20 at the rim, and y grows downwards, so the goblet stands
        // upright.
        Spin({{0, 10}, {8, 10}, {8, 9}, {2, 8}, {2, 2}, {3, -6}, {6, -8}, {9, -12}, {10, -20}, {8, -20},
              {7, -13}, {5, -10}, {0, -9}},
             "15", layer);
    }

    // A copy of face f on top of it, the other way round if asked.
    void CopyFace(int f, bool turned) {
        // The copy goes to the end of the model on the layer of f, so the numbers of existing
        // faces do not change.
        int g = editor::AppendFace(ed, ed.model.FaceLayer[f]);
        // For k = 1, 2, 3, 4 the turned index (6 - k) % 4 + 1 gives 2, 1, 4, 3: the same ring of
        // corners walked backwards, and so the opposite normal.
        for (int k = 1; k <= 4; ++k) ed.model.FaceCorners[g][k] = ed.model.FaceCorners[f][turned ? (6 - k) % 4 + 1 : k];
    }

    // What a file written from our mesh holds, and its bounds +Z up as
    // Blender shows them.
    struct Written {
        std::string name;
        // Both face counts are needed: OBJ and PLY are compared with polygons, STL and GLB with
        // triangles.
        size_t vertices, polygons, triangles;
        std::array<double, 3> low, high;
    };

    // The fixtures of the tests below, each in every format.
    std::vector<Written> ExportFixtures() {
        // The builders run later, one at a time on an emptied model. Between them they cover a
        // notched quad, a duplicate face turned round, a cavity, a closed solid with a loose quad
        // on a second layer, and a shell open at both ends.
        const std::vector<std::pair<std::string, std::function<void()>>> fixtures = {
            {"DART", [&] { AddFace({{0, 0, 0}, {5, -4, 0}, {10, 0, 0}, {5, -10, 0}}); }},
            {"DOUBLED", [&] { AddCube(-50, 0, 100, -50, -50), CopyFace(3, true); }},
            {"HOLLOW", [&] { AddCube(-50, 0, 100, -50, -50), AddCube(-20, 0, 40, -20, -20); }},
            {"GOBLET", [&] { AddGoblet(0), AddRect(-12, 12, 24, 1, 4); }},
            {"VASE", [&] { Spin({{3, 10}, {6, 5}, {4, 0}, {5, -8}}, "15", 2); }}};
        std::vector<Written> out;
        for (const auto& [base, build] : fixtures) {
            ed.model.FaceCount = 0;
            build();
            // The expected figures come from the mesh before any writer has seen it, so a writer
            // that drops or doubles something shows up as a difference.
            editor::ExportMesh mesh = editor::BuildExportMesh(ed, false);
            // The name stays empty here and is filled in once per format; the counts and bounds
            // are shared by the four files.
            Written w{"", mesh.vertices.size(), size_t(mesh.written), 0, {}, {}};
            for (const auto& g : mesh.groups)
                for (const auto& p : g.polygons) w.triangles += size_t(editor::TriangleCount(p));
            // Start values far outside the 16-bit range of model coordinates, so the first vertex
            // replaces them.
            w.low.fill(1e9);
            w.high.fill(-1e9);
            for (const auto& v : mesh.vertices) {
                // Bounds are taken after the turn to +Z up, because one pair of bounds then serves
                // the files already written that way and those Blender turns on import.
                editor::MeshPoint z = editor::ZUp(v);
                for (int i = 0; i < 3; ++i) w.low[i] = std::min(w.low[i], double(z[i])), w.high[i] = std::max(w.high[i], double(z[i]));
            }
            for (const char* ext : {".OBJ", ".PLY", ".STL", ".GLB"}) {
                w.name = base + ext;
                Export(w.name);
                // Stores a copy of w, so the next extension can overwrite the name. Five fixtures
                // in four formats give 20 entries, and the files stay in the folder for the
                // caller.
                out.push_back(w);
            }
        }
        return out;
    }

    // Returns the exporter's message so that callers can compare its wording. The check is an
    // EXPECT because googletest's ASSERT macros cannot be used in a function that returns a value;
    // after a failure the test therefore runs on.
    std::string Export(const std::string& name, editor::ExportChoice choice = {}) {
        std::string message;
        EXPECT_TRUE(editor::ExportModelFile(ed, (folder.Path() / name).string(), choice, message)) << message;
        return message;
    }

    CheckedMesh ReadBack(const std::string& name) {
        std::string path = (folder.Path() / name).string();
        // The same MeshFormatOf that the tests use for their expectations chooses the reader.
        // Anything that is not OBJ, PLY or STL falls through to the GLB reader, and STL is read as
        // binary, so an ASCII export must be read as text instead.
        switch (editor::MeshFormatOf(name)) {
            case editor::MeshFormat::Obj: return zept_test::ReadObj(path);
            case editor::MeshFormat::Ply: return zept_test::ReadPly(path);
            case editor::MeshFormat::Stl: return zept_test::ReadBinaryStl(path);
            default: return zept_test::ReadGlb(path);
        }
    }

    // The distinct corners of the faces that have an area.
    size_t DistinctCorners() const {
        std::set<std::array<int, 3>> corners;
        for (int f = 1; f <= ed.model.FaceCount; ++f) {
            // Collected per face first, because whether its corners count is known only after all
            // four have been seen. A triangle stored with a repeated corner still has three
            // entries here.
            std::set<std::array<int, 3>> face;
            for (int c = 1; c <= 4; ++c) {
                const auto& r = ed.model.FaceCorners[f][c];
                face.insert({r.x, r.y, r.z});
            }
            // Two distinct corners or fewer make a line or a point, so such a face adds nothing to
            // the expected vertex count.
            if (face.size() >= 3) corners.insert(face.begin(), face.end());
        }
        return corners.size();
    }
};

TEST_F(MeshExportTest, EveryFormatOfAClosedCubeAndAQuadHoldsSharedVerticesAndOutwardFaces) {
    // The cube's 6 faces and the quad make the 7 written. The two collapsed faces differ on
    // purpose: one has two distinct corners, the other three distinct corners on one line, which a
    // mere count of corners would let through.
    AddCube(0, 0);
    AddRect(20, 0, 10, 10, 4);
    AddFace({{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}}, 4);  // a line
    AddFace({{0, 0, 0}, {5, 5, 5}, {9, 9, 9}, {9, 9, 9}}, 4);  // no area
    for (const char* name : kFormats) {
        EXPECT_EQ(Export(name), "7 faces written, 2 collapsed faces left out") << name;
        CheckedMesh m = ReadBack(name);
        ASSERT_EQ(m.problem, "") << name;
        EXPECT_EQ(zept_test::IndexAndAreaProblem(m), "") << name;
        // 8 corners of the cube and 4 of the quad. Unshared corners would give 28 for the seven
        // quads.
        EXPECT_EQ(m.vertices.size(), 12u) << name;
        // The cube is closed and faces outward; the quad stands alone.
        CheckedMesh cube = m;
        // The quad starts at x = 20 and the cube ends at x = 10, so the x of a polygon's first
        // corner tells them apart. That works for the +Z up formats too, since the turn leaves x
        // alone. Groups would not do here, because STL has none to offer.
        cube.polygons.erase(std::remove_if(cube.polygons.begin(), cube.polygons.end(),
                                           [&](const CheckedMesh::Polygon& p) { return m.vertices[p.corners[0]][0] > 10; }),
                            cube.polygons.end());
        EXPECT_EQ(zept_test::ClosedProblem(cube), "") << name;
        EXPECT_DOUBLE_EQ(zept_test::SignedVolume(cube), 1000) << name;
        bool stl = editor::MeshFormatOf(name) == editor::MeshFormat::Stl;
        bool quads = editor::MeshFormatOf(name) == editor::MeshFormat::Obj ||
                     editor::MeshFormatOf(name) == editor::MeshFormat::Ply;
        // Seven quads, or two triangles for each of them.
        EXPECT_EQ(m.polygons.size(), quads ? 7u : 14u) << name;
        // The remaining checks concern groups and colours, which are not asked of the STL file.
        if (stl) continue;
        // One material per layer in the layer's screen colour: layer 0 is
        // black, layer 4 red (42, 0, 0 of 63).
        ASSERT_EQ(m.groupColours.size(), 2u) << name;
        EXPECT_NEAR(m.groupColours[0][0], 0, 1e-6) << name;
        // 0 here means that the red value is not compared for GLB; its green value is still
        // checked below.
        double red = editor::MeshFormatOf(name) == editor::MeshFormat::Glb ? 0.0 : 42 / 63.0;
        if (red > 0) {
            // 42 / 63 is two thirds, which an 8-bit channel holds as 170 of 255. The tolerance is
            // less than one such step, about 0.0039.
            EXPECT_NEAR(m.groupColours[1][0], red, 0.003) << name;
        }
        EXPECT_NEAR(m.groupColours[1][1], 0, 1e-6) << name;
    }
    EXPECT_EQ(zept_test::ReadObj((folder.Path() / "M.OBJ").string()).groupNames,
              (std::vector<std::string>{"Layer_0", "Layer_4"}));
}

TEST_F(MeshExportTest, TheMeshIsUprightAndRightHandedAsTheFrontViewShowsIt) {
    // Model y grows down the screen and z away from the viewer.
    AddFace({{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}}, 0);
    // Shares the corner (0, 0, 0) with the quad, so it brings two new vertices and the mesh has 4
    // + 2 = 6. The indices used below rely on vertices being numbered in order of first use: 2 is
    // the quad's third corner, 4 the triangle's second.
    AddFace({{0, 0, 0}, {0, 0, 7}, {0, -1, 7}}, 0);
    editor::ExportMesh mesh = editor::BuildExportMesh(ed, false);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.vertices[2], (editor::MeshPoint{10, 10, 0}));  // above: +Y up
    EXPECT_EQ(mesh.vertices[4], (editor::MeshPoint{0, 0, -7}));   // behind: -Z
    // A face running anticlockwise on the screen (right, then up) runs
    // anticlockwise seen from +Z.
    auto n = editor::TriangleNormal(mesh, editor::Triangle(mesh.groups[0].polygons[0], 0));
    EXPECT_DOUBLE_EQ(n[2], 1);
}

TEST_F(MeshExportTest, OnlyTheEnabledLayersOnRequest) {
    AddCube(0, 0);
    AddRect(20, 0, 10, 10, 4);
    ed.model.LayerEnabled[4] = 0;
    // The second flag of the choice limits the export to enabled layers. With layer 4 off the quad
    // is left out and its group disappears from the file as well.
    EXPECT_EQ(Export("M.OBJ", {false, true}), "6 faces written");
    EXPECT_EQ(ReadBack("M.OBJ").groupNames, (std::vector<std::string>{"Layer_0"}));
    // Layer 4 is still disabled: without the flag a disabled layer is exported like the others.
    EXPECT_EQ(Export("M.OBJ"), "7 faces written");
}

TEST_F(MeshExportTest, FacesOfOnePieceRunAlikeAndAClosedOneFacesOutward) {
    // A square of four quads, one drawn the other way round, and a cube
    // drawn inside out.
    AddRect(0, 0, 5, 5);
    AddRect(5, 0, 5, 5);
    // The odd one out: it goes down the screen first and then right, while the AddRect quads run
    // the other way round.
    AddFace({{0, 5, 0}, {0, 10, 0}, {5, 10, 0}, {5, 5, 0}});
    AddRect(5, 5, 5, 5);
    editor::ExportMesh mesh = editor::BuildExportMesh(ed, false);
    // Directed edges. Two neighbours that run alike pass along their shared edge in opposite
    // directions, so each pair (from, to) occurs once; a failed insert means that two faces run
    // against each other.
    std::set<std::pair<uint32_t, uint32_t>> edges;
    for (const auto& p : mesh.groups[0].polygons)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(edges.insert({p.corners[k], p.corners[(k + 1) % 4]}).second);
    // Three of four ran one way: they keep it.
    EXPECT_EQ(editor::TriangleNormal(mesh, editor::Triangle(mesh.groups[0].polygons[0], 0))[2], -1);

    ed.model.FaceCount = 0;
    // Three segments in four steps of 90 degrees give the 12 faces expected next.
    Spin({{0, 0}, {10, 0}, {10, -10}, {0, -10}}, "90", 0);  // inside out if kept as drawn
    ASSERT_EQ(Export("S.OBJ"), "12 faces written");
    CheckedMesh m = ReadBack("S.OBJ");
    EXPECT_EQ(zept_test::ClosedProblem(m), "");
    // A square of diagonal 20 turned about its centre, 10 high.
    EXPECT_DOUBLE_EQ(zept_test::SignedVolume(m), 2000);
}

// The file's coordinates in the mesh's axes (+Y up): STL and PLY are
// written +Z up.
std::array<double, 3> MeshAxesOf(const char* name, const std::array<double, 3>& v) {
    bool zUp = editor::MeshFormatOf(name) == editor::MeshFormat::Stl || editor::MeshFormatOf(name) == editor::MeshFormat::Ply;
    // Undoes the turn to +Z up: the mesh point (1, 2, 3) stands in such a file as (1, -3, 2) and
    // comes back as (1, 2, 3). Adding 0.0 turns the -0.0 that negating a zero gives into plain 0.
    return zUp ? std::array<double, 3>{v[0], v[2], -v[1] + 0.0} : v;
}

// Area and unit normal (mesh axes) of each polygon, fanned from its first corner.
std::vector<std::pair<double, std::array<double, 3>>> AreasAndNormals(const char* name, const CheckedMesh& m) {
    std::vector<std::pair<double, std::array<double, 3>>> out;
    for (const auto& p : m.polygons) {
        // Sums the cross products of the fan's triangles, each twice its triangle's area along its
        // normal. Parts of the fan outside a notched polygon count negatively and cancel, so a
        // flat polygon gets its true area even when its first corner is a bad place to fan from.
        std::array<double, 3> n{};
        auto a = MeshAxesOf(name, m.vertices[p.corners[0]]);
        for (size_t k = 1; k + 1 < p.corners.size(); ++k) {
            auto b = MeshAxesOf(name, m.vertices[p.corners[k]]), c = MeshAxesOf(name, m.vertices[p.corners[k + 1]]);
            n[0] += (b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]);
            n[1] += (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
            n[2] += (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        }
        double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The polygon must have an area: a length of zero would turn the normal into NaN.
        for (double& x : n) x /= length;
        out.push_back({length / 2, n});
    }
    return out;
}

TEST_F(MeshExportTest, AQuadWithAnInwardCornerIsSplitThroughIt) {
    // A dart with its notch at (5, -4), drawn from each corner in turn, a
    // mirrored one, and a convex quad; all anticlockwise on the screen.
    struct Case {
        // x and y are what count; the loop below writes z as 0.
        std::vector<std::array<int, 3>> corners;
        // Worked out by hand. For the dart, the outer triangle of 10 by 10 has area 50 and the
        // notch takes away 10 * 4 / 2 = 20, leaving 30.
        double area;
    } cases[] = {{{{0, 0, 0}, {5, -4, 0}, {10, 0, 0}, {5, -10, 0}}, 30},
                 {{{5, -4, 0}, {10, 0, 0}, {5, -10, 0}, {0, 0, 0}}, 30},
                 {{{10, 0, 0}, {5, -10, 0}, {0, 0, 0}, {5, -4, 0}}, 30},
                 {{{5, -10, 0}, {0, 0, 0}, {5, -4, 0}, {10, 0, 0}}, 30},
                 {{{0, 0, 0}, {10, 0, 0}, {5, -10, 0}, {5, -6, 0}}, 40},
                 {{{0, 0, 0}, {10, 0, 0}, {12, -8, 0}, {1, -9, 0}}, 90}};
    for (const Case& c : cases) {
        ed.model.FaceCount = 0;
        int f = AddFace({});
        // Written straight into the face so that the corners keep exactly the listed order. The
        // starting corner is what the first four cases vary, so it must not shift.
        for (int k = 0; k < 4; ++k) ed.model.FaceCorners[f][k + 1] = {int16_t(c.corners[k][0]), int16_t(c.corners[k][1]), 0};
        for (const char* name : kFormats) {
            Export(name);
            CheckedMesh m = ReadBack(name);
            ASSERT_EQ(m.problem, "") << name;
            bool quads = editor::MeshFormatOf(name) == editor::MeshFormat::Obj ||
                         editor::MeshFormatOf(name) == editor::MeshFormat::Ply;
            ASSERT_EQ(m.polygons.size(), quads ? 1u : 2u) << name;
            double area = 0;
            // Splitting the dart along the wrong diagonal, from (0, 0) to (10, 0), would give
            // triangles of 50 and 20 that face opposite ways. The area would add up to 70 instead
            // of 30 and one normal would be -1, so both checks catch it.
            for (const auto& [a, n] : AreasAndNormals(name, m)) {
                area += a;
                EXPECT_NEAR(n[2], 1, 1e-9) << name << " " << c.corners[0][0];
            }
            EXPECT_NEAR(area, c.area, 1e-9) << name << " " << c.corners[0][0];
        }
    }
}

TEST_F(MeshExportTest, SolidsKeepTheirVolumeThroughDuplicatesAndCavities) {
    auto copy = [&](int f, bool turned) { CopyFace(f, turned); };
    struct Case {
        const char* what;
        std::function<void()> build;
        // -1 stands for a volume not worked out, in which case it need only be positive.
        double volume;
        // An empty message means that the wording is not compared.
        const char* message;
    } cases[] = {
        {"a cube with one face doubled", [&] { AddCube(-50, 0, 100, -50, -50), copy(3, false); }, 1e6,
         "6 faces written, 1 duplicate face left out"},
        {"a cube with every face doubled the other way round",
         [&] {
             AddCube(-50, 0, 100, -50, -50);
             // The bound is the fixed 6, not FaceCount, which grows with each copy; faces 7 to 12
             // are the copies.
             for (int f = 1; f <= 6; ++f) copy(f, true);
         },
         1e6, "6 faces written, 6 duplicate faces left out"},
        {"a hollow cube", [&] { AddCube(-50, 0, 100, -50, -50), AddCube(-20, 0, 40, -20, -20); }, 936000,
         "12 faces written"},
        {"a solid cube in the hollow one",
         [&] { AddCube(-50, 0, 100, -50, -50), AddCube(-20, 0, 40, -20, -20), AddCube(-5, 1, 10, -5, -5); }, 937000,
         "18 faces written"},
        {"a goblet and a doubled face of it",
         [&] {
             AddGoblet(0);
             // The number is worked out before the copy is appended, so it means a face in the
             // middle of the goblet's own list.
             copy(ed.model.FaceCount / 2, true);
         },
         -1, ""},
    };
    int status = 0;
    for (const Case& c : cases) {
        ed.model.FaceCount = 0;
        c.build();
        for (const char* name : kFormats) {
            std::string message = Export(name);
            if (*c.message) {
                EXPECT_EQ(message, c.message) << c.what;
            }
            CheckedMesh m = ReadBack(name);
            ASSERT_EQ(m.problem, "") << name;
            // Duplicates must be gone by now, since a doubled face would use its edges three times
            // or more. Cavities and inner solids pass because their shells share no vertices with
            // the outer one.
            EXPECT_EQ(zept_test::ClosedProblem(m), "") << c.what << " " << name;
            if (c.volume > 0) {
                // Signed volumes add up, so the cavity's faces must point into the cavity: 100³ -
                // 40³ = 936000, and the solid cube of side 10 inside it adds 1000 again.
                EXPECT_NEAR(zept_test::SignedVolume(m), c.volume, 1e-6) << c.what << " " << name;
            } else {
                EXPECT_GT(zept_test::SignedVolume(m), 0) << c.what << " " << name;
            }
        }
        // Reads the M.STL that the format loop has just written for this case.
        std::string report = Shell("admesh " + (folder.Path() / "M.STL").string(), status);
        EXPECT_EQ(status, 0) << report;
        EXPECT_EQ(AdmeshFigure(report, "Backwards edges"), 0) << c.what << "\n" << report;
        // admesh reports the facets it had to turn; zero means that the file already ran one way
        // throughout.
        EXPECT_EQ(AdmeshFigure(report, "Facets reversed"), 0) << c.what << "\n" << report;
        if (c.volume > 0) {
            // The tolerance is relative, one part in a thousand, unlike the check on our own
            // reading of the file.
            EXPECT_NEAR(AdmeshNumber(report, "Volume"), c.volume, 1e-3 * c.volume) << c.what << "\n" << report;
        }
    }
}

TEST_F(MeshExportTest, AnOpenShellFacesOutwardWhicheverWayItsProfileWasDrawn) {
    // Radius and height, as Spin takes them: a goblet open at its rim, a
    // tube and a vase open at both ends.
    const std::vector<std::vector<std::array<int, 2>>> profiles = {
        {{0, 10}, {8, 10}, {8, 9}, {2, 8}, {2, 2}, {3, -6}, {6, -8}, {9, -12}, {10, -20}},
        {{6, 0}, {6, -10}},
        {{3, 10}, {6, 5}, {4, 0}, {5, -8}}};
    for (size_t k = 0; k < profiles.size(); ++k)
        for (bool reversed : {false, true}) {
            auto profile = profiles[k];
            // Drawing the profile backwards turns the swept faces round, and the export must come
            // out facing the same way regardless.
            if (reversed) std::reverse(profile.begin(), profile.end());
            ed.model.FaceCount = 0;
            Spin(profile, "15", 0);
            editor::ExportMesh mesh = editor::BuildExportMesh(ed, false);
            int outward = 0, inward = 0;
            for (const auto& p : mesh.groups[0].polygons) {
                auto n = editor::TriangleNormal(mesh, editor::Triangle(p, 0));
                const auto& a = mesh.vertices[p.corners[0]];
                const auto& c = mesh.vertices[p.corners[2]];
                // a + c is twice the midpoint of the face's diagonal. Its product with the normal,
                // taken in x and z because the axis is y, is positive when the face looks away
                // from the axis and negative when it looks towards it.
                double radial = n[0] * (a[0] + c[0]) + n[2] * (a[2] + c[2]);
                // Flat faces, such as the goblet's foot, have a normal along the axis and a
                // product near zero. They say nothing about inside or outside and count for
                // neither.
                if (std::fabs(radial) > 1e-9) ++(radial > 0 ? outward : inward);
            }
            EXPECT_EQ(inward, 0) << "profile " << k << (reversed ? " drawn rim first" : "");
            // Without this the check on inward would also pass if no face had been counted at all.
            EXPECT_GT(outward, 0) << "profile " << k;
            CheckedMesh glb = (Export("O.GLB"), ReadBack("O.GLB"));
            // By the glTF standard a material that is not double-sided has its back faces culled,
            // so the inside of an open shell would vanish in a viewer.
            EXPECT_NE(zept_test::ReadAll(folder.Path() / "O.GLB").find("\"doubleSided\":true"), std::string::npos);
        }
}

TEST_F(MeshExportTest, StlAndPlyStandOnZObjAndGlbOnY) {
    AddGoblet(0);  // from its foot at y 10 up to its rim at y -20
    struct Case {
        const char* name;
        // Index of the coordinate that points up in the file: 1 for y, 2 for z.
        int up;
    } cases[] = {{"M.STL", 2}, {"M.PLY", 2}, {"M.OBJ", 1}, {"M.GLB", 1}};
    for (const Case& c : cases) {
        Export(c.name);
        CheckedMesh m = ReadBack(c.name);
        std::array<double, 3> low = m.vertices[0], high = m.vertices[0];
        for (const auto& v : m.vertices)
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], v[i]);
                high[i] = std::max(high[i], v[i]);
            }
        // Exact comparison works because the extremes are whole numbers, which floating point
        // holds exactly. Model y 10 becomes height -10, and y -20 becomes 20.
        EXPECT_EQ(low[size_t(c.up)], -10) << c.name;
        EXPECT_EQ(high[size_t(c.up)], 20) << c.name;
        EXPECT_EQ(low[0], -10) << c.name;
        EXPECT_EQ(high[0], 10) << c.name;
        // The axes must be turned, not merely swapped: exchanging y and z alone would mirror the
        // goblet and make its volume negative.
        EXPECT_GT(zept_test::SignedVolume(m), 0) << c.name;
    }
}

TEST_F(MeshExportTest, TheKhronosValidatorFindsNoIssueInAnyExportedGlb) {
    std::string command = "sh " ZEPT_SOURCE_DIR "/tests/gltf/run.sh";
    std::vector<std::string> names;
    // The fixtures are written in every format, but just the five GLB files are handed to the
    // validator, in a single run.
    for (const Written& w : ExportFixtures())
        if (editor::MeshFormatOf(w.name) == editor::MeshFormat::Glb) {
            names.push_back(w.name);
            // Paths go to the shell unquoted, so the folder's path must not contain spaces.
            command += " " + (folder.Path() / w.name).string();
        }
    int status = 0;
    std::string report = Shell(command, status);
    ASSERT_EQ(status, 0) << report;
    // The newline in the search text makes the line end right after the zero.
    for (const std::string& name : names) EXPECT_NE(report.find(name + " errors 0 warnings 0\n"), std::string::npos) << report;
}

// Blender reads STL and PLY +Z up, and turns OBJ and glTF from +Y up to
// its own +Z up: every file must stand the same way there.
TEST_F(MeshExportTest, BlenderImportsEveryExportedFileUprightWithTheSameCounts) {
    int status = 0;
    Shell("command -v blender", status);
    // Blender is optional: without it the test is skipped, not failed.
    if (status != 0) GTEST_SKIP() << "Blender is not installed";
    // Debian 12's Blender has a glTF importer that still asks numpy for
    // np.bool, which Debian's numpy no longer has: the one-line shim.
    const char* script =
        "import bpy, sys, os, numpy\n"
        "numpy.bool = bool\n"
        "for path in sys.argv[sys.argv.index(\"--\") + 1:]:\n"
        "    bpy.ops.wm.read_factory_settings(use_empty=True)\n"
        "    ext = path.rsplit(\".\", 1)[1].lower()\n"
        "    if ext == \"stl\": bpy.ops.import_mesh.stl(filepath=path)\n"
        "    elif ext == \"ply\": bpy.ops.import_mesh.ply(filepath=path)\n"
        "    elif ext == \"obj\": bpy.ops.wm.obj_import(filepath=path)\n"
        "    else: bpy.ops.import_scene.gltf(filepath=path)\n"
        "    verts = faces = 0\n"
        "    lo = [1e9] * 3\n"
        "    hi = [-1e9] * 3\n"
        "    for o in bpy.context.scene.objects:\n"
        "        if o.type != \"MESH\": continue\n"
        "        verts += len(o.data.vertices)\n"
        "        faces += len(o.data.polygons)\n"
        "        for v in o.data.vertices:\n"
        "            w = o.matrix_world @ v.co\n"
        "            for i in range(3): lo[i], hi[i] = min(lo[i], w[i]), max(hi[i], w[i])\n"
        "    print(\"ZEPT\", os.path.basename(path), verts, faces, *[\"%.4f\" % x for x in lo + hi])\n";
    std::vector<Written> files = ExportFixtures();
    // The script is passed in single quotes and so must not contain one itself; its Python strings
    // use double quotes. The exit code option turns a Python exception into a failing status, and
    // what follows the last -- is left for the script to read from sys.argv.
    std::string command = "blender -b --factory-startup --python-exit-code 1 --python-expr '" + std::string(script) + "' --";
    for (const Written& w : files) command += " " + (folder.Path() / w.name).string();
    std::string report = Shell(command, status);
    ASSERT_EQ(status, 0) << report;
    for (const Written& w : files) {
        // The marker and the space after the name pick out the script's own line from whatever
        // else Blender prints.
        size_t at = report.find("ZEPT " + w.name + " ");
        ASSERT_NE(at, std::string::npos) << w.name << "\n" << report;
        // Skips "ZEPT ", the name and the space after it, 6 characters plus the name. For "ZEPT
        // DART.OBJ 4 1" that is 14, which lands on the 4.
        std::istringstream line(report.substr(at + 6 + w.name.size()));
        size_t vertices = 0, faces = 0;
        std::array<double, 3> low, high;
        line >> vertices >> faces >> low[0] >> low[1] >> low[2] >> high[0] >> high[1] >> high[2];
        bool quads = editor::MeshFormatOf(w.name) == editor::MeshFormat::Obj ||
                     editor::MeshFormatOf(w.name) == editor::MeshFormat::Ply;
        EXPECT_EQ(vertices, w.vertices) << w.name;
        EXPECT_EQ(faces, quads ? w.polygons : w.triangles) << w.name;
        for (int i = 0; i < 3; ++i) {
            // The script prints four decimals, and the tolerance is one unit of the last.
            EXPECT_NEAR(low[i], w.low[i], 1e-4) << w.name << " axis " << i;
            EXPECT_NEAR(high[i], w.high[i], 1e-4) << w.name << " axis " << i;
        }
    }
}

TEST_F(MeshExportTest, ASpunGobletPassesTheChecksAndTheCrossChecks) {
    AddGoblet(0);
    AddRect(-12, 12, 24, 1, 1);
    AddFace({{-12, 13, 0}, {12, 13, 0}, {12, 13, 0}, {-12, 13, 0}}, 1);  // a line under the table
    // Counted from the model itself, independently of the exporter. The line under the table is
    // excluded, as its corners must not reach the file.
    const size_t corners = DistinctCorners();
    int status = 0;
    for (const char* name : kFormats) {
        std::string message = Export(name);
        // Every face but the line is written, whatever number the sweep produced.
        EXPECT_EQ(message, std::to_string(ed.model.FaceCount - 1) + " faces written, 1 collapsed face left out") << name;
        CheckedMesh m = ReadBack(name);
        ASSERT_EQ(m.problem, "") << name;
        EXPECT_EQ(zept_test::IndexAndAreaProblem(m), "") << name;
        EXPECT_EQ(m.vertices.size(), corners) << name;
        CheckedMesh goblet = m;
        // The goblet, on layer 0, is the first group. The table top is a single open quad and has
        // to go before the mesh can count as closed.
        goblet.polygons.erase(std::remove_if(goblet.polygons.begin(), goblet.polygons.end(),
                                             [](const CheckedMesh::Polygon& p) { return p.group != 0; }),
                              goblet.polygons.end());
        // Without groups the table cannot be taken out of the STL mesh; the goblet's STL is
        // checked on its own further down.
        if (editor::MeshFormatOf(name) != editor::MeshFormat::Stl) {
            EXPECT_EQ(zept_test::ClosedProblem(goblet), "") << name;
            EXPECT_GT(zept_test::SignedVolume(goblet), 0) << name;
        }
        std::string info = Shell("assimp info " + (folder.Path() / name).string(), status);
        EXPECT_EQ(status, 0) << name << "\n" << info;
    }
    // admesh on the goblet alone.
    for (int f = ed.model.FaceCount; f >= 1; --f)
        if (ed.model.FaceLayer[f] == 1) editor::RemoveFace(ed, f);
    // The table top and the line, both on layer 1, are gone by now, so admesh should find one
    // closed part.
    Export("G.STL");
    std::string report = Shell("admesh " + (folder.Path() / "G.STL").string(), status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(AdmeshFigure(report, "Facets reversed"), 0) << report;
    EXPECT_EQ(AdmeshFigure(report, "Degenerate facets"), 0) << report;
    EXPECT_EQ(AdmeshFigure(report, "Total disconnected facets"), 0) << report;
    EXPECT_EQ(AdmeshFigure(report, "Backwards edges"), 0) << report;
    EXPECT_EQ(AdmeshFigure(report, "Number of parts"), 1) << report;
}

TEST_F(MeshExportTest, AsciiStlHasOneSolidPerLayerAndTheSameTriangles) {
    AddCube(0, 0);
    AddRect(20, 0, 10, 10, 4);
    // The first flag of the choice asks for ASCII instead of binary STL.
    Export("A.STL", {true, false});
    std::string text = zept_test::ReadAll(folder.Path() / "A.STL");
    // rfind with position 0 can match at the start alone, so the file has to begin with this line.
    EXPECT_EQ(text.rfind("solid Layer_0\n", 0), 0u);
    EXPECT_NE(text.find("endsolid Layer_0\nsolid Layer_4\n"), std::string::npos);
    size_t facets = 0;
    // Stepping one past each hit keeps the search from finding the same facet again.
    for (size_t at = 0; (at = text.find("facet normal", at)) != std::string::npos; ++at) ++facets;
    EXPECT_EQ(facets, 14u);
    // A negative zero would be printed as "-0"; a number such as -0.5 or -10 does not match.
    EXPECT_EQ(text.find("-0 "), std::string::npos);
}

TEST_F(MeshExportTest, RefusalsLeaveNoFileAndSayWhy) {
    std::string message;
    EXPECT_FALSE(editor::ExportModelFile(ed, (folder.Path() / "E.OBJ").string(), {}, message));
    EXPECT_EQ(message, "There are no faces to export");
    // The model is no longer empty, but its one face collapses, which must be refused too, with
    // the count added to the message.
    AddFace({{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}});
    EXPECT_FALSE(editor::ExportModelFile(ed, (folder.Path() / "E.OBJ").string(), {}, message));
    EXPECT_EQ(message, "There are no faces to export, 1 collapsed faces left out");
    // From here on there are faces to write, so the next refusals come from the name and the
    // folder.
    AddCube(0, 0);
    EXPECT_FALSE(editor::ExportModelFile(ed, (folder.Path() / "E.DXF").string(), {}, message));
    EXPECT_EQ(message, "E.DXF: the name must end in .obj, .stl, .ply or .glb");
    // The subfolder "no" was never made, so the file cannot be opened.
    EXPECT_FALSE(editor::ExportModelFile(ed, (folder.Path() / "no" / "E.STL").string(), {}, message));
    // Compares the beginning and leaves the reason in the brackets open.
    EXPECT_EQ(message.rfind("E.STL could not be written (", 0), 0u) << message;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "E.OBJ"));
}

// Faces as sets of corners with their layers: corner order and repeated
// corners aside.
std::multiset<std::pair<int, std::set<std::array<int, 3>>>> FaceSet(const editor::Editor& ed) {
    // A multiset, so doubled faces count as often as they occur, while the order of faces in the
    // model makes no difference to a comparison.
    std::multiset<std::pair<int, std::set<std::array<int, 3>>>> faces;
    for (int f = 1; f <= ed.model.FaceCount; ++f) {
        std::set<std::array<int, 3>> corners;
        for (int c = 1; c <= 4; ++c) {
            const auto& r = ed.model.FaceCorners[f][c];
            corners.insert({r.x, r.y, r.z});
        }
        faces.insert({ed.model.FaceLayer[f], corners});
    }
    return faces;
}

TEST_F(MeshExportTest, A288FaceGobletThroughStlComesBackWithItsFaces) {
    // Its quads come back whole; the fan of its flat foot stays triangles,
    // as it was.
    zept_test::AddGoblet(ed, 1, 10, 10);
    ASSERT_EQ(ed.model.FaceCount, 288);
    EXPECT_EQ(Export("G.STL"), "288 faces written");
    editor::ImportedModel model;
    std::string message;
    ASSERT_TRUE(editor::ReadForeignModel((folder.Path() / "G.STL").string(), model, message)) << message;
    // A second editor receives the import, so nothing left over from the exported model can make
    // the comparison pass. Its face arrays and layers are set up before faces are added.
    editor::Editor back(machine);
    editor::CreateFaceArrays(back);
    editor::ResetLayers(back);
    ASSERT_TRUE(editor::AddImportedFaces(back, model, editor::UnaskedScale(model), message)) << message;
    // 288 again, not the larger number of triangles in the file: the importer has to have joined
    // the split quads.
    EXPECT_EQ(message, "288 faces imported on 1 layer,\rbinary STL keeps no layers");
}

TEST_F(MeshExportTest, AGobletExportedAndImportedBackIsTheSameFaces) {
    AddGoblet(0);
    AddRect(-12, 12, 24, 1, 1);
    // The label is a swatch character, a space and the name. The check after the import drops
    // those first two characters and compares the name.
    LayerLabel(ed, 1) = toolkit::ListItem(std::string(1, editor::SwatchCharacter(1)) + " Table top");
    const auto original = FaceSet(ed);
    // Every format gives the faces back, the triangles of STL and glTF
    // joined into their quads again; OBJ and glTF keep the layers. One quad of this goblet is followed
    // by a triangle that begins at its first corner: split (STL, glTF),
    // the three are a fan round that corner, left as triangles (+3 faces).
    struct Case {
        const char* name;
        bool layers;  // the format keeps the layers
        int more;     // faces left as triangles
    } cases[] = {{"R.OBJ", true, 0}, {"R.PLY", false, 0}, {"R.STL", false, 3}, {"R.GLB", true, 3}};
    for (const Case& c : cases) {
        Export(c.name);
        editor::ImportedModel model;
        std::string message;
        ASSERT_TRUE(editor::ReadForeignModel((folder.Path() / c.name).string(), model, message)) << message;
        EXPECT_FALSE(model.keepLoses) << c.name;
        editor::Editor back(machine);
        editor::CreateFaceArrays(back);
        editor::ResetLayers(back);
        ASSERT_TRUE(editor::AddImportedFaces(back, model, editor::ImportScale::Keep, message)) << message;
        EXPECT_EQ(back.model.FaceCount, ed.model.FaceCount + c.more) << c.name;
        EXPECT_EQ(back.model.ModelModified, 1);
        auto faces = FaceSet(back);
        if (c.layers) {
            // With faces left as triangles the two sets cannot be equal, so for GLB the count and
            // the layers are what is checked.
            if (c.more == 0) {
                EXPECT_EQ(faces, original) << c.name;
            }
            EXPECT_EQ(message, std::to_string(ed.model.FaceCount + c.more) + " faces imported on 2 layers") << c.name;
            EXPECT_EQ(LayerLabel(back, 0), editor::DefaultLayerLabel(0)) << c.name;
            EXPECT_EQ(LayerLabel(back, 1).Trimmed().substr(2), "Table top") << c.name;
        } else {
            decltype(faces) flat;
            // Formats without layers bring everything in on layer 1, so the expected faces are
            // moved there before comparing.
            for (const auto& f : original) flat.insert({1, f.second});
            if (c.more == 0) {
                EXPECT_EQ(faces, flat) << c.name;
            }
        }
    }
}

}  // namespace
