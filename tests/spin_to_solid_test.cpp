#include "editor/edit/spin_to_solid.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

#include "editor/views/iso_view.h"
#include "platform/dos_path.h"
#include "view_fixture.h"

namespace {

using Corner = std::array<int, 3>;
using CornerSet = std::set<Corner>;

struct SpinTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        editor::BuildTrigTable(ed);
    }
    // Sets the interval field and the three options as the dialog leaves them.
    void Options(const char* interval, bool cloneKill, bool lpKill, bool surface) {
        ed.TextFields[4].text.Set(interval);
        std::string items = std::string(cloneKill ? "." : "_") + "Perform clone kill|" + (lpKill ? "." : "_") +
                            "Perform L/P kill|" + (surface ? "." : "_") +
                            "Create surface|-|Help on this operation|";
        ed.Menus[4].items.Set(items);
    }
    Corner At(int f, int c) const {
        const auto& r = ed.model.FaceCorners[f][c];
        return {r.x, r.y, r.z};
    }
    CornerSet Corners(int f) const {
        CornerSet s;
        for (int c = 1; c <= 4; ++c) s.insert(At(f, c));
        return s;
    }
    std::multiset<CornerSet> Faces(int from = 1) const {
        std::multiset<CornerSet> m;
        for (int f = from; f <= ed.model.FaceCount; ++f) m.insert(Corners(f));
        return m;
    }
};

TEST_F(SpinTest, RotateAboutPointTurnsByWholeDegrees) {
    float qx = 0, qy = 0;
    editor::RotateAboutPoint(ed, 0, 0, 4, 0, 45, qx, qy);
    EXPECT_NEAR(qx, 2.8284f, 1e-4);
    EXPECT_NEAR(qy, 2.8284f, 1e-4);
    // About another centre, and the angle taken to the nearest degree.
    editor::RotateAboutPoint(ed, 1, 1, 3, 1, 89.6f, qx, qy);
    // The offset (2, 0) turned by 90 degrees is (0, 2), hence (1, 3). At 89.6 unrounded, x would
    // be about 1.014 and miss the tolerance.
    EXPECT_NEAR(qx, 1.0f, 1e-5);
    EXPECT_NEAR(qy, 3.0f, 1e-5);
}

TEST_F(SpinTest, CopyModeAddsOneTurnedCopyPerStep) {
    struct Case {
        int view;
        Corner corner;
        std::vector<Corner> copies;
    } cases[] = {
        {1, {4, 0, 7}, {{4, 0, 7}, {0, 4, 7}, {-4, 0, 7}, {0, -4, 7}, {4, 0, 7}}},
        {2, {7, 0, 4}, {{7, 0, 4}, {7, 4, 0}, {7, 0, -4}, {7, -4, 0}, {7, 0, 4}}},
        {3, {4, 7, 0}, {{4, 7, 0}, {0, 7, 4}, {-4, 7, 0}, {0, 7, -4}, {4, 7, 0}}},
    };
    for (const Case& c : cases) {
        ed.model.FaceCount = 0;
        ed.settings.EditView = editor::ViewDirection(c.view);
        AddFace({c.corner, c.corner, c.corner, c.corner}, 5);
        Select({1});
        Options("90", false, false, false);
        editor::SweepSelection(ed);
        ASSERT_EQ(ed.model.FaceCount, 6) << c.view;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(At(2 + k, 1), c.copies[k]) << c.view << " copy " << k;
            EXPECT_EQ(ed.model.FaceLayer[2 + k], 5);
        }
        EXPECT_EQ(ed.model.SelectionCount, 0);
        EXPECT_EQ(ed.model.ModelModified, 1);
    }
}

TEST_F(SpinTest, FortyFiveDegreesRoundToTheGrid) {
    AddFace({{4, 0, 7}, {4, 0, 7}, {4, 0, 7}, {4, 0, 7}});
    Select({1});
    Options("45", false, false, false);
    editor::SweepSelection(ed);
    // Face 2 is the copy at 0 and face 3 the one at 45, where 4 * 0.7071 = 2.83 rounds to 3.
    EXPECT_EQ(At(3, 1), (Corner{3, 3, 7}));
}

TEST_F(SpinTest, CopyModeCloneKillComparesAllItsCopies) {
    // The closed ring's copy at 360 repeats the one at 0 and goes; the copy
    // at 0 lies on the profile face, which is not compared.
    AddRect(2, 0, 1, 1);
    Select({1});
    Options("90", true, false, false);
    editor::SweepSelection(ed);
    EXPECT_EQ(ed.model.FaceCount, 5);
    EXPECT_EQ(Corners(2), Corners(1));
    auto copies = Faces(2);
    EXPECT_EQ(std::set<CornerSet>(copies.begin(), copies.end()).size(), 4u);
}

TEST_F(SpinTest, SurfaceOfALineProfileClosesIntoABand) {
    const Corner p{3, 0, 2}, q{5, 0, -1};
    AddFace({p, q, q, p}, 2);
    Select({1});
    Options("45", false, false, true);
    editor::SweepSelection(ed);
    EXPECT_EQ(ed.model.FaceCount, 1 + 36);

    ed.model.FaceCount = 1;
    Select({1});
    Options("45", true, true, true);
    editor::SweepSelection(ed);
    ASSERT_EQ(ed.model.FaceCount, 8);
    // One strip per step between the profile at u - 45 and at u; the last
    // ends where the first began.
    auto turned = [&](Corner c, int u) {
        float x = 0, y = 0;
        editor::RotateAboutPoint(ed, 0, 0, float(c[0]), float(c[1]), float(u), x, y);
        return Corner{int(std::nearbyint(x)), int(std::nearbyint(y)), c[2]};
    };
    std::multiset<CornerSet> band;
    for (int u = 45; u <= 360; u += 45)
        band.insert({turned(p, u - 45), turned(q, u - 45), turned(q, u), turned(p, u)});
    EXPECT_EQ(Faces(), band);
    for (int f = 1; f <= 8; ++f) EXPECT_EQ(ed.model.FaceLayer[f], 2);
}

TEST_F(SpinTest, APointOnTheAxisStaysAndItsStripsKeepThreeCorners) {
    const Corner axis{0, 0, 4}, off{6, 0, 4};
    AddFace({axis, off, off, axis});
    Select({1});
    Options("90", true, true, true);
    editor::SweepSelection(ed);
    ASSERT_EQ(ed.model.FaceCount, 4);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(Corners(f).size(), 3u);
        EXPECT_EQ(Corners(f).count(axis), 1u);
    }
}

TEST_F(SpinTest, AnIntervalThatDoesNotDivide360LeavesTheSweepOpen) {
    AddFace({{10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}});
    Select({1});
    Options("7", false, false, false);
    editor::SweepSelection(ed);
    ASSERT_EQ(ed.model.FaceCount, 1 + 52);  // 0, 7, ..., 357
    float x = 0, y = 0;
    editor::RotateAboutPoint(ed, 0, 0, 10, 0, 357, x, y);
    EXPECT_EQ(At(53, 1), (Corner{int(std::nearbyint(x)), int(std::nearbyint(y)), 0}));
    EXPECT_NE(At(53, 1), At(1, 1));

    // A fractional interval from the dialog is rounded: 7.5 sweeps by 8.
    ed.model.FaceCount = 1;
    Select({1});
    Options("7.5", false, false, false);
    editor::SweepSelection(ed);
    EXPECT_EQ(ed.spin.SpinInterval, 8);
    EXPECT_EQ(ed.model.FaceCount, 1 + 46);
}

TEST_F(SpinTest, TheRoomCheckCountsExactlyWhatTheSweepAdds) {
    for (bool surface : {true, false}) {
        int added = surface ? 4 * (360 / 7 + 1) * 2 : (360 / 7 + 1) * 2;
        for (int spare : {0, -1}) {
            ed.model.FaceCount = 0;
            AddRect(1, 1, 2, 2);
            AddRect(4, 1, 2, 2);
            ed.model.FaceLimit = int16_t(2 + added + spare);
            ed.model.ModelModified = -1;
            Select({1, 2});
            Options("7", false, false, surface);
            machine.SetGraceTicks(20);
            machine.Play(platform::InputScript().Wait(2).Key(13));
            editor::SweepSelection(ed);
            if (spare == 0) {
                EXPECT_EQ(ed.model.FaceCount, ed.model.FaceLimit) << surface;
                EXPECT_FALSE(machine.ScriptDone());
            } else {
                EXPECT_TRUE(machine.ScriptDone()) << "the memory message";
                EXPECT_EQ(ed.model.FaceCount, 2);
                EXPECT_EQ(ed.model.SelectionCount, 2);
                EXPECT_EQ(ed.model.ModelModified, 1);
            }
        }
    }
    ed.model.FaceLimit = 32767;
}

TEST_F(SpinTest, LinePointKillRemovesFacesOfTwoCornersOrFewer) {
    AddFace({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 1);  // a point
    AddFace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, 2);  // four corners
    AddFace({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 3);  // a line
    AddFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 4);  // a triangle
    AddFace({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 5);  // a line, moved into slot 1
    editor::LinePointKill(ed);
    ASSERT_EQ(ed.model.FaceCount, 2);
    std::set<int> layers{ed.model.FaceLayer[1], ed.model.FaceLayer[2]};
    EXPECT_EQ(layers, (std::set<int>{2, 4}));
}

// The clone kill exactly as a pairwise scan does it.
void PairwiseCloneKill(editor::Editor& ed, int s) {
    auto clones = [&](int a, int b) {
        auto has = [&](int f, const editor::CornerRec& c) {
            for (int k = 1; k <= 4; ++k) {
                const auto& d = ed.model.FaceCorners[f][k];
                if (d.x == c.x && d.y == c.y && d.z == c.z) return true;
            }
            return false;
        };
        for (int k = 1; k <= 4; ++k)
            if (!has(b, ed.model.FaceCorners[a][k]) || !has(a, ed.model.FaceCorners[b][k]))
                return false;
        return true;
    };
    int i = s - 1;
    do {
        ++i;
        int j = s - 1;
        do {
            ++j;
            while (j != i && clones(j, i)) {
                editor::RemoveFace(ed, j);
                if (j > ed.model.FaceCount) break;
            }
        } while (j < ed.model.FaceCount);
    } while (i < ed.model.FaceCount);
}

TEST_F(SpinTest, CloneKillLeavesWhatAPairwiseScanLeaves) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Few distinct corners make many clones, in every corner order.
        int n = 1 + int(random() % 40), s = 1 + int(random() % 5);
        ed.model.FaceCount = 0;
        for (int f = 1; f <= n; ++f) {
            std::array<Corner, 4> c;
            for (auto& k : c) k = {int(random() % 2), int(random() % 2), 0};
            AddFace({c[0], c[1], c[2], c[3]}, f % 16);
        }
        auto original = ed.model.FaceCorners;
        auto originalLayers = ed.model.FaceLayer;
        PairwiseCloneKill(ed, s);
        std::vector<std::pair<CornerSet, int>> expected;
        for (int f = 1; f <= ed.model.FaceCount; ++f) expected.push_back({Corners(f), ed.model.FaceLayer[f]});

        ed.model.FaceCorners = original;
        ed.model.FaceLayer = originalLayers;
        ed.model.FaceCount = int16_t(n);
        editor::CloneKill(ed, s);
        std::vector<std::pair<CornerSet, int>> got;
        for (int f = 1; f <= ed.model.FaceCount; ++f) got.push_back({Corners(f), ed.model.FaceLayer[f]});
        ASSERT_EQ(got, expected) << "round " << round << " n " << n << " s " << s;
    }
}

TEST_F(SpinTest, AFineSweepOfAProfileFinishesWellUnderASecond) {
    // A goblet's profile of eight thin faces, swept at one degree: 11 552
    // faces before the clean-up passes.
    const int profile[9][2] = {{0, -20}, {8, -20}, {2, -16}, {2, -4}, {1, 0}, {2, 4}, {2, 16}, {8, 18}, {0, 20}};
    for (int k = 0; k < 8; ++k) {
        Corner a{profile[k][0], profile[k][1], 0}, b{profile[k + 1][0], profile[k + 1][1], 0};
        AddFace({a, b, b, a});
    }
    Select({1, 2, 3, 4, 5, 6, 7, 8});
    Options("1", true, true, true);
    const auto ticks = machine.Ticks(), presents = machine.Presents();
    auto start = std::chrono::steady_clock::now();
    editor::SweepSelection(ed);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("SpinSeconds", std::to_string(seconds));
    std::printf("sweep of 8 faces at 1 degree with both clean-ups: %.3f s, %d faces left\n", seconds, ed.model.FaceCount);
    EXPECT_LT(seconds, 1.0);
    EXPECT_GT(ed.model.FaceCount, 0);
    // The progress bar is shown as it fills, without waiting for ticks.
    EXPECT_EQ(machine.Ticks(), ticks);
    EXPECT_GE(machine.Presents() - presents, 100);
    EXPECT_EQ(ed.ProgressBars[1].value, ed.ProgressBars[1].maximum);
    // No two faces left are clones, and none is a line or a point.
    auto faces = Faces();
    EXPECT_EQ(std::set<CornerSet>(faces.begin(), faces.end()).size(), faces.size());
    for (const CornerSet& f : faces) EXPECT_GE(f.size(), 3u);
}

}  // namespace

namespace {

using platform::InputScript;

struct SpinDialogTest : SpinTest {
    void SetUp() override {
        SpinTest::SetUp();
        editor::RepaintMainScreen(ed);
        ed.folders.HelpFilePath = platform::NativeToDos(std::string(ZEPT_PROGRAM_DIR) + "/DATA/zept.hfl");
        AddFace({{4, 0, 0}, {6, 0, 0}, {6, 0, 0}, {4, 0, 0}});
        Select({1});
    }
    void Run(const InputScript& script) {
        machine.SetGraceTicks(script.Length() + 5);
        machine.Play(script);
        editor::SpinToSolid(ed);
    }
    // Clicks at the end of a field's text and replaces it.
    static InputScript& Type(InputScript& s, int fieldTop, size_t erase, const char* text) {
        return s.Wait(2).Click(436, fieldTop + 7).Wait(2).Keys(std::string(erase, '\b')).Keys(text).Key(13).Wait(2);
    }
    static InputScript& ChooseOption(InputScript& s, int item) {
        return s.Wait(2).Move(205, 218).Press().Wait(3).Move(215, 225 + 11 * (item - 1) + 7).Wait(3).Release().Wait(3);
    }
};

TEST_F(SpinDialogTest, AnIntervalOf1000BecomesTheFull360WhichApplyRefuses) {
    InputScript s;
    Type(s, 228, 2, "1000").Key(13).Wait(3).Key(27);
    Run(s);
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.TextFields[4].text.Trimmed(), "360");
    EXPECT_EQ(ed.TextFields[5].text.Trimmed(), "1");
    EXPECT_EQ(ed.spin.SpinDialogResult, std::string(1, char(1)));
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(Selection(), std::vector<int>{1});
    EXPECT_EQ(ed.model.ModelModified, -1);
    // The dialog's own places.
    EXPECT_EQ(ed.TextFields[4].left, 400);
    EXPECT_EQ(ed.TextFields[5].top, 245);
    EXPECT_EQ(ed.Buttons[10].left, 198 + 245 - 53 - 5);
    EXPECT_EQ(ed.Buttons[9].left, 198 + 245 - 53 - 5 - 53 - 2);
    EXPECT_EQ(ed.Buttons[9].top, 267);
}

TEST_F(SpinDialogTest, FortyEightIntervalsGiveSevenAndAHalfDegreesSweptAsEight) {
    InputScript s;
    Type(s, 245, 1, "48").Wait(2).Click(356, 274).Wait(2);
    Run(s);
    EXPECT_EQ(ed.TextFields[4].text.Trimmed(), "7.5");
    EXPECT_EQ(ed.spin.SpinInterval, 8);
    EXPECT_EQ(ed.model.SelectionCount, 0);
    EXPECT_EQ(ed.model.ModelModified, 1);
    // The same faces as a sweep by 8 degrees.
    auto swept = Faces();
    ed.model.FaceCount = 0;
    AddFace({{4, 0, 0}, {6, 0, 0}, {6, 0, 0}, {4, 0, 0}});
    Select({1});
    Options("8", true, true, true);
    editor::SweepSelection(ed);
    EXPECT_EQ(Faces(), swept);
}

TEST_F(SpinDialogTest, FieldsAreKeptInStepAndClamped) {
    // Field 4 holds the interval in degrees and field 5 the number of intervals, each 360 divided
    // by the other. The typed field is clamped to 1..360 and rewritten too: 1000 intervals would
    // need 0.36 degrees, so the pair becomes 1 and 360. "abc" and "0x10" end at the lower bound.
    struct Case {
        int field;
        const char* typed;
        const char* interval;
        const char* intervals;
    } cases[] = {
        {4, "90", "90", "4"},        {4, "7", "7", "51.42857"}, {4, "0", "1", "360"},
        {4, "abc", "1", "360"},      {4, "1234.5", "360", "1"}, {4, "0.00001", "1", "360"},
        {4, "0x10", "1", "360"},     {4, "+12", "12", "30"},
        {5, "1000", "1", "360"},     {5, "-3", "360", "1"},     {5, "16", "22.5", "16"},
    };
    for (const Case& c : cases) {
        ed.TextFields[c.field].text.Set(c.typed);
        editor::BalanceSpinFields(ed, c.field, c.field == 4 ? 5 : 4);
        EXPECT_EQ(ed.TextFields[4].text.Trimmed(), c.interval) << c.typed;
        EXPECT_EQ(ed.TextFields[5].text.Trimmed(), c.intervals) << c.typed;
    }
}

TEST_F(SpinDialogTest, AHelpVisitTicksTheOptionsAgain) {
    InputScript s;
    ChooseOption(s, 1);  // clone kill off
    ChooseOption(s, 3);  // surface off
    ChooseOption(s, 5);  // the help, left with a key
    s.Wait(5).Key('x').Wait(5).Key(13);
    machine.SetGraceTicks(s.Length() + 5);
    machine.Play(s);
    editor::SpinToSolid(ed);
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.Menus[4].items.Trimmed(), ".Perform clone kill|.Perform L/P kill|.Create surface|-|Help on this operation|");
    // The sweep ran with all three options: the closed band of a line.
    EXPECT_EQ(ed.model.FaceCount, 8);
}

TEST_F(SpinDialogTest, OptionsChosenInTheMenuReachTheSweep) {
    InputScript s;
    ChooseOption(s, 3);  // copy mode
    ChooseOption(s, 2);  // no line/point kill
    s.Key(13);
    Run(s);
    EXPECT_EQ(ed.Menus[4].items.Trimmed(), ".Perform clone kill|_Perform L/P kill|_Create surface|-|Help on this operation|");
    EXPECT_EQ(ed.model.FaceCount, 1 + 8);  // copies at 0..315; the one at 360 was a clone
}

TEST_F(SpinDialogTest, NoSelectionRefusesBeforeTheDialog) {
    Select({});
    Run(InputScript().Wait(2).Key(13));
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

}  // namespace
