// Draw Line Faces: the model routine on small models, and the mode through
// the editor's own main loop, keys and clicks as a user gives them.
#include "editor/edit/line_faces.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "editor/app/editor_main.h"
#include "editor/edit/history.h"
#include "editor/help/help_topics.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "editor/views/edit_view.h"
#include "editor/views/four_views.h"
#include "editor/screen/main_screen_slots.h"
#include "model_fixture.h"
#include "view_fixture.h"
#include "platform/headless/headless_machine.h"
#include "play_passes.h"
#include "temp_folder.h"
#include "toolkit/raster.h"

using editor::AxesOfView;
using editor::CornerRec;
using editor::ViewDirection;
using editor::LineFaceResult;
using platform::InputScript;
using namespace zept_test;

namespace {

Corner CornerOf(const CornerRec& c) { return {c.x, c.y, c.z}; }

// LineStart turns the view's (h, v) into a model corner and AddLineFace adds a face folded flat on
// the line: start, next, next, start. In the side view h runs along z, so (-2, 3) becomes (0, 3,
// -2).
TEST(LineFaces, EachViewDrawsInItsPlaneAtTheDepthOfTheLine) {
    struct Case {
        ViewDirection view;
        Corner start;  // at depth 0 unless it is on a corner of the model
        Corner next;
    };
    // Each view's (h, v) = (4, 7) then (-2, 3), with the start on no corner.
    const Case cases[] = {
        {ViewDirection::Front, {4, 7, 0}, {-2, 3, 0}},
        {ViewDirection::Side, {0, 7, 4}, {0, 3, -2}},
        {ViewDirection::Top, {4, 0, 7}, {-2, 0, 3}},
    };
    for (const Case& c : cases) {
        editor::Model m = ModelWithRoom(4);
        const editor::ViewAxes axes = AxesOfView(c.view);
        CornerRec end = editor::LineStart(m, axes, 4, 7);
        EXPECT_EQ(CornerOf(end), c.start) << "view " << int(c.view);
        ASSERT_EQ(editor::AddLineFace(m, axes, 5, end, -2, 3), LineFaceResult::Done);
        EXPECT_EQ(QuadOf(m, 1), (Quad{c.start, c.next, c.next, c.start})) << "view " << int(c.view);
        // AddLineFace moves end on to the new point, so the next call continues the line from
        // there.
        EXPECT_EQ(CornerOf(end), c.next);
        EXPECT_EQ(m.FaceLayer[1], 5);
        EXPECT_EQ(Selection(m), std::vector<int>{1});
        EXPECT_EQ(m.ModelModified, 1);
    }
}

TEST(LineFaces, ALineStartedOnTheModelTakesItsCornersDepth) {
    editor::Model m = ModelWithRoom(6);
    AddQuad(m, {{{0, 0, 9}, {5, 0, 9}, {5, 5, 9}, {0, 5, 9}}}, 3);  // layer 3 is off
    AddQuad(m, {{{0, 0, 4}, {5, 0, 4}, {5, 5, 4}, {0, 5, 4}}});
    // Both faces have a corner at (5, 5) in the front view, at depths 9 and 4. With layer 3 off
    // only the second can give its depth, and the point (8, 1), which is on no corner, keeps the 4
    // from end.
    m.LayerEnabled[3] = 0;
    const editor::ViewAxes front = AxesOfView(ViewDirection::Front);
    CornerRec end = editor::LineStart(m, front, 5, 5);
    EXPECT_EQ(CornerOf(end), (Corner{5, 5, 4})) << "the face that can be picked, not the hidden one";
    ASSERT_EQ(editor::AddLineFace(m, front, 0, end, 8, 1), LineFaceResult::Done);
    EXPECT_EQ(QuadOf(m, 3), (Quad{{{5, 5, 4}, {8, 1, 4}, {8, 1, 4}, {5, 5, 4}}}));
    EXPECT_EQ(CornerOf(editor::LineStart(m, front, 20, 20)), (Corner{20, 20, 0}));
}

TEST(LineFaces, RefusalsChangeNothing) {
    // Room for exactly one face: the step to (3, 2) fills the model and the one to (4, 2) must
    // fail with end still at (3, 2), so a refused point does not become the start of the next
    // face.
    editor::Model m = ModelWithRoom(1);
    const editor::ViewAxes front = AxesOfView(ViewDirection::Front);
    CornerRec end = editor::LineStart(m, front, 2, 2);
    const ModelState before = StateOf(m);
    EXPECT_EQ(editor::AddLineFace(m, front, 0, end, 2, 2), LineFaceResult::SamePoint);
    EXPECT_EQ(StateOf(m), before);
    ASSERT_EQ(editor::AddLineFace(m, front, 0, end, 3, 2), LineFaceResult::Done);
    const ModelState full = StateOf(m);
    EXPECT_EQ(editor::AddLineFace(m, front, 0, end, 4, 2), LineFaceResult::NoRoom);
    EXPECT_EQ(StateOf(m), full);
    EXPECT_EQ(CornerOf(end), (Corner{3, 2, 0}));
}

// The editor as a user starts it, driven through its main loop.
struct LineMode : ::testing::Test {
    zept_test::TempFolder folder;
    PeekingMachine machine;
    // Declared last, so the editor is destroyed before the machine it was built on and before the
    // folder.
    std::unique_ptr<editor::Editor> ed;

    void SetUp() override {
        folder.CopyProgramData();
        ed = std::make_unique<editor::Editor>(machine);
        editor::StartUp(*ed);
    }
    void Run(const InputScript& script) {
        zept_test::PlayPasses(machine, script, 3, [&] { editor::MainLoopPass(*ed); });
    }
    // The pixel is worked out when the call is made, from the view as it is then. A script built
    // before a change of pane or view keeps the old positions.
    int X(int h) const { return editor::GridColumn(*ed, h); }
    int Y(int v) const { return editor::GridRow(*ed, v); }
    InputScript& ClickAt(InputScript& s, int h, int v) const { return s.Click(X(h), Y(v)).Wait(2); }
    // The L key, then a click at each point.
    InputScript Line(std::initializer_list<std::pair<int, int>> points) const {
        // The script leaves the mode running unless its last point is the first one again;
        // otherwise the caller must end it, with Escape, a right click or a click outside the
        // view.
        InputScript s;
        s.Key('l').Wait(2);
        for (auto [h, v] : points) ClickAt(s, h, v);
        return s;
    }
    std::vector<Quad> Faces() const {
        std::vector<Quad> q;
        for (int f = 1; f <= ed->model.FaceCount; ++f) q.push_back(QuadOf(ed->model, f));
        return q;
    }
};

TEST_F(LineMode, EachClickAddsAFaceFromTheLastPointUntilTheLineEnds) {
    struct Case {
        const char* name;
        std::function<void(InputScript&)> end;
    };
    const Case cases[] = {
        {"Escape", [](InputScript& s) { s.Key(27).Wait(2); }},
        {"a right click", [this](InputScript& s) { s.Click(X(9), Y(9), platform::kRightButton).Wait(2); }},
        {"a click outside the view", [](InputScript& s) { s.Click(100, 100).Wait(2); }},
    };
    for (const Case& c : cases) {
        // Each case starts with no faces and a new history, so the face numbers and the undo name
        // belong to that case alone.
        ed->model.FaceCount = ed->model.SelectionCount = 0;
        editor::StartHistory(*ed);
        ed->model.CurrentLayer = 2;
        InputScript s = Line({{0, 0}, {4, 0}, {4, 0}, {4, -6}});
        c.end(s);
        ClickAt(s, 10, 10);  // after the end: an ordinary click again, on nothing
        Run(s);
        // A mode that had not ended would take the click at (10, 10) as another point and show a
        // third face here.
        EXPECT_EQ(Faces(), (std::vector<Quad>{{{{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 0, 0}}},
                                              {{{4, 0, 0}, {4, -6, 0}, {4, -6, 0}, {4, 0, 0}}}}))
            << c.name << ": a second click on a point adds nothing";
        EXPECT_EQ(ed->model.FaceLayer[1], 2) << c.name;
        EXPECT_EQ(ed->model.SelectionCount, 0) << c.name << ": the click after the line is the main loop's";
        EXPECT_EQ(editor::UndoName(*ed), "Draw Line Faces") << c.name;
    }
}

// The Mod page's button and the Edit menu's item start the same mode as
// the key, and F1 over the button opens its chapter.
TEST_F(LineMode, TheButtonAndTheEditMenuStartItToo) {
    const toolkit::ButtonRec& tab = ed->Buttons[editor::kModTab];
    const toolkit::IconButtonRec& icon = ed->IconButtons[editor::kDrawLineFacesIcon];
    // The Mod page has to be opened first, since the help check and the click that follow aim at
    // its icon.
    Run(InputScript().Click(tab.left + tab.width / 2, tab.top + 7).Wait(2));
    EXPECT_EQ(editor::HelpChapterAt(*ed, icon.left + 5, icon.top + 5), "Draw_Lines");
    InputScript s;
    s.Click(icon.left + icon.width / 2, icon.top + icon.height / 2).Wait(2);
    ClickAt(s, 0, 0);
    ClickAt(s, 2, 0);
    s.Key(27).Wait(2);
    // The Edit menu opens on a press and takes the item the button goes up on.
    const toolkit::MenuRec& edit = ed->Menus[editor::kEditMenu];
    const int item = editor::kDrawLineFacesItem, x = edit.left + 5;
    // Item rows are 11 pixels high and start 12 below the menu's top; the extra 7 aims inside the
    // row. Item 1 is thus at top + 19 and item 2 at top + 30.
    s.Move(x, edit.top + 5).Press().Wait(3).Move(x, edit.top + 12 + 11 * (item - 1) + 7).Wait(3).Release().Wait(2);
    ClickAt(s, 0, 3);
    ClickAt(s, 0, 5);
    s.Key(27).Wait(2);
    Run(s);
    EXPECT_EQ(Faces(), (std::vector<Quad>{{{{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
                                          {{{0, 3, 0}, {0, 5, 0}, {0, 5, 0}, {0, 3, 0}}}}));
    EXPECT_EQ(Selection(ed->model), std::vector<int>{2}) << "the second line's face";
}

TEST_F(LineMode, TheDrawnFacesAreSelectedAndTheWholeLineIsOneStep) {
    // The whole model file is kept as bytes, so the undo is held to restoring everything the file
    // stores, not just the face count.
    const std::string empty = editor::ModelFileBytes(*ed, editor::kModelBinary);
    InputScript s = Line({{-3, 0}, {3, 0}, {3, 5}});
    s.Key(27).Wait(2);
    Run(s);
    ASSERT_EQ(ed->model.FaceCount, 2);
    EXPECT_EQ(Selection(ed->model), (std::vector<int>{1, 2}));
    EXPECT_EQ(ed->model.ModelModified, 1);
    // The faces are drawn in the selection's colour.
    EXPECT_EQ(toolkit::GetPixel(*ed, X(1), Y(0)), 12);
    // One call must take away both faces; the empty name afterwards shows that no second step was
    // left.
    editor::Undo(*ed);
    EXPECT_EQ(ed->model.FaceCount, 0);
    EXPECT_EQ(editor::ModelFileBytes(*ed, editor::kModelBinary), empty);
    EXPECT_EQ(editor::UndoName(*ed), "");
}

TEST_F(LineMode, AClickBackOnTheFirstPointClosesTheOutlineAndEndsIt) {
    InputScript s = Line({{0, 0}, {5, 0}, {5, 5}, {0, 0}});
    // No Escape is sent: the closing face, number 3, must end the line by itself, or this click
    // would add a fourth.
    ClickAt(s, 20, 20);
    Run(s);
    ASSERT_EQ(ed->model.FaceCount, 3);
    EXPECT_EQ(QuadOf(ed->model, 3), (Quad{{{5, 5, 0}, {0, 0, 0}, {0, 0, 0}, {5, 5, 0}}}));
    EXPECT_EQ(ed->model.SelectionCount, 0) << "the last click was the main loop's, on nothing";
}

TEST_F(LineMode, InFourViewsTheLineLiesInThePaneItStartsIn) {
    Run(InputScript().Key('4').Wait(2));
    ASSERT_TRUE(ed->view.FourViews);
    editor::SelectPane(*ed, 2);  // to find the side pane's grid points
    InputScript s = Line({{0, 0}, {3, -4}});
    // Selected before the run, so the first click of the line, in the side pane, has to switch
    // panes itself. The positions already in s were taken with pane 2 selected and stay there.
    editor::SelectPane(*ed, 1);
    const int frontX = X(5), frontY = Y(5);
    s.Click(frontX, frontY).Wait(2);  // in another pane: the end of the line
    Run(s);
    EXPECT_EQ(Faces(), (std::vector<Quad>{{{{0, 0, 0}, {0, -4, 3}, {0, -4, 3}, {0, 0, 0}}}}));
    EXPECT_EQ(ed->settings.EditView, ViewDirection::Front) << "the click that ended the line was in the front pane";
}

// A dotted line follows the pointer from the last point and leaves
// nothing behind: the view ends as a fresh repaint draws it.
TEST_F(LineMode, TheLineToThePointerShowsAndLeavesNothingBehind) {
    InputScript s = Line({{-4, 2}});
    s.Move(X(-1), Y(2)).Wait(3).Move(X(4), Y(2)).Wait(3);
    // Length() counts the script built so far, so the frame is kept while the pointer rests at (4,
    // 2), before the moves added below.
    machine.peekAt = machine.Ticks() + s.Length();
    s.Wait(2).Move(X(3), Y(-3)).Wait(3).Move(100, 100).Wait(3).Key(27).Wait(2);
    Run(s);
    int dots = 0;
    // The frame holds one byte for each pixel in rows of 640. With cells of 10 pixels the line
    // from -4 to 4 would be 80 long, so at least 20 dots of colour 15 would be wanted.
    for (int x = X(-4); x <= X(4); ++x) dots += machine.peeked[size_t(Y(2)) * 640 + size_t(x)] == 15;
    EXPECT_GE(dots, (X(4) - X(-4)) / 4) << "every fourth pixel at least";
    auto view = [&](const uint8_t* frame) {
        std::vector<uint8_t> pixels;
        for (int y = ed->view.EditViewTop; y < ed->view.EditViewTop + ed->view.EditViewHeight; ++y)
            pixels.insert(pixels.end(), frame + y * 640 + ed->view.EditViewLeft,
                          frame + y * 640 + ed->view.EditViewLeft + ed->view.EditViewWidth);
        return pixels;
    };
    // Copied before the repaint, which draws into the same frame.
    const std::vector<uint8_t> after = view(machine.Frame());
    editor::DrawEditView(*ed, editor::ViewPaint::Fresh, false);
    EXPECT_EQ(after, view(machine.Frame()));
    EXPECT_EQ(ed->model.FaceCount, 0);
}

TEST_F(LineMode, TheTitleBarSaysHowToEndWhileTheLineIsDrawn) {
    // The bar is the top 14 rows of the frame.
    auto titleBar = [&](const uint8_t* frame) { return std::vector<uint8_t>(frame, frame + 640 * 14); };
    const std::vector<uint8_t> title = titleBar(machine.Frame());
    // Six ticks fall before Escape, since the waits ahead of it alone add up to 2 + 2 + 4 = 8.
    machine.peekAt = machine.Ticks() + 6;
    Run(Line({{0, 0}}).Wait(4).Key(27).Wait(2));
    EXPECT_NE(titleBar(machine.peeked.data()), title);
    // The expected bar is drawn by the editor after the run and compared with the frame kept
    // during it; the plain call then puts the usual title back.
    editor::DrawTitleBar(*ed, " Draw Line Faces: click the points; Escape or a right click ends");
    EXPECT_EQ(titleBar(machine.peeked.data()), titleBar(machine.Frame()));
    editor::DrawTitleBar(*ed);
    EXPECT_EQ(titleBar(machine.Frame()), title);
}

}  // namespace
