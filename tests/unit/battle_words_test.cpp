// The battle's shared words: the field geometry and the column under a
// screen x that every travelling attack uses.
#include <gtest/gtest.h>

#include "bout/battle_words.h"
#include "battle_support.h"

namespace {

TEST(BattleWords, PanelsSitOnTheGridGeometry) {
    EnterBout(PANEL_NORMAL);
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            EXPECT_EQ(gPanelGrid[row][col].x, PanelLeft(col));
            EXPECT_EQ(gPanelGrid[row][col].y, PanelTop(row));
        }
    // Pins the geometry to fixed pixels: column 1 starts at x 32 and row 1 at y 180.
    EXPECT_EQ(PanelLeft(1), 32);
    EXPECT_EQ(PanelTop(1), 180);
}

TEST(BattleWords, ColumnAtFindsThePanelUnderAScreenX) {
    EnterBout(PANEL_NORMAL);
    // Each case gives a row, a screen x, the column the attack is in now, and the column ColumnAt
    // should return.
    struct Case {
        const char* name;
        int row, px, current, expected;
    };
    // Only an x strictly inside a panel on a grid row moves the column. PanelLeft(4) itself, an x
    // off either side, and rows 5 or -1 all return the current column unchanged.
    const Case cases[] = {
        {"inside column 3", 2, PanelLeft(3) + 40, 5, 3},
        {"just right of a left edge", 2, PanelLeft(1) + 1, 5, 1},
        {"just left of a right edge", 2, PanelLeft(1) + PANEL_W - 1, 5, 1},
        {"the border column", 1, PanelLeft(7) + 10, 5, 7},
        {"exactly on an edge keeps the column", 2, PanelLeft(4), 5, 5},
        {"left of the grid keeps the column", 2, PanelLeft(0) - 10, 5, 5},
        {"right of the grid keeps the column", 2, PanelLeft(8) + 10, 5, 5},
        {"a row off the grid keeps the column", 5, PanelLeft(3) + 40, 6, 6},
        {"a negative row keeps the column", -1, PanelLeft(3) + 40, 6, 6},
    };
    for (const Case& c : cases) {
        // Names the failing case in the report, since the loop shares one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColumnAt(c.row, c.px, c.current), c.expected);
    }
}

}  // namespace
