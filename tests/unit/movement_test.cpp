/*
 * Tests the fighter rules the battle frame applies: grid steps and their refusals under
 * ControlFighter, the water-panel lock, the upkeep pass (HP number and combo placement, occupancy
 * marks, invincibility blinking, sp refill, knock-out, gauge clamps) and forced slides to a target
 * x. Each case enters a fresh bout on normal panels, usually skips the countdown, sets fighter or
 * grid fields by hand, runs one update and checks the fields it must have set. Table-driven cases
 * use SCOPED_TRACE so a failure names its row.
 */
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/flow.h"
#include "bout/movement.h"
#include "battle_support.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "test_support.h"

namespace {

// Bit flags, so a case can press several directions at once; the priority and refusal cases depend
// on those combinations.
enum Dir { UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8 };

// A count of 1 reads as a fresh press and 0 as released; the HELD case sets 2 to show that a key
// held longer does not step.
void PressDirections(Fighter& f, int dirs) {
    f.framesUp = (dirs & UP) ? 1 : 0;
    f.framesDown = (dirs & DOWN) ? 1 : 0;
    f.framesLeft = (dirs & LEFT) ? 1 : 0;
    f.framesRight = (dirs & RIGHT) ? 1 : 0;
}

}  // namespace

TEST(Movement, StepsAndRefusals) {
    // Each obstacle is applied to the target cell or to the fighter itself just before
    // ControlFighter runs.
    enum Obstacle { NONE, OPPONENT_MARK, CLONE_MARK, BLOCK, NOT_IDLE, SLIDING, HELD };
    struct Case {
        const char* name;
        int side;
        int row, col;
        int dirs;
        Obstacle obstacle;  // put on the cell the first direction points at
        int expectRow, expectCol;
    };
    // Side 1 may stand on rows 1 to 3 and columns 1 to 3, side 2 on columns 4 to 6, and each
    // refusal case starts at one edge of that range. With two directions pressed, only the first
    // in the order up, down, left, right is tried, and a refused first choice leaves the fighter
    // where it stood. Rows 0 and 4 and columns 0 and 7 are the border of the 5 x 8 grid.
    const Case cases[] = {
        {"right inside the half", 1, 2, 2, RIGHT, NONE, 2, 3},
        {"up", 1, 2, 2, UP, NONE, 1, 2},
        {"down", 1, 2, 2, DOWN, NONE, 3, 2},
        {"left", 1, 2, 2, LEFT, NONE, 2, 1},
        {"into the opponent's half", 1, 2, 3, RIGHT, NONE, 2, 3},
        {"side 2 into the opponent's half", 2, 2, 4, LEFT, NONE, 2, 4},
        {"off the top", 1, 1, 2, UP, NONE, 1, 2},
        {"off the bottom", 1, 3, 2, DOWN, NONE, 3, 2},
        {"off the left", 1, 2, 1, LEFT, NONE, 2, 1},
        {"side 2 off the right", 2, 2, 6, RIGHT, NONE, 2, 6},
        {"onto the opponent's panel", 1, 2, 2, UP, OPPONENT_MARK, 2, 2},
        {"onto a clone", 1, 2, 2, UP, CLONE_MARK, 2, 2},
        {"onto a block", 1, 2, 2, DOWN, BLOCK, 2, 2},
        {"while busy", 1, 2, 2, RIGHT, NOT_IDLE, 2, 2},
        {"while sliding", 1, 2, 2, RIGHT, SLIDING, 2, 2},
        {"held, not pressed", 1, 2, 2, RIGHT, HELD, 2, 2},
        {"up and right: up wins", 1, 2, 2, UP | RIGHT, NONE, 1, 2},
        {"down and left: down wins", 1, 2, 2, DOWN | LEFT, NONE, 3, 2},
        {"refused up is not replaced by right", 1, 1, 2, UP | RIGHT, NONE, 1, 2},
        {"refused left is not replaced by right", 1, 2, 2, LEFT | RIGHT, BLOCK, 2, 2},
        // A record that was pushed onto the border must not step off the grid.
        {"from the border row", 1, 4, 2, DOWN, NONE, 4, 2},
        {"from the border column", 2, 2, 7, RIGHT, NONE, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bout per case, so marks, blocks and positions from an earlier case cannot leak
        // in.
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        Fighter& self = c.side == 1 ? gP1 : gP2;
        Fighter& other = c.side == 1 ? gP2 : gP1;
        PlaceFighter(self, c.row, c.col);
        PressDirections(self, c.dirs);
        // Finds the cell the first direction in priority order points at, which is where the
        // obstacle goes.
        int dRow = 0, dCol = 0;
        if (c.dirs & UP) dRow = -1;
        else if (c.dirs & DOWN) dRow = 1;
        else if (c.dirs & LEFT) dCol = -1;
        else dCol = 1;
        const int tRow = c.row + dRow, tCol = c.col + dCol;
        // The occupant holds the other side's number for an opponent and 3 for a clone; both
        // refuse the step as a block does.
        if (c.obstacle == OPPONENT_MARK) gPanelGrid[tRow][tCol].occupant = other.side;
        if (c.obstacle == CLONE_MARK) gPanelGrid[tRow][tCol].occupant = 3;
        if (c.obstacle == BLOCK) gPanelGrid[tRow][tCol].blocker = 1;
        if (c.obstacle == NOT_IDLE) self.action = ACTION_SHOT;
        if (c.obstacle == SLIDING) self.slideKind = 1;
        if (c.obstacle == HELD) self.framesRight = 2;
        const int posX = self.posX, posY = self.posY;
        ControlFighter(self, other);
        EXPECT_EQ(self.gridY, c.expectRow);
        EXPECT_EQ(self.gridX, c.expectCol);
        const bool moved = self.gridY != c.row || self.gridX != c.col;
        // The pixel position moves with the grid step, 96 per column and 60 per row: a step right
        // from column 2 to 3 adds 96 to posX, and a refused step leaves both unchanged.
        EXPECT_EQ(self.posX, posX + 96 * (self.gridX - c.col));
        EXPECT_EQ(self.posY, posY + 60 * (self.gridY - c.row));
        // A real step starts the move action on its first frame and clears the occupant mark on
        // the cell left behind.
        if (moved) {
            EXPECT_EQ(self.action, ACTION_MOVE);
            EXPECT_EQ(self.animFrame, 0);
            EXPECT_EQ(gPanelGrid[c.row][c.col].occupant, 0);
        }
    }
    // No step or refusal in the table plays a sound.
    EXPECT_TRUE(FakeCallsOf(FakeOp::PlaySoundMem).empty());
}

// Stepping onto water sets a 20-frame lock only when the panel's shown owner is 0, which counts as
// side 1's own colour here; water of the other colour and iron leave waterLock at 0.
TEST(Movement, OnlyTheOwnColouredWaterPanelLocks) {
    struct Case {
        const char* name;
        int type;
        int shownOwner;
        int lock;
    };
    const Case cases[] = {
        {"own water", PANEL_WATER, 0, 20},
        {"water in the other colour", PANEL_WATER, 1, 0},
        {"iron", PANEL_IRON, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gPanelGrid[2][3].shownOwner = c.shownOwner;
        SetPanelType(2, 3, c.type);
        gP1.framesRight = 1;
        ControlFighter(gP1, gP2);
        ASSERT_EQ(gP1.gridX, 3);
        EXPECT_EQ(gP1.waterLock, c.lock);
    }
}

TEST(Movement, WaterLockHoldsTwentyFramesAndEndsWhenPushedOff) {
    EnterBout(PANEL_WATER);
    SkipToFight();
    gP1.framesRight = 1;
    UpdateBattle();
    ASSERT_EQ(gP1.gridX, 3);
    // A fighter in any action but idle is refused steps, as the NOT_IDLE case shows, so the move
    // action is ended by hand.
    gP1.action = ACTION_IDLE;
    // Counted down by the panel: no step is taken while it lasts.
    for (int frame = 1; frame <= 19; ++frame) {
        gP1.framesLeft = 1;
        UpdateBattle();
        ASSERT_EQ(gP1.gridX, 3) << "frame " << frame;
        // The lock drops by one per frame, 18 after the first of these frames and 0 after the
        // nineteenth, so the next press steps left.
        EXPECT_EQ(gP1.waterLock, 19 - frame);
    }
    gP1.framesLeft = 1;
    UpdateBattle();
    EXPECT_EQ(gP1.gridX, 2);

    // A lock ends at once when the fighter is pushed onto a dry panel.
    gP1.action = ACTION_IDLE;
    gP1.framesLeft = 0;
    // A lock of 15 must be cleared in a single frame once the fighter stands on a normal panel,
    // not counted down.
    gP1.waterLock = 15;
    SetPanelType(2, 1, PANEL_NORMAL);
    PlaceFighter(gP1, 2, 1);
    UpdateBattle();
    EXPECT_EQ(gP1.waterLock, 0);
}

TEST(Upkeep, HpNumberAndComboPositions) {
    struct Case {
        int hpShown, hpOffset;
    };
    // The HP number's x is the side's starting panel x plus an offset that shrinks by 10 per
    // digit: 68 for four digits, 58 for three, 48 for two, 38 for one, with 0 counted as one
    // digit.
    const Case cases[] = {{1400, 68}, {1000, 68}, {999, 58}, {100, 58}, {99, 48}, {10, 48}, {9, 38}, {0, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpShown);
        EnterBout(PANEL_NORMAL);
        gP1.hpShown = c.hpShown;
        gP2.hpShown = c.hpShown;
        UpdateFighterUpkeep(gP1, gP2);
        UpdateFighterUpkeep(gP2, gP1);
        EXPECT_EQ(gP1.hpNumberX, gPanelGrid[2][2].x + c.hpOffset);
        EXPECT_EQ(gP2.hpNumberX, gPanelGrid[2][5].x + c.hpOffset);
    }
    struct Combo {
        int count, shownX1;
        int slide1After, slide2After;
    };
    // A count of 1 leaves comboSlide where it is; from 2 up the slide moves 30 toward zero this
    // frame. Side 1's shown x grows by 30 per digit, 15 for one digit to 75 for three, while side
    // 2 stays at 510.
    const Combo combos[] = {{1, 15, -100, 100}, {2, 15, -70, 70}, {10, 45, -70, 70}, {100, 75, -70, 70}};
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.count);
        EnterBout(PANEL_NORMAL);
        gP1.comboCount = gP2.comboCount = c.count;
        gP1.comboSlide = -100;
        gP2.comboSlide = 100;
        UpdateFighterUpkeep(gP1, gP2);
        UpdateFighterUpkeep(gP2, gP1);
        EXPECT_EQ(gP1.comboShownX, c.shownX1);
        EXPECT_EQ(gP2.comboShownX, 510);
        EXPECT_EQ(gP1.comboSlide, c.slide1After);
        EXPECT_EQ(gP2.comboSlide, c.slide2After);
    }
}

TEST(Upkeep, ComboSlidesInAndStops) {
    EnterBout(PANEL_NORMAL);
    gP1.comboCount = 3;
    gP1.comboSlide = -100;
    // From -100 in steps of 30 the fourth frame would pass zero; the slide stops at 0 and stays
    // there on the fifth.
    for (int i = 0; i < 5; ++i) UpdateFighterUpkeep(gP1, gP2);
    EXPECT_EQ(gP1.comboSlide, 0);
}

// Upkeep writes the occupant marks: 1 on side 1's cell, 3 on an active clone's cell, and 2 on each
// cell of the boss's 3 x 3 block on rows 1 to 3, columns 4 to 6; other cells stay 0.
TEST(Upkeep, OccupancyOfFightersClonesAndTheBoss) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    gClones[1].active = 1;
    gClones[1].row = 1;
    gClones[1].col = 3;
    UpdateFighterUpkeep(gP1, gP2);
    UpdateFighterUpkeep(gP2, gP1);
    EXPECT_EQ(gPanelGrid[2][2].occupant, 1);
    EXPECT_EQ(gPanelGrid[1][3].occupant, 3);
    for (int row = 1; row <= 3; ++row)
        for (int col = 4; col <= 6; ++col) EXPECT_EQ(gPanelGrid[row][col].occupant, 2) << row << "," << col;
    EXPECT_EQ(gPanelGrid[1][1].occupant, 0);
}

TEST(Upkeep, InvincibilityBlinksAndEnds) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gP1.invincibleTimer = 9;
    // Nine frames of invincibility: hidden on frames 0 to 5, then shown on 6 and 8 only, ending
    // with timer and blink counter at 0.
    const int expectedVisible[] = {0, 0, 0, 0, 0, 0, 1, 0, 1};
    for (int frame = 0; frame < 9; ++frame) {
        UpdateFighterUpkeep(gP1, gP2);
        EXPECT_EQ(gP1.visible, expectedVisible[frame]) << "frame " << frame;
    }
    EXPECT_EQ(gP1.invincibleTimer, 0);
    EXPECT_EQ(gP1.blinkCounter, 0);
}

TEST(Upkeep, InvincibilityHoldsDuringAFreezeAndEndsUnderACannonPush) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    // During a super's execution the timer stands still while the blink counter still advances.
    gSuperPhase = SUPER_EXEC;
    gP1.invincibleTimer = 20;
    UpdateFighterUpkeep(gP1, gP2);
    EXPECT_EQ(gP1.invincibleTimer, 20);
    EXPECT_EQ(gP1.blinkCounter, 1);
    // A push slide while the opponent's super2Kind is 6 ends invincibility at once and leaves the
    // fighter shown.
    gP2.super2Kind = 6;
    gP1.slideKind = 2;
    UpdateFighterUpkeep(gP1, gP2);
    EXPECT_EQ(gP1.invincibleTimer, 0);
    EXPECT_EQ(gP1.blinkCounter, 0);
    EXPECT_EQ(gP1.visible, 1);
}

TEST(Upkeep, SpecialPointsRefillOnlyWhenNothingIsOut) {
    struct Case {
        const char* name;
        // A null member pointer leaves the fighter idle with nothing set.
        int Fighter::*field;
        int value;
        int expectedSp;
    };
    // From 20 the refill adds 1 per frame only when idle or plainly shooting; each move, effect or
    // charge level listed holds sp at 20. sp is kept in 0 to 50, so 50 stays and -5 becomes 0.
    const Case cases[] = {
        {"idle", nullptr, 0, 21},
        {"shooting", &Fighter::action, ACTION_SHOT, 21},
        {"special 1", &Fighter::action, ACTION_SPECIAL1, 20},
        {"special 2", &Fighter::action, ACTION_SPECIAL2, 20},
        {"bomb", &Fighter::bombActive, 1, 20},
        {"whirlwind", &Fighter::whirlwindOut, 1, 20},
        {"wave", &Fighter::waveActive, 1, 20},
        {"tree", &Fighter::treeActive, 1, 20},
        {"sickle", &Fighter::ritasizeActive, 1, 20},
        {"wide sword", &Fighter::wideSwordActive, 1, 20},
        {"warp busy", &Fighter::warpBusy, 1, 20},
        {"warp", &Fighter::warpState, 2, 20},
        {"decoy", &Fighter::decoyState, 1, 20},
        {"spear tip", &Fighter::spearTipActive, 1, 20},
        {"accumulation", &Fighter::accumActive, 1, 20},
        {"charge level", &Fighter::chargeLevel, 2, 20},
        {"kogarashi", &Fighter::kogarashiActive, 1, 20},
        {"absorption", &Fighter::absorbFxActive, 1, 20},
        {"clone absorption", &Fighter::cloneAbsorbFxActive, 1, 20},
        {"radius 1", &Fighter::radius1Active, 1, 20},
        {"radius 2", &Fighter::radius2Active, 1, 20},
        {"boss burst", &Fighter::bossBurstActive, 1, 20},
        {"full", &Fighter::sp, 50, 50},
        {"below zero", &Fighter::sp, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gP1.sp = 20;
        if (c.field) gP1.*c.field = c.value;
        UpdateFighterUpkeep(gP1, gP2);
        EXPECT_EQ(gP1.sp, c.expectedSp);
    }
}

TEST(Upkeep, SpecialPointsWaitForMissilesFreezesAndPause) {
    struct Case {
        const char* name;
        int missileA, missileB, superPhase, paused;
    };
    // An active missile of either kind, a super cut-in, or the pause each hold sp at 20 by itself.
    const Case cases[] = {
        {"missile A out", 1, 0, SUPER_NONE, 0},
        {"missile B out", 0, 1, SUPER_NONE, 0},
        {"super freeze", 0, 0, SUPER_CUTIN, 0},
        {"paused", 0, 0, SUPER_NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gP1.sp = 20;
        gMissilesA[1][1].active = c.missileA;
        gMissilesB[1][2].active = c.missileB;
        gSuperPhase = c.superPhase;
        gPaused = c.paused;
        UpdateFighterUpkeep(gP1, gP2);
        EXPECT_EQ(gP1.sp, 20);
    }
}

TEST(Upkeep, BossRefillsOutsideItsAttackActions) {
    // Boss actions 2 to 5 hold the refill; actions 0, 1 and 6 let sp rise from 30 to 31.
    const int expected[] = {31, 31, 30, 30, 30, 30, 31};
    for (int action = 0; action <= 6; ++action) {
        SCOPED_TRACE(action);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
        SkipToFight();
        gP2.sp = 30;
        gP2.action = action;
        UpdateFighterUpkeep(gP2, gP1);
        EXPECT_EQ(gP2.sp, expected[action]);
    }
}

TEST(Upkeep, KnockOutClearsStatusesAndTheBossFallsInItsOwnAction) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    SkipToFight();
    // One upkeep call raises HP below zero to 0, puts the boss in action 6, ends the bout with
    // side 1 the winner and clears every status listed below.
    gP2.hp = -12;
    gP2.barrierActive = gP2.poisoned = gP2.confused = 1;
    gP2.decoyState = 2;
    gP2.invincibleTimer = 5;
    gP2.hasteTimer = 9;
    gP2.charging = 1;
    UpdateFighterUpkeep(gP2, gP1);
    EXPECT_EQ(gP2.hp, 0);
    EXPECT_EQ(gP2.action, 6);
    EXPECT_EQ(gBattlePhase, PHASE_END);
    EXPECT_EQ(gP1.won, 1);
    for (int value : {gP2.barrierActive, gP2.poisoned, gP2.confused, gP2.decoyState, gP2.invincibleTimer,
                      gP2.hasteTimer, gP2.charging})
        EXPECT_EQ(value, 0);
}

TEST(Upkeep, GaugesAreClamped) {
    EnterBout(PANEL_NORMAL);
    // Both the gauge and its shown value are capped at 100.
    gP1.superGauge = 130;
    gP1.superGaugeShown = 101;
    UpdateFighterUpkeep(gP1, gP2);
    EXPECT_EQ(gP1.superGauge, 100);
    EXPECT_EQ(gP1.superGaugeShown, 100);
}

TEST(ForcedSlide, PullsAndPushesToTheTargetAndSnaps) {
    struct Case {
        const char* name;
        int side, kind, knockedBack;
        int start, target;
        int framesToArrive;
    };
    // Positions are pixels: a pull or push covers 96, one column, and arrives on the fourth call;
    // a throw to the back covers 192 and arrives on the second. Side 1 is pulled toward larger x
    // and side 2 toward smaller.
    const Case cases[] = {
        {"side 1 pulled", 1, 1, 0, 110, 206, 4},
        {"side 2 pulled", 2, 1, 0, 350, 254, 4},
        {"side 1 pushed back", 1, 2, 0, 206, 110, 4},
        {"side 2 pushed back", 2, 2, 0, 254, 350, 4},
        {"side 1 thrown to the back", 1, 2, 1, 206, 14, 2},
        {"side 2 thrown to the back", 2, 2, 1, 350, 542, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare Fighter with only the slide fields set, so UpdateForcedSlide runs without a bout.
        Fighter f;
        f.side = c.side;
        f.slideKind = c.kind;
        f.knockedBack = c.knockedBack;
        f.posX = c.start;
        f.slideTargetX = c.target;
        // Every call before the last leaves the slide running; the last must land exactly on the
        // target and clear knockedBack.
        for (int i = 1; i < c.framesToArrive; ++i) UpdateForcedSlide(f);
        EXPECT_NE(f.slideKind, 0);
        UpdateForcedSlide(f);
        EXPECT_EQ(f.slideKind, 0);
        EXPECT_EQ(f.posX, c.target);
        EXPECT_EQ(f.knockedBack, 0);
    }
}
