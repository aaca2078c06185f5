/*
 * Checks the edit view by writing the editor's fields directly, calling a view function and
 * reading back offsets, pixels or whole frames. Grid steps turn into pixels from the view's top
 * left corner at (227, 15): pixel = corner + (offset + step) * grid size. The offsets, the grid
 * size and the row and column counts are therefore shared by mapping, drawing, zooming and
 * scrolling, and a test that changes the size by hand also has to set the counts that go with it.
 */
#include "editor/views/edit_view.h"

#include <algorithm>

#include "editor/app/version.h"
#include "editor/views/view_axes.h"

#include "view_fixture.h"
#include "golden.h"

using namespace editor;

namespace {

// Both counts include their end pixels, so a full column gives 431 and a full row 411.
struct EditViewTest : ViewTest {
    // Colour-c pixels on column x inside the grid.
    int ColumnCount(int x, int c) { return Count(x, ed.view.EditViewTop, x, ed.view.EditViewTop + 430, c); }
    int RowCount(int y, int c) { return Count(ed.view.EditViewLeft, y, ed.view.EditViewLeft + 410, y, c); }
};

TEST_F(EditViewTest, GridMappingBothWays) {
    ed.settings.RowOffset = 21;
    ed.settings.ColumnOffset = 20;
    // 227 + (20 + 3) * 10 = 457 and 15 + (21 - 2) * 10 = 205: an offset is the number of cells
    // from the view's edge to grid point 0.
    EXPECT_EQ(GridColumn(ed, 3), 457);
    EXPECT_EQ(GridRow(ed, -2), 205);
    // The nearest grid point, from half a cell before to half a cell after.
    for (int dx : {-5, 0, 4}) EXPECT_EQ(GridPointH(ed, 457 + dx), 3) << dx;
    EXPECT_EQ(GridPointH(ed, 462), 4);
    for (int dy : {-5, 0, 4}) EXPECT_EQ(GridPointV(ed, 205 + dy), -2) << dy;
    // Truncation: less than half a cell from the top edge maps like the next half cell.
    ed.settings.RowOffset = 0;
    EXPECT_EQ(GridPointV(ed, 16), 1);
    EXPECT_EQ(GridPointV(ed, 25), 1);

    CornerRec c{1, 2, 3};
    // Row 0 is filler so that the view number indexes the table directly. With x, y, z = 1, 2, 3
    // the values name the axes: view 2 shows z across and y down.
    const int hv[4][2] = {{0, 0}, {1, 2}, {3, 2}, {1, 3}};
    for (int view = 1; view <= 3; ++view) {
        ed.settings.EditView = ViewDirection(view);
        EXPECT_EQ(CornerH(ed, c), hv[view][0]);
        EXPECT_EQ(CornerV(ed, c), hv[view][1]);
    }
    ed.settings.EditView = ViewDirection::Side;
    // Values beyond 16 bits stop at the limits instead of wrapping, and the axis the view looks
    // along, here x, keeps its value.
    SetCornerHV(ed, c, 40000, -40000);
    EXPECT_EQ(c.x, 1);
    EXPECT_EQ(c.z, 32767);
    EXPECT_EQ(c.y, -32768);
}

// A line along a row or a column, its ends inside or out of the window,
// leaves within the clip the pixels of the whole line.
TEST_F(EditViewTest, CutSpansKeepThePixelsOfTheWholeLine) {
    const PixelRect window{100, 80, 300, 200};
    struct Line {
        int x1, y1, x2, y2;
    } lines[] = {{50, 120, 350, 120}, {350, 79, 40, 79}, {150, 30, 150, 260}, {301, 10, 301, 400}, {99, 201, 99, 201},
                 {302, 150, 400, 150}, {120, 150, 120, 150}, {200, 150, 200, 500}, {-30000, 81, 30000, 81}};
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2);
        for (const PixelRect& clip : {window, PixelRect{150, 100, 250, 180}}) {
            toolkit::FillRect(ed, 0, 0, 639, 479, 0);
            toolkit::SetClip(ed, clip.x1, clip.y1, clip.x2, clip.y2);
            toolkit::Canvas canvas(ed);
            DrawClippedLine(canvas, window, l.x1, l.y1, l.x2, l.y2, 9);
            const std::vector<uint8_t> cut = Frame();
            toolkit::FillRect(ed, 0, 0, 639, 479, 0);
            // The reference is the uncut line under the same clip. Limiting x to 1000 either way
            // shortens the line from -30000 to 30000 without touching the 640 visible columns.
            toolkit::Canvas(ed).DrawLine(std::clamp(l.x1, -1000, 1000), l.y1, std::clamp(l.x2, -1000, 1000), l.y2, 9);
            EXPECT_TRUE(cut == Frame());
        }
    }
    toolkit::ResetClip(ed);
}

TEST_F(EditViewTest, SmallDotsOnlyAboveGridSizeSix) {
    for (int size : {6, 7}) {
        ed.settings.GridSize = int16_t(size);
        ed.view.GridRows = int16_t(433 / size);
        ed.view.GridColumns = int16_t(412 / size);
        DrawEditView(ed, ViewPaint::Fresh, false);
        // Column 3, row 2 is an ordinary dot, drawn at size 7 but not at 6. Column 10, row 10 is a
        // tenth dot, drawn at both sizes and one pixel wide.
        EXPECT_EQ(Px(227 + 3 * size, 15 + 2 * size), size > 6 ? 8 : 0) << size;
        EXPECT_EQ(Px(227 + 10 * size, 15 + 10 * size), 7) << size;
        EXPECT_EQ(Px(227 + 10 * size + 1, 15 + 10 * size), 0) << size;
    }
}

TEST_F(EditViewTest, TenthDotsFollowTheOffsets) {
    // 21: the first row of tenth dots one cell below the top; -5: five above.
    const int firstRow[2][2] = {{21, 25}, {-5, 65}};
    for (const auto& c : firstRow) {
        ed.settings.RowOffset = int16_t(c[0]);
        DrawEditView(ed, ViewPaint::Fresh, false);
        EXPECT_EQ(Px(327, c[1]), 7) << c[0];
        EXPECT_EQ(Px(327, c[1] + 100), 7) << c[0];
        EXPECT_EQ(Px(327, c[1] - 10), 8) << c[0];
        // Checks the table itself: pixel 25 is cell 1 and 1 - 21 = -20, pixel 65 is cell 5 and 5 +
        // 5 = 10. Tenth dots lie on multiples of ten counted from grid point 0, not from the
        // view's edge.
        EXPECT_EQ((c[1] - 15) / 10 - c[0], c[0] == 21 ? -20 : 10);
    }
}

TEST_F(EditViewTest, ZoomKeepsTheCentreAndStaysInRange) {
    struct Case {
        int from, step, rows, columns, rowShift, columnShift;
    };
    // The new counts are 433 and 412 divided by the new size, and each offset moves by half the
    // change of its count. From 3 to 4 the rows go from 144 to 108, a shift of -18; from 10 to 9
    // they go from 43 to 48, and 5 / 2 truncates to 2.
    const Case cases[] = {
        {3, +1, 108, 103, -18, -17},
        {10, -1, 48, 45, +2, +2},
        {30, +1, 14, 13, 0, 0},  // stays at 30
        {1, -1, 433, 412, 0, 0},  // stays at 1
    };
    for (const Case& c : cases) {
        ed.settings.GridSize = int16_t(c.from);
        ed.view.GridRows = int16_t(433 / c.from);
        ed.view.GridColumns = int16_t(412 / c.from);
        ed.settings.RowOffset = 5;
        ed.settings.ColumnOffset = 7;
        ed.iso.IsoRedraw = 1;
        ZoomEditView(ed, c.step);
        EXPECT_EQ(ed.view.GridRows, c.rows) << c.from;
        EXPECT_EQ(ed.view.GridColumns, c.columns) << c.from;
        EXPECT_EQ(ed.settings.RowOffset, 5 + c.rowShift) << c.from;
        EXPECT_EQ(ed.settings.ColumnOffset, 7 + c.columnShift) << c.from;
    }
    ed.settings.GridSize = 10;
    ed.view.GridRows = 43;
    ed.iso.IsoRedraw = 1;
    ZoomEditView(ed, 1);
    EXPECT_EQ(ed.iso.IsoRedraw, -1);  // zoom leaves the preview alone
}

TEST_F(EditViewTest, ScrollKeysHomeAndSeven) {
    ScrollEditView(ed, -1, 0);
    ScrollEditView(ed, 0, 1);
    EXPECT_EQ(ed.settings.RowOffset, -1);
    EXPECT_EQ(ed.settings.ColumnOffset, 1);
    EXPECT_EQ(ed.iso.IsoRedraw, -1);
    ed.settings.GridSize = 9;
    ed.view.GridRows = 45;
    ed.view.GridColumns = 60;
    CentreEditView(ed);
    // Half of 45 and half of 60, the remainder dropped. The reset works out 43 rows and 41 columns
    // for size 10 first, hence 21 and 20.
    EXPECT_EQ(ed.settings.RowOffset, 22);
    EXPECT_EQ(ed.settings.ColumnOffset, 30);
    ResetGridSize(ed);
    EXPECT_EQ(ed.settings.GridSize, 10);
    EXPECT_EQ(ed.settings.RowOffset, 21);
    EXPECT_EQ(ed.settings.ColumnOffset, 20);
    ed.settings.RowOffset = 32767;
    ScrollEditView(ed, 1, 0);
    EXPECT_EQ(ed.settings.RowOffset, 32767);
}

TEST_F(EditViewTest, EdgeScrollAtEachBorder) {
    struct Case {
        int x, y, rowStep, columnStep;
    };
    // The view's borders are at 227 and 639 across, 15 and 448 down. The top border raises the row
    // offset, which brings rows from above into view, and a corner scrolls both ways at once.
    const Case cases[] = {{400, 15, 1, 0}, {227, 200, 0, 1}, {400, 448, -1, 0}, {639, 200, 0, -1},
                          {227, 15, 1, 1}, {400, 200, 0, 0}};
    for (const Case& c : cases) {
        ed.settings.RowOffset = 0;
        ed.settings.ColumnOffset = 0;
        ed.MouseX = int16_t(c.x);
        ed.MouseY = int16_t(c.y);
        EdgeScroll(ed);
        EXPECT_EQ(ed.settings.RowOffset, c.rowStep) << c.x << "," << c.y;
        EXPECT_EQ(ed.settings.ColumnOffset, c.columnStep) << c.x << "," << c.y;
        EXPECT_EQ(ed.WidgetResult, c.rowStep || c.columnStep ? 1 : 0);
    }
}

TEST_F(EditViewTest, FacesInColoursAndPasses) {
    ed.settings.RowOffset = 5;
    ed.settings.ColumnOffset = 5;
    int plain = AddRect(0, 0, 4, 3);
    int hidden = AddRect(6, 0, 4, 3, 2);
    int selectedHidden = AddRect(12, 0, 4, 3, 2);
    ed.model.LayerEnabled[2] = 0;
    Select({selectedHidden});
    ed.settings.GridMode = DiagonalStyle::Plain;
    DrawEditView(ed, ViewPaint::Fresh, false);
    // Outline mid-edge, corner box corner, diagonal midpoint.
    EXPECT_EQ(Px(ColumnOf(2), RowOf(0)), 9);
    EXPECT_EQ(Px(ColumnOf(0) - 1, RowOf(0) - 1), 14);
    EXPECT_EQ(Px(ColumnOf(2), RowOf(0) + 15), 1);
    EXPECT_EQ(Px(ColumnOf(8) + 5, RowOf(3)), 0);  // disabled layer: not drawn
    EXPECT_EQ(Px(ColumnOf(14), RowOf(0)), 12);
    EXPECT_EQ(Px(ColumnOf(12) + 2, RowOf(3) + 2), 13);
    EXPECT_EQ(Px(ColumnOf(14), RowOf(0) + 15), 4);

    // -1 switches the hiding off, so the unselected face on the disabled layer appears in the
    // normal outline colour. Diagonals now take their layer's number as colour, on the selected
    // face too.
    ed.view.HideDisabledLayers = -1;
    ed.settings.GridMode = DiagonalStyle::LayerColour;
    DrawEditView(ed, ViewPaint::Fresh, false);
    EXPECT_EQ(Px(ColumnOf(8) + 5, RowOf(3)), 9);
    EXPECT_EQ(Px(ColumnOf(8), RowOf(0) + 15), 2);  // diagonal in the layer's colour
    EXPECT_EQ(Px(ColumnOf(14), RowOf(0) + 15), 2);

    EraseFace(ed, plain);
    EXPECT_EQ(Px(ColumnOf(2), RowOf(0)), 0);
    EXPECT_EQ(Px(ColumnOf(0) - 1, RowOf(0) - 1), 0);
    EXPECT_EQ(Px(ColumnOf(2), RowOf(0) + 15), 0);
    (void)hidden;
    EXPECT_EQ(ed.iso.IsoRedraw, 1);
}

TEST_F(EditViewTest, FarCornersDrawTheVisiblePart) {
    ed.settings.RowOffset = 10;
    ed.settings.ColumnOffset = 0;
    AddFace({{1, 0, 0}, {32767, 0, 0}, {32767, 1, 0}, {1, 1, 0}});
    // 237 to 639 is 403 pixels, and the corner box covers the one at 238, which leaves 402. A far
    // corner at 32767 * 10 pixels no longer fits in 16 bits.
    DrawEditView(ed, ViewPaint::Fresh, false);
    // From the corner at column 237 to the view's right edge, less the
    // corner box's right side.
    EXPECT_EQ(Count(227, RowOf(0), 639, RowOf(0), 9), 639 - 237 + 1 - 1);
}

TEST_F(EditViewTest, GuideLinesFollowTheMouseAndTheirMirror) {
    ed.settings.GuideLines = OnOff::On;
    CentreEditView(ed);
    ed.view.MouseGridH = 3;
    ed.view.MouseGridV = 2;
    DrawGuideLines(ed, GuideStep::Follow);
    // At ten pixels a cell at most 44 grid dots fit in 431 pixels, so a count above 50 must come
    // from a line. The mirror of (3, 2) is (-3, -2), drawn in colour 7.
    EXPECT_GT(ColumnCount(ColumnOf(3), 15), 50);
    EXPECT_GT(RowCount(RowOf(2), 15), 50);
    EXPECT_GT(ColumnCount(ColumnOf(-3), 7), 50);
    EXPECT_GT(RowCount(RowOf(-2), 7), 50);

    ed.view.MouseGridH = 5;
    ed.view.MouseGridV = 1;
    DrawGuideLines(ed, GuideStep::Follow);
    EXPECT_EQ(ColumnCount(ColumnOf(3), 15), 0);
    EXPECT_EQ(RowCount(RowOf(2), 15), 0);
    EXPECT_LT(ColumnCount(ColumnOf(-3), 7), 10);  // only the grid's tenth dots
    EXPECT_GT(ColumnCount(ColumnOf(5), 15), 50);
    EXPECT_GT(RowCount(RowOf(-1), 7), 50);

    DrawGuideLines(ed, GuideStep::Remove);
    EXPECT_EQ(ColumnCount(ColumnOf(5), 15), 0);
    EXPECT_EQ(ed.ClipX1, 0);  // the caller's clip is kept
}

TEST_F(EditViewTest, TitleTexts) {
    // Padding after the name is dropped and the number in brackets is the face count. Bytes are
    // replaced one at a time, so a letter of two UTF-8 bytes becomes two underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"", " Untitled (2)"},
        {"    ", " Untitled (2)"},
        {"CHAIR.3DP   ", " CHAIR.3DP (2)"},
        {"C:\\MODELS\\CAR.3DP", " C:\\MODELS\\CAR.3DP (2)"},
        // Bytes the font has no glyph for (here UTF-8) would draw as colour swatches.
        {"Mod\xc3\xa8le.3DP", " Mod__le.3DP (2)"},
    };
    AddRect(0, 0, 1, 1);
    AddRect(0, 0, 1, 1);
    for (auto [name, title] : cases) {
        ed.file.ModelFileName = name;
        EXPECT_EQ(TitleText(ed), title + std::string(" - ZEPT Designer v") + kVersion);
    }
}

TEST_F(EditViewTest, ViewButtonsChooseViewAndDragMode) {
    LoadButtonImages();
    RepaintMainScreen(ed);
    // The four corners coincide, so the face is a dot. It lands on column 3, row 2 in the side
    // view, but on column 1 in the other two.
    AddFace({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    RunPasses(platform::InputScript().Click(255 + 12, 452 + 12).Wait(2).Click(361 + 12, 452 + 12),
              [&] { PollViewButtons(ed); });
    EXPECT_EQ(ed.settings.EditView, ViewDirection::Side);
    EXPECT_EQ(ed.settings.DragMode, DragStyle::Point);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(ed.IconButtons[b].active, b == 2 || b == 6) << b;
    // "Side" has four letters where "Front" had five.
    EXPECT_GT(Count(230, 18, 261, 27, 15), 20);
    // Letters are 8 pixels wide from 230 on, so four of them end at 261. White from 262 on would
    // be the last letter of the old label, not cleared.
    EXPECT_EQ(Count(262, 18, 270, 27, 15), 0);
    EXPECT_EQ(Px(ColumnOf(3), RowOf(2)), 9);      // the face at z, y

    // A click on the active button changes nothing.
    ed.settings.EditView = ViewDirection::Side;
    ed.model.FaceCorners[1][1].z = 30;
    RunPasses(platform::InputScript().Click(255 + 12, 452 + 12), [&] { PollViewButtons(ed); });
    EXPECT_EQ(Px(ColumnOf(3), RowOf(2)), 9);  // not repainted
    EXPECT_TRUE(ScreenMatchesGolden(machine, "edit_view_side"));
}

}  // namespace
