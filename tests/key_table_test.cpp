/*
 * Pushes raw key bytes into the test machine and checks what the editor's key dispatch does with
 * them: arrows, Home, '+', '-' and '7' on the grid, then Tab and Delete on the faces.
 */
#include "editor/app/key_table.h"

#include "view_fixture.h"

using namespace editor;

namespace {

struct KeyTableTest : ViewTest {
    void Press(std::initializer_list<int> bytes) {
        for (int b : bytes) machine.PushKey(b);
        DispatchKey(ed);
    }
};

TEST_F(KeyTableTest, KeysMoveZoomAndStep) {
    struct Case {
        std::initializer_list<int> bytes;
        int startSize, rowOffset, columnOffset, gridSize;
    };
    const Case cases[] = {
        {{0, kKeyUp}, 10, 1, 0, 10},     {{0, kKeyDown}, 10, -1, 0, 10}, {{0, kKeyLeft}, 10, 0, 1, 10},
        {{0, kKeyRight}, 10, 0, -1, 10}, {{0, kKeyHome}, 10, 21, 20, 10}, {{'+'}, 10, -2, -2, 11},
        {{'-'}, 10, 2, 2, 9},            {{'7'}, 17, 21, 20, 10},
        {{0, 73}, 10, 0, 0, 10},  // PgUp: nothing
    };
    for (const Case& c : cases) {
        ed.settings.GridSize = int16_t(c.startSize);
        // Rows and columns follow from the cell size: 10 gives 43 and 41, so Home expects the
        // halves 21 and 20. At 11 they are 39 and 37, and '+' moves each offset by half the loss
        // of 4, to -2.
        ed.view.GridRows = int16_t(433 / c.startSize);
        ed.view.GridColumns = int16_t(412 / c.startSize);
        ed.settings.RowOffset = 0;
        ed.settings.ColumnOffset = 0;
        Press(c.bytes);
        EXPECT_EQ(ed.settings.RowOffset, c.rowOffset) << *(c.bytes.end() - 1);
        EXPECT_EQ(ed.settings.ColumnOffset, c.columnOffset) << *(c.bytes.end() - 1);
        EXPECT_EQ(ed.settings.GridSize, c.gridSize) << *(c.bytes.end() - 1);
        EXPECT_FALSE(machine.KeyWaiting());
    }
    AddRect(1, 1, 1, 1);
    AddRect(2, 2, 1, 1);
    Press({9});
    EXPECT_EQ(Selection(), std::vector<int>{1});
    // With two faces, the third Tab comes round to the first again.
    Press({9});
    Press({9});
    EXPECT_EQ(Selection(), std::vector<int>{1});
    // Delete removes the selection.
    Press({0, kKeyDelete});
    EXPECT_EQ(ed.model.FaceCount, 1);
    EXPECT_EQ(ed.model.SelectionCount, 0);
}

}  // namespace
