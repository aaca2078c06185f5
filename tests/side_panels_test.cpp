#include "editor/views/side_panels.h"

#include "editor/app/key_table.h"
#include "editor/views/iso_view.h"
#include "editor/edit/spin_to_solid.h"
#include "editor/views/view_drawing.h"
#include "view_fixture.h"

using platform::InputScript;

namespace {

// Where the controls of the panel are clicked.
constexpr int kTabTop = 246;
// Tabs are buttons 14 to 18, set 31 pixels apart: tab 14 is clicked at x = 15 and tab 16 at x =
// 77.
int TabX(int tab) { return 31 * (tab - 14) + 15; }
constexpr int kIconX = 18;
// Tests name an icon by its top edge, and the click goes 12 pixels below it: 263 gives y = 275.
int IconY(int top) { return top + 12; }

struct SidePanelTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        editor::BuildTrigTable(ed);
        editor::RepaintMainScreen(ed);
    }
    void Dispatch(const InputScript& script) {
        RunPasses(script, [&] { editor::DispatchTools(ed); });
    }
    void ClickTab(int tab) { Dispatch(InputScript().Click(TabX(tab), kTabTop)); }
    void ClickIcon(int top, int times = 1) {
        InputScript s;
        for (int k = 0; k < times; ++k) s.Click(kIconX, IconY(top)).Wait(1);
        Dispatch(s);
    }
    std::string FieldText(int field) const { return ed.TextFields[field].text.Trimmed(); }
    // All pixels of the isometric picture area are black.
    bool IsoPictureBlank() { return Count(1, 31, 224, 236, 0) == 224 * 206; }
};

TEST_F(SidePanelTest, TabsShowTheirPagesAndTheActiveTabIgnoresClicks) {
    ClickTab(16);
    EXPECT_EQ(ed.view.ActivePanel, editor::kLayerPage);
    EXPECT_EQ(FieldText(3), "Layer 1");  // the list starts on layer 1
    EXPECT_EQ(ed.Buttons[16].enabled, 0);
    EXPECT_EQ(ed.Buttons[16].selected, 1);
    EXPECT_EQ(ed.Buttons[14].enabled, 1);
    EXPECT_EQ(ed.Buttons[14].selected, 0);
    // The field shows the name, drawn in black on its white interior.
    EXPECT_GT(Count(3, 409, 222, 422, 0), 20);

    auto before = Frame();
    ClickTab(16);
    EXPECT_EQ(ed.view.ActivePanel, editor::kLayerPage);
    EXPECT_EQ(Frame(), before);

    for (int tab : {17, 18, 15, 14}) {
        ClickTab(tab);
        EXPECT_EQ(ed.view.ActivePanel, tab - 13);
        for (int t = 14; t <= 18; ++t) EXPECT_EQ(ed.Buttons[t].selected, t == tab ? 1 : 0) << tab << t;
    }
}

TEST_F(SidePanelTest, StandardPageStartsTheEditOperations) {
    ClickIcon(263);  // Add Face
    ASSERT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(Selection(), std::vector<int>{1});
    ClickIcon(323);  // Duplicate Selection
    EXPECT_EQ(ed.model.FaceCount, 2);
    ClickIcon(383);  // Flip Sel. Vertical: the square maps onto itself, mirrored
    EXPECT_EQ(ed.model.FaceCorners[1][1].x, 1);
    ClickIcon(293);  // Delete Selection
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.SelectionCount, 0);
    // Rotate Selection without a selection asks for one.
    Dispatch(InputScript().Click(kIconX, IconY(413)).Wait(3).Key(13));
    EXPECT_TRUE(machine.ScriptDone());
    EXPECT_EQ(ed.model.FaceCount, 1);
}

TEST_F(SidePanelTest, IsoPageZoomStaysInFrontOfTheEye) {
    ClickTab(17);
    ed.iso.IsoDistance = -45;
    ClickIcon(293);  // Zoom Out
    EXPECT_EQ(ed.iso.IsoDistance, -46);
    ed.iso.IsoDistance = -1;
    ed.iso.IsoRedraw = -1;
    ClickIcon(263);  // Zoom In
    EXPECT_EQ(ed.iso.IsoDistance, -1);
    EXPECT_EQ(ed.iso.IsoRedraw, 1);
    ed.iso.IsoDistance = -3;
    ClickIcon(263);
    EXPECT_EQ(ed.iso.IsoDistance, -2);
}

TEST_F(SidePanelTest, IsoPageTogglesFollowTheirButtons) {
    ClickTab(17);
    ClickIcon(323);
    EXPECT_EQ(ed.settings.IsoAutoRotate, 1);
    EXPECT_EQ(ed.IconButtons[22].down, 1);
    ClickIcon(323);
    EXPECT_EQ(ed.settings.IsoAutoRotate, -1);
    ClickIcon(383);
    EXPECT_EQ(ed.settings.IsoPoints, editor::OnOff::On);
    ClickIcon(383);
    EXPECT_EQ(ed.settings.IsoPoints, editor::OnOff::Off);
}

TEST_F(SidePanelTest, IsoModeCyclesThroughOffAndBack) {
    AddRect(-3, -3, 6, 6);
    ClickTab(17);
    struct Step {
        int image;
        editor::DiagonalStyle mode;
        int visible;
    } steps[] = {{15, editor::DiagonalStyle::Plain, 1},
                 {16, editor::DiagonalStyle::LayerColour, 1},
                 {17, editor::DiagonalStyle::LayerColour, -1},
                 {14, editor::DiagonalStyle::None, 1}};
    for (const Step& s : steps) {
        ClickIcon(353);
        EXPECT_EQ(ed.IconButtons[23].image, s.image);
        EXPECT_EQ(ed.settings.IsoMode, s.mode);
        EXPECT_EQ(ed.settings.IsoVisible, s.visible);
        editor::UpdateIsoView(ed);
        EXPECT_EQ(IsoPictureBlank(), s.visible == -1) << s.image;
    }
}

TEST_F(SidePanelTest, GridPageCyclesTheGridModeAndZoomsLikeThePlusKey) {
    // The grid mode shows in the face's diagonals: none, colour 1, its layer's.
    AddRect(5, 5, 10, 10, 6);
    ClickTab(18);
    struct Step {
        editor::DiagonalStyle mode;
        int blue, layer;
    } steps[] = {{editor::DiagonalStyle::Plain, 1, 0}, {editor::DiagonalStyle::LayerColour, 0, 1}, {editor::DiagonalStyle::None, 0, 0}};
    for (const Step& s : steps) {
        ClickIcon(323);
        EXPECT_EQ(ed.settings.GridMode, s.mode);
        EXPECT_EQ(ed.IconButtons[25].image, 10 + int(s.mode));
        EXPECT_EQ(Count(ed.view.EditViewLeft, 40, 639, 447, 1) > 100, s.blue == 1) << int(s.mode);
        EXPECT_EQ(Count(ed.view.EditViewLeft, 40, 639, 447, 6) > 100, s.layer == 1) << int(s.mode);
    }

    const auto size = ed.settings.GridSize;
    const auto rows = ed.view.GridRows, columns = ed.view.GridColumns, row = ed.settings.RowOffset, column = ed.settings.ColumnOffset;
    ClickIcon(263);
    auto byButton = Frame();
    const auto zoomed = ed.settings.GridSize;
    EXPECT_NE(zoomed, size);
    ed.settings.GridSize = size;
    ed.view.GridRows = rows;
    ed.view.GridColumns = columns;
    ed.settings.RowOffset = row;
    ed.settings.ColumnOffset = column;
    machine.PushKey('+');
    editor::DispatchKey(ed);
    EXPECT_EQ(ed.settings.GridSize, zoomed);
    EXPECT_EQ(Frame(), byButton);
    ClickIcon(293);
    EXPECT_EQ(ed.settings.GridSize, size);
}

struct LayerPageTest : SidePanelTest {
    void SetUp() override {
        SidePanelTest::SetUp();
        ClickTab(16);
    }
    // Row of layer r in the list, which shows layers 0.. from its top.
    void ChooseLayer(int layer) { Dispatch(InputScript().Click(60, 278 + 10 * layer + 5)); }
    // Buttons are numbered from 4 and stand 55 pixels apart: button 5 is clicked at x = 2 + 55 +
    // 26 = 83.
    void ClickButton(int b) { Dispatch(InputScript().Click(2 + 55 * (b - 4) + 26, 433)); }
    std::string Label(int layer) { return editor::LayerLabel(ed, layer).Str(); }
};

TEST_F(LayerPageTest, ChoosingALayerShowsItsNameAndTakesNewFaces) {
    ChooseLayer(3);
    EXPECT_EQ(ed.ListBoxes[5].selected, 4);
    EXPECT_EQ(FieldText(3), "Layer 3");
    SidePanelTest::ClickTab(14);
    ClickIcon(263);
    EXPECT_EQ(ed.model.FaceLayer[1], 3);
}

TEST_F(LayerPageTest, ToggleDisablesAndEnablesTheLayer) {
    AddRect(0, 0, 2, 2, 0);
    Select({1});
    ChooseLayer(0);
    ClickButton(4);
    EXPECT_EQ(Label(0)[0], ' ');
    EXPECT_EQ(Label(0).substr(1), editor::DefaultLayerLabel(0).Str().substr(1));
    EXPECT_EQ(ed.model.LayerEnabled[0], 0);
    EXPECT_EQ(ed.model.SelectionCount, 0);
    ClickButton(4);
    EXPECT_EQ(Label(0)[0], char(200));
    EXPECT_EQ(ed.model.LayerEnabled[0], 1);
}

TEST_F(LayerPageTest, MoveAndFilterWorkOnTheChosenLayer) {
    AddRect(0, 0, 2, 2, 0);
    AddRect(4, 0, 2, 2, 0);
    AddRect(8, 0, 2, 2, 5);
    Select({1, 2});
    ChooseLayer(5);
    ClickButton(5);  // Move
    EXPECT_EQ(ed.model.FaceLayer[1], 5);
    EXPECT_EQ(ed.model.FaceLayer[2], 5);
    EXPECT_EQ(ed.model.ModelModified, 1);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2}));
    Select({});
    ClickButton(6);  // Filter
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3}));

    // A disabled layer: Filter does nothing, Move empties the selection.
    ClickButton(4);
    Select({1});
    ClickButton(6);
    EXPECT_EQ(Selection(), std::vector<int>{1});
    ChooseLayer(2);
    ClickButton(4);
    Select({3});
    ClickButton(5);
    EXPECT_EQ(ed.model.FaceLayer[3], 2);
    EXPECT_EQ(ed.model.SelectionCount, 0);
}

TEST_F(LayerPageTest, RenamingKeepsTheSwatchOrTheSpace) {
    ChooseLayer(2);
    ClickButton(4);  // disabled
    ed.model.ModelModified = -1;
    Dispatch(InputScript().Click(200, 415).Keys(std::string(7, '\b')).Keys("Stem and foot").Key(13));
    EXPECT_EQ(Label(2), "  Stem and foot         ");
    EXPECT_EQ(Label(2)[0], ' ');
    EXPECT_EQ(ed.model.LayerEnabled[2], 0);
    EXPECT_EQ(ed.model.ModelModified, 1);
    ChooseLayer(4);
    Dispatch(InputScript().Click(200, 415).Keys(std::string(7, '\b')).Keys("Bowl").Key(13));
    EXPECT_EQ(toolkit::Trim(Label(4)), std::string(1, char(204)) + " Bowl");
}

TEST_F(LayerPageTest, TheScrollBarScrollsTheList) {
    // Hits the arrow at the lower end of the bar, which moves the list down by one row.
    Dispatch(InputScript().Click(215, 278 + 124 - 8));
    EXPECT_EQ(ed.ScrollBars[5].value, 1);
    EXPECT_EQ(ed.ListBoxes[5].first, 1);
    ChooseLayer(0);  // the top row now shows layer 1
    EXPECT_EQ(ed.ListBoxes[5].selected, 2);
}

TEST_F(LayerPageTest, HideDisabledLayersShowsOrHidesTheirFaces) {
    AddRect(-4, -4, 8, 8, 6);
    ChooseLayer(6);
    ClickButton(4);
    const int outline = editor::kOutlineColour;
    int hidden = Count(ed.view.EditViewLeft, ed.view.EditViewTop, 639, 447, outline);
    Dispatch(InputScript().Click(kIconX, IconY(448)));
    EXPECT_EQ(ed.view.HideDisabledLayers, -1);
    EXPECT_GT(Count(ed.view.EditViewLeft, ed.view.EditViewTop, 639, 447, outline), hidden);
    Dispatch(InputScript().Click(kIconX, IconY(448)));
    EXPECT_EQ(ed.view.HideDisabledLayers, 1);
    EXPECT_EQ(Count(ed.view.EditViewLeft, ed.view.EditViewTop, 639, 447, outline), hidden);
}

}  // namespace
