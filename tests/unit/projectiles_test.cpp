// The travelling projectiles: the mark rules they share.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout/combat/projectile_parts.h"
#include "battle_support.h"

// The mark rules every travelling projectile shares.
TEST(ProjectileRules, ASecondOwnMarkClearsBothAndOtherSidesMarksStay) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    gPanelGrid[2][3].hitTimeBomb = 1;
    gPanelGrid[2][5].hitTimeBomb = 2;
    KeepSingleMark(&PanelCell::hitTimeBomb, 1);
    EXPECT_EQ(gPanelGrid[2][3].hitTimeBomb, 1);  // one mark of its own is kept
    gPanelGrid[2][4].hitTimeBomb = 1;            // crossing into the next column
    KeepSingleMark(&PanelCell::hitTimeBomb, 1);
    EXPECT_EQ(gPanelGrid[2][3].hitTimeBomb, 0);
    EXPECT_EQ(gPanelGrid[2][4].hitTimeBomb, 0);
    EXPECT_EQ(gPanelGrid[2][5].hitTimeBomb, 2);  // the other side's mark is not touched
    SweepOwnMarks(&PanelCell::hitTimeBomb, 2);
    EXPECT_EQ(gPanelGrid[2][5].hitTimeBomb, 0);
}

TEST(ProjectileRules, AMissileMarksThePanelUnderItsNoseAndEndsOffScreen) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    struct Case {
        int side, startX, expectX, expectCol;
    };
    // Column c spans PanelLeft(c) .. +96; the nose is at x + 46.
    for (const Case& c : {Case{1, 34, 54, 1}, Case{1, 100, 120, 2}, Case{2, 514, 494, 6}, Case{2, 420, 400, 5}}) {
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row) cell.hitMissile = 0;
        MissileSlot slot{};
        slot.active = 1;
        slot.x = c.startX;
        slot.row = 2;
        slot.col = 3;
        gPanelGrid[2][c.expectCol - 1].hitMissile = 1;
        gPanelGrid[2][c.expectCol + 1].hitMissile = 1;
        FlyMissile(slot, c.side, &PanelCell::hitMissile);
        EXPECT_EQ(slot.x, c.expectX) << c.startX;
        EXPECT_EQ(slot.col, c.expectCol) << c.startX;
        EXPECT_EQ(gPanelGrid[2][c.expectCol].hitMissile, 1) << c.startX;
        EXPECT_EQ(gPanelGrid[2][c.expectCol - 1].hitMissile, 0) << c.startX;
        EXPECT_EQ(gPanelGrid[2][c.expectCol + 1].hitMissile, 0) << c.startX;
    }
    // Past the screen's edge the missile ends; the border panel under it is left unmarked.
    MissileSlot gone{};
    gone.active = 1;
    gone.x = 640;
    gone.row = 2;
    gone.col = 7;
    gPanelGrid[2][7].hitMissile = 1;
    FlyMissile(gone, 1, &PanelCell::hitMissile);
    EXPECT_EQ(gone.active, 0);
    EXPECT_EQ(gPanelGrid[2][7].hitMissile, 0);
}
