// Panel changes (three per half, first in first out) and the panel steal of
// 双隕's charge shot.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"

namespace {

// Side 2 fills its three changes. A fourth, at row 3 column 4, turns the oldest (row 1, column 4)
// back to normal, and the other two renumber to ages 1 and 2 with the new one as 3. PanelChange
// takes the column before the row, while the grids are indexed [row][col].
TEST(PanelChange, AHalfKeepsAtMostThreeChangedPanels) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    PanelChange(4, 1, PANEL_FIRE, gP2);
    PanelChange(5, 1, PANEL_WATER, gP2);
    PanelChange(6, 1, PANEL_IRON, gP2);
    EXPECT_EQ(gP2.changedPanelCount, 3);
    PanelChange(4, 3, PANEL_FIRE, gP2);
    EXPECT_EQ(gPanelTypes[1][4], PANEL_NORMAL) << "the oldest change turned back";
    EXPECT_EQ(gPanelTypes[1][5], PANEL_WATER);
    EXPECT_EQ(gPanelTypes[1][6], PANEL_IRON);
    EXPECT_EQ(gPanelTypes[3][4], PANEL_FIRE);
    EXPECT_EQ(gPanelGrid[1][5].changeAge, 1);
    EXPECT_EQ(gPanelGrid[1][6].changeAge, 2);
    EXPECT_EQ(gPanelGrid[3][4].changeAge, 3);
    // The panel turned back still plays the change animation.
    EXPECT_EQ(gPanelGrid[1][4].panelChangeActive, 1);
    EXPECT_EQ(gP1.changedPanelCount, 0) << "each half counts its own";
}

// Changing a panel to the type it already has starts the animation at frame 5 but adds nothing to
// the count.
TEST(PanelChange, SameTypeOnlyAnimates) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    PanelChange(2, 2, PANEL_NORMAL, gP1);
    EXPECT_EQ(gP1.changedPanelCount, 0);
    EXPECT_EQ(gPanelGrid[2][2].panelChangeActive, 1);
    EXPECT_EQ(gPanelGrid[2][2].panelChangeFrame, 5);
}

TEST(PanelChange, BossBodyPanelsNeverChange) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    SkipToFight();
    gP2.isBoss = 1;
    // Occupant 2 on the boss's half marks the boss's body, which keeps the panel from changing and
    // from animating.
    gPanelGrid[1][5].occupant = 2;
    PanelChange(5, 1, PANEL_FIRE, gP2);
    EXPECT_EQ(gPanelTypes[1][5], PANEL_NORMAL);
    EXPECT_EQ(gPanelGrid[1][5].panelChangeActive, 0);
}

TEST(PanelChange, OffTheGridIsIgnored) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    // Column 8 and column -1 both lie outside the grid, and neither counts as a change.
    PanelChange(8, 2, PANEL_FIRE, gP2);
    PanelChange(-1, 5, PANEL_FIRE, gP1);
    EXPECT_EQ(gP1.changedPanelCount + gP2.changedPanelCount, 0);
}

// Steps until the row attack ends. The cap of 200 turns an attack that never ends into a failed
// EXPECT_LT rather than a hang.
int RunSteal() {
    int frames = 0;
    while (gP1.rowAttackActive && frames < 200) {
        StepBout();
        ++frames;
    }
    return frames;
}

TEST(PanelSteal, TakesTheFrontPanelOfTheOpponentsRow) {
    EnterBout(PANEL_NORMAL, CHAR_SOUIN, CHAR_BAKUZAN);
    SkipToFight();
    // P2's own panel is emptied and P2 moved to column 6, so column 4, the front of row 2, is free
    // to take.
    OwnPanel(gP2).occupant = 0;
    gP2.gridX = 6;
    gP1.rowAttackActive = 1;
    gP1.rowAttackRow = 2;
    EXPECT_LT(RunSteal(), 200);
    // The taken panel joins side 0 for a timer of 600, keeping home owner 1 and showing colour 0.
    EXPECT_EQ(gPanelSide[2][4], 0);
    EXPECT_EQ(gPanelGrid[2][4].stolen, 1);
    EXPECT_EQ(gPanelGrid[2][4].stealTimer, 600);
    EXPECT_EQ(gPanelGrid[2][4].homeOwner, 1);
    EXPECT_EQ(gPanelGrid[2][4].shownOwner, 0);
    EXPECT_EQ(gStealStep, 0);
}

TEST(PanelSteal, NothingChangesHandsUnderTheOpponent) {
    EnterBout(PANEL_NORMAL, CHAR_SOUIN, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP2).occupant = 0;
    // With P2 placed at column 4 the front panel must stay side 1.
    gP2.gridX = 4;
    gP1.rowAttackActive = 1;
    gP1.rowAttackRow = 2;
    EXPECT_LT(RunSteal(), 200);
    EXPECT_EQ(gPanelSide[2][4], 1);
    EXPECT_EQ(gPanelGrid[2][4].stolen, 0);
}

TEST(PanelSteal, APanelTakenBackReturnsForGood) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_SOUIN);
    SkipToFight();
    // A row attack that reaches a panel stolen from side 1's half returns it at once. The stolen
    // flag and the timer are cleared, so the panel has no pending return.
    gPanelSide[2][3] = 1;  // side 2 took it earlier
    gPanelGrid[2][3].stolen = 1;
    gPanelGrid[2][3].homeOwner = 0;
    gPanelGrid[2][3].stealTimer = 300;
    gP1.rowAttackActive = 1;
    gP1.rowAttackRow = 2;
    EXPECT_LT(RunSteal(), 200);
    EXPECT_EQ(gPanelSide[2][3], 0);
    EXPECT_EQ(gPanelGrid[2][3].stolen, 0);
    EXPECT_EQ(gPanelGrid[2][3].stealTimer, 0);
}

}  // namespace
