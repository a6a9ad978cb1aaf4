// The shot's sweep and hit, the shuriken and the boss's orb.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Columns of a row that hold a mark.
std::vector<int> MarkedColumns(int row, HitMark mark) {
    // mark is a pointer to a flag of PanelCell, and .* reads that flag in each cell; columns come
    // out in ascending order.
    std::vector<int> cols;
    for (int col = 0; col < GRID_COLS; ++col)
        if (gPanelGrid[row][col].*mark) cols.push_back(col);
    return cols;
}

// Clears the occupant of player 2's current panel before changing its row, so the old panel does
// not stay taken. The column stays the same.
void MoveP2ToRow(int row) {
    OwnPanel(gP2).occupant = 0;
    gP2.gridY = row;
}

TEST(Shot, SweepsOnePanelPerFrameToTheBorder) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    // A is pressed on frame 0 and the shot launches on frame 2. From the shooter's column 2 it
    // then marks one column per frame: 3, 4, 5, 6. On the next frame there is no mark and the shot
    // is over.
    StepBout(BTN_A);
    StepBout();
    EXPECT_EQ(gP1.shotActive, 0);
    StepBout();  // frame 2 of the shot action: launched
    EXPECT_EQ(gP1.shotActive, 1);
    EXPECT_EQ(FakePlayCount(gSndShot), 1);
    const std::vector<std::vector<int>> expected = {{3}, {4}, {5}, {6}, {}};
    for (const auto& cols : expected) {
        StepBout();
        EXPECT_EQ(MarkedColumns(2, &PanelCell::hitShot), cols);
    }
    EXPECT_EQ(gP1.shotActive, 0);
    // shotTravel returns to 0 only one frame after shotActive drops.
    StepBout();
    EXPECT_EQ(gP1.shotTravel, 0);
}

TEST(Shot, SideTwoSweepsLeftward) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    // Player 1 leaves row 2, so player 2's shot from column 5 runs to the border, marking 4, 3, 2
    // and 1.
    OwnPanel(gP1).occupant = 0;
    gP1.gridY = 3;
    StepBout(0, BTN_A);
    StepBouts(2);
    const std::vector<std::vector<int>> expected = {{4}, {3}, {2}, {1}, {}};
    for (const auto& cols : expected) {
        StepBout();
        EXPECT_EQ(MarkedColumns(2, &PanelCell::hitShot), cols);
    }
}

TEST(Shot, HitTakesOneHpAndRaisesGaugeAndCombo) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    const int hp = gP2.hp;
    StepBout(BTN_A);
    // Player 2 stays in row 2, column 5. Four frames cover the launch and columns 3 and 4, and the
    // next frame reaches column 5 and the hit.
    StepBouts(4);  // launched, then columns 3 and 4
    EXPECT_EQ(gP2.hp, hp);
    StepBout();  // column 5: the opponent
    EXPECT_EQ(gP2.hp, hp - 1);
    EXPECT_EQ(gP1.shotActive, 0);
    EXPECT_EQ(gPanelGrid[2][5].hitShot, 0);
    EXPECT_EQ(gP1.superGauge, 1);
    EXPECT_EQ(gP1.comboCount, 1);
    EXPECT_EQ(gP2.action, ACTION_IDLE) << "the shot makes nobody flinch";
}

TEST(Shot, SecondPressRestartsFromTheShooter) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    StepBout(BTN_A);
    StepBouts(4);
    EXPECT_EQ(MarkedColumns(2, &PanelCell::hitShot), std::vector<int>{4});
    StepBouts(2);  // the shot action is over
    StepBout(BTN_A);
    StepBouts(2);
    // Pressing A again after the shot action has ended starts a new shot whose count begins again
    // at the shooter.
    EXPECT_EQ(gP1.shotTravel, 0);
}

TEST(Shot, ShooterThatJumpedFarEndsItsShotOnTheGrid) {
    EnterBout(PANEL_NORMAL, CHAR_NINJA, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    gP1.shotActive = 1;
    gP1.shotMoving = 1;
    gP1.shotRow = 2;
    // Counting 4 from column 5 would put the mark beyond the last field column, so MoveShots must
    // end the shot and leave the row unmarked.
    gP1.shotTravel = 4;
    OwnPanel(gP1).occupant = 0;
    gP1.gridX = 5;  // a warp put the shooter in front of the far column
    MoveShots(gP1, gP2);
    EXPECT_EQ(gP1.shotActive, 0);
    for (int col = 0; col < GRID_COLS; ++col) EXPECT_EQ(gPanelGrid[2][col].hitShot, 0);
}

// Every shot mark on the field, as (row, column) pairs.
std::vector<std::pair<int, int>> ShotMarks() {
    // Marks are collected row by row, with columns in ascending order.
    std::vector<std::pair<int, int>> marks;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col : MarkedColumns(row, &PanelCell::hitShot)) marks.emplace_back(row, col);
    return marks;
}

// The shot is counted from its shooter's column, so a shooter that moves
// while it flies carries the count along; its mark must not stay behind on
// the panel it left (it would hit the next fighter to stand there).
TEST(Shot, AShooterMovingWhileItFliesLeavesNoMarkBehind) {
    struct Case {
        const char* what;
        void (*move)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointers that Case holds.
    const Case cases[] = {
        {"a step forward", [] { StepBout(BTN_RIGHT); }},
        {"a step back", [] { StepBout(BTN_LEFT); }},
        {"a step up", [] { StepBout(BTN_UP); }},
        {"a warp", [] {
             OwnPanel(gP1).occupant = 0;
             gP1.gridX = 4;
             StepBout();
         }},
        {"a shot from the next row at double speed", [] {
             gP1.hasteTimer = 100;
             StepBout(BTN_DOWN);
             // At most four frames let the step down finish before the new shot is fired.
             for (int i = 0; i < 4 && gP1.action != ACTION_IDLE; ++i) StepBout();
             StepBout(BTN_A);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        MoveP2ToRow(1);
        PlaceFighter(gP1, 2, 1);
        StepBout(BTN_A);
        while (gP1.action != ACTION_IDLE) StepBout();
        ASSERT_EQ(gP1.shotActive, 1) << "still flying when the shooter is free to move";
        const auto before = ShotMarks();
        ASSERT_EQ(before.size(), 1u);
        c.move();
        for (int frame = 0; frame < 12; ++frame) {
            const auto marks = ShotMarks();
            ASSERT_LE(marks.size(), 1u) << "frame " << frame;
            if (!marks.empty()) {
                EXPECT_EQ(gP1.shotActive, 1);
                // At most one mark may exist at any time, and it must sit at the shot's own row
                // and marked column, never where the shooter used to stand.
                EXPECT_EQ(marks[0], std::make_pair(gP1.shotRow, gP1.shotMarkCol));
            }
            StepBout();
        }
        EXPECT_EQ(gP1.shotActive, 0);
        EXPECT_TRUE(ShotMarks().empty());
    }
}

TEST(Shuriken, FliesInFromBehindAndIsCaughtByItsThrower) {
    EnterBout(PANEL_NORMAL, CHAR_NINJA, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    gP1.chargeKind = 9;
    gP1.chargeShotActive = 1;
    gP1.shurikenActive = 1;
    gP1.chargeShotRow = 2;
    gP1.shurikenX = 640;
    std::vector<int> columns;
    // The 40-call cap stops the loop if the shuriken is never caught.
    for (int i = 0; i < 40 && gP1.shurikenActive; ++i) {
        MoveShots(gP1, gP2);
        const auto marked = MarkedColumns(2, &PanelCell::hitChargeShot);
        ASSERT_LE(marked.size(), 1u);
        // A column is recorded only when the marked column changes, so a column held over several
        // calls counts once. The expected run is 6 to 3, and the shuriken is caught on the
        // thrower's column 2.
        if (!marked.empty() && (columns.empty() || columns.back() != marked[0])) columns.push_back(marked[0]);
    }
    EXPECT_EQ(columns, (std::vector<int>{6, 5, 4, 3}));
    EXPECT_EQ(gP1.shurikenActive, 0) << "caught on the thrower's panel";
    EXPECT_EQ(gP1.chargeShotActive, 0);
    EXPECT_EQ(gPanelGrid[2][2].hitChargeShot, 0);
}

TEST(Shuriken, EndsPastTheFarEdge) {
    EnterBout(PANEL_NORMAL, CHAR_NINJA, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP1).occupant = 0;
    // Because the thrower is not in the shuriken's row, nothing catches it; 60 calls are enough
    // for it to pass the far edge and end.
    gP1.gridY = 1;  // not in the shuriken's row
    gP1.chargeKind = 9;
    gP1.chargeShotActive = 1;
    gP1.shurikenActive = 1;
    gP1.chargeShotRow = 3;
    gP1.shurikenX = 640;
    for (int i = 0; i < 60; ++i) MoveShots(gP1, gP2);
    EXPECT_EQ(gP1.shurikenActive, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
}

TEST(BossOrb, MarksOnePanelAtATimeAndClearsWhenGone) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    SkipToFight();
    gP2.isBoss = 1;
    gP2.tardusActive = 1;
    gP2.tardusX = 470;
    gP2.tardusAux1 = 4;
    gP2.tardusAux2 = 2;
    // At most one panel may carry the value 2 at a time. The 200-call cap stops the loop if the
    // orb never ends.
    for (int i = 0; i < 200 && gP2.tardusActive; ++i) {
        MoveShots(gP2, gP1);
        int marked = 0;
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row) marked += cell.hitBossShot == 2;
        ASSERT_LE(marked, 1);
    }
    EXPECT_EQ(gP2.tardusActive, 0);
    // One more call after the orb has ended must clear every boss mark, whatever its value.
    MoveShots(gP2, gP1);
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) EXPECT_EQ(cell.hitBossShot, 0);
}

}  // namespace
