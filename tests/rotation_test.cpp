/*
 * Checks how the selected faces turn, both by calling TurnSelection directly and by driving its
 * dialog with scripted mouse and key input. The fixture builds the trig table before each test.
 * Faces and their corners are numbered from 1 in the model, while the Face arrays here count from
 * 0. For the dialog, RunPasses plays a script while DispatchTools handles it; corners, selection
 * and undo history are compared afterwards.
 */
#include "editor/edit/rotation.h"

#include "editor/edit/history.h"
#include "editor/views/iso_view.h"
#include "editor/views/side_panels.h"
#include "toolkit/tool_tip.h"
#include "view_fixture.h"
#include "golden.h"

using platform::InputScript;

namespace {

using Corner = std::array<int, 3>;
using Face = std::array<Corner, 4>;

struct RotationTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        editor::BuildTrigTable(ed);
        // Minus one stands for an unmodified model and 1 for a modified one, so a turn that
        // changed nothing can be told apart.
        ed.model.ModelModified = -1;
    }
    int Add(const Face& f) { return AddFace({f[0], f[1], f[2], f[3]}); }
    Face FaceAt(int f) const {
        Face out;
        for (int k = 1; k <= 4; ++k) {
            const auto& c = ed.model.FaceCorners[f][k];
            out[k - 1] = {c.x, c.y, c.z};
        }
        return out;
    }
};

// The angle is in degrees. View 1 is the front (x and y), 2 the side (z and y), 3 the top (x and
// z). With aboutOrigin false the turn goes about the selection's own centre.
struct TurnCase {
    const char* name;
    int view, angle;
    bool aboutOrigin;
    Face before, after;
};

// A face with all four corners on one point follows that point through the turn. For the square
// about (4, 4), corner (2, 2) has the offset (-2, -2), which turns to (2, -2) and gives (6, 2). In
// the first halves case, corner (0, 0) turns to (1.5, -1.5) and is stored as (2, -2).
const TurnCase kTurns[] = {
    {"FrontQuarterAboutTheOrigin", 1, 90, true,
     {{{4, 0, 7}, {4, 0, 7}, {4, 0, 7}, {4, 0, 7}}}, {{{0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}}}},
    {"SideViewTurnsYAndZ", 2, 90, true,
     {{{7, 0, 4}, {7, 0, 4}, {7, 0, 4}, {7, 0, 4}}}, {{{7, 4, 0}, {7, 4, 0}, {7, 4, 0}, {7, 4, 0}}}},
    {"TopViewTurnsXAndZ", 3, 90, true,
     {{{4, 7, 0}, {4, 7, 0}, {4, 7, 0}, {4, 7, 0}}}, {{{0, 7, 4}, {0, 7, 4}, {0, 7, 4}, {0, 7, 4}}}},
    // Each corner takes the place of the next one round the square.
    {"SquareAboutItsCentreLandsOnItself", 1, 90, false,
     {{{2, 2, 1}, {6, 2, 1}, {6, 6, 1}, {2, 6, 1}}}, {{{6, 2, 1}, {6, 6, 1}, {2, 6, 1}, {2, 2, 1}}}},
    {"MinusNinetyIsTwoHundredSeventy", 1, -90, true,
     {{{4, 0, 7}, {4, 0, 7}, {4, 0, 7}, {4, 0, 7}}}, {{{0, -4, 7}, {0, -4, 7}, {0, -4, 7}, {0, -4, 7}}}},
    {"TwoHundredSeventy", 1, 270, true,
     {{{4, 0, 7}, {4, 0, 7}, {4, 0, 7}, {4, 0, 7}}}, {{{0, -4, 7}, {0, -4, 7}, {0, -4, 7}, {0, -4, 7}}}},
    {"FullTurnChangesNothing", 1, 360, false,
     {{{2, 2, 1}, {6, 3, 1}, {5, 6, 1}, {-1, 6, 1}}}, {{{2, 2, 1}, {6, 3, 1}, {5, 6, 1}, {-1, 6, 1}}}},
    // About the centre (1.5, 0) the corners land on halves: to even.
    {"HalvesRoundToEven", 1, 90, false,
     {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}}}, {{{2, -2, 0}, {2, 0, 0}, {2, 2, 0}, {2, 0, 0}}}},
    // Far from the centre the table's cosine of 90 degrees (-4.4e-8) moves
    // a half by a thousandth: still a half, and the two sides agree.
    {"HalvesFarOutStayHalves", 1, 90, false,
     {{{-29998, 0, 0}, {30001, 0, 0}, {30001, 0, 0}, {-29998, 0, 0}}},
     {{{2, -30000, 0}, {2, 30000, 0}, {2, 30000, 0}, {2, -30000, 0}}}},
};

struct TurnTest : RotationTest, ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsAboutTheAxisOfTheView) {
    const TurnCase& c = GetParam();
    ed.settings.EditView = editor::ViewDirection(c.view);
    Add(c.before);
    Add(c.before);
    Select({2});
    ed.iso.IsoRedraw = -1;
    EXPECT_TRUE(editor::TurnSelection(ed, c.angle, c.aboutOrigin));
    EXPECT_EQ(FaceAt(2), c.after);
    EXPECT_EQ(FaceAt(1), c.before) << "only the selection turns";
    EXPECT_EQ(Selection(), std::vector<int>{2});
    // Even a full turn returns true, but it must not mark the model as modified.
    EXPECT_EQ(ed.model.ModelModified, c.before == c.after ? -1 : 1);
    if (c.before != c.after) {
        EXPECT_EQ(ed.iso.IsoRedraw, 1) << "a turn asks for the isometric view's redraw";
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotationTest, ACornerThatWouldLeaveTheRangeRefusesTheWholeTurn) {
    Add({{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}});
    // Turned by 45 degrees about the origin, this point would reach y = 32767 * 1.414, about
    // 46340, which is beyond 32767. Face 1 on its own would fit, so its unchanged corners show
    // that a refusal leaves no half-done turn.
    Add({{{32767, 32767, 0}, {32767, 32767, 0}, {32767, 32767, 0}, {32767, 32767, 0}}});
    Select({1, 2});
    const Face first = FaceAt(1);
    machine.SetGraceTicks(20);
    // Queued before the call, because the Enter that answers the message is taken while
    // TurnSelection is still running.
    machine.Play(InputScript().Wait(2).Key(13));
    EXPECT_FALSE(editor::TurnSelection(ed, 45, true));
    EXPECT_TRUE(machine.ScriptDone()) << "the user was told";
    EXPECT_EQ(FaceAt(1), first);
    EXPECT_EQ(ed.model.ModelModified, -1);
}

TEST_F(RotationTest, TheDialogTurnsTheSelectionAsOneStepAndKeepsIt) {
    editor::RepaintMainScreen(ed);
    Add({{{2, 2, 1}, {6, 2, 1}, {6, 6, 1}, {2, 6, 1}}});
    Add({{{4, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 0}}});
    Select({2});
    auto panel = [&](const InputScript& s) { RunPasses(s, [&] { editor::DispatchTools(ed); }, 40); };
    // Enter applies the angle shown, 90, about the selection's centre: a
    // single point stays where it is.
    panel(InputScript().Click(18, 413 + 12).Wait(3).Key(13));
    EXPECT_EQ(FaceAt(2)[0], (Corner{4, 0, 0}));
    EXPECT_TRUE(ed.history.HistorySteps.empty()) << "nothing changed, nothing recorded";

    // About the origin, chosen in the drop list below the angle.
    const toolkit::DropListRec& about = ed.DropLists[2];
    const int arrowX = about.left + about.width - 7, arrowY = about.top + 7;
    // The button is held from the arrow to a point 31 pixels lower and released there, which must
    // leave entry 2, the origin, selected.
    panel(InputScript().Click(18, 413 + 12).Wait(3)
              .Move(arrowX, arrowY).Press().Wait(3).Move(arrowX - 20, arrowY + 15 + 11 + 5).Wait(3).Release()
              .Wait(3).Key(13));
    ASSERT_EQ(about.selected, 2);
    EXPECT_EQ(FaceAt(2)[0], (Corner{0, 4, 0}));
    EXPECT_EQ(Selection(), std::vector<int>{2});
    EXPECT_EQ(editor::UndoName(ed), "Rotate Selection");
    EXPECT_EQ(ed.history.HistorySteps.size(), 1u);

    // A second turn follows on the kept selection; Escape changes nothing.
    panel(InputScript().Click(18, 413 + 12).Wait(3).Key(13));
    // The choice of origin outlasts the dialog: the list is not touched this time, yet (0, 4) goes
    // to (-4, 0) instead of staying put.
    EXPECT_EQ(FaceAt(2)[0], (Corner{-4, 0, 0}));
    panel(InputScript().Click(18, 413 + 12).Wait(3).Key(27));
    EXPECT_EQ(FaceAt(2)[0], (Corner{-4, 0, 0}));
    editor::Undo(ed);
    editor::Undo(ed);
    EXPECT_EQ(FaceAt(2)[0], (Corner{4, 0, 0}));
    EXPECT_EQ(FaceAt(1)[1], (Corner{6, 2, 1}));
}

// Enter in the angle field only takes the number, as in the spin dialog:
// the dialog stays open until Apply.
TEST_F(RotationTest, EnterInTheFieldTakesTheAngleAndApplyTurns) {
    editor::RepaintMainScreen(ed);
    Add({{{2, 2, 1}, {6, 2, 1}, {6, 6, 1}, {2, 6, 1}}});
    Select({1});
    const Face before = FaceAt(1);
    auto panel = [&](const InputScript& s) { RunPasses(s, [&] { editor::DispatchTools(ed); }, 40); };
    // ScriptExhausted shows that the dialog was still waiting for input when the script ended. The
    // backspaces clear the old angle first.
    EXPECT_THROW(panel(InputScript().Click(18, 413 + 12).Wait(3).Click(436, 228 + 7).Wait(2)
                           .Keys("\b\b\b\b").Keys("180").Key(13).Wait(5)),
                 platform::ScriptExhausted)
        << "the dialog is still open";
    EXPECT_EQ(ed.TextFields[6].text.Trimmed(), "180");
    EXPECT_EQ(FaceAt(1), before);
    EXPECT_TRUE(ed.history.HistorySteps.empty());

    panel(InputScript().Click(18, 413 + 12).Wait(3).Click(356, 274).Wait(3));
    // The typed 180 is still in force when the dialog opens again: about (4, 4), corner (2, 2)
    // goes to (6, 6), where 90 would give (6, 2).
    EXPECT_EQ(FaceAt(1), (Face{{{6, 6, 1}, {2, 6, 1}, {2, 2, 1}, {6, 2, 1}}}));
}

TEST_F(RotationTest, ItsButtonHasATip) {
    editor::RepaintMainScreen(ed);
    RunPasses(InputScript().Move(18, 413 + 12).Wait(150), [&] {
        toolkit::UpdateToolTip(ed);
        editor::DispatchTools(ed);
    });
    EXPECT_EQ(ed.ToolTipShown, 1);
    EXPECT_EQ(ed.ToolTipText, "Turn the selection by an angle");
}

TEST_F(RotationTest, TheDialog) {
    LoadButtonImages();
    editor::RepaintMainScreen(ed);
    Add({{{2, 2, 1}, {6, 2, 1}, {6, 6, 1}, {2, 6, 1}}});
    Select({1});
    editor::RepaintMainScreen(ed);
    // Ending the script with the dialog open leaves it on the screen for the comparison.
    EXPECT_THROW(RunPasses(InputScript().Click(18, 413 + 12).Wait(3).Move(330, 290).Wait(2),
                           [&] { editor::DispatchTools(ed); }),
                 platform::ScriptExhausted);
    EXPECT_TRUE(ScreenMatchesGolden(machine, "rotate_dialog"));
}

}  // namespace
