/*
 * Tests the panel rules of a bout: fire, water and iron under a fighter, the return of stolen
 * panels, the per-cell effect timers and the blocks. Each test starts with EnterBout, and with
 * SkipToFight where it needs the fight phase. It then writes straight into the shared globals
 * (gPanelGrid, gPanelSide, gBlocks, gP1, gP2 and the phase flags) and drives one update function,
 * or UpdateBattle for whole frames, before reading the fields back. The helpers below build stolen
 * panels and placed blocks directly rather than playing the moves that make them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bout/blocks.h"
#include "bout/flow.h"
#include "bout/movement.h"
#include "bout/panel_timers.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "test_support.h"

namespace {

// One frame of the two ownership calls the battle makes.
void OwnershipFrame() {
    // P1 is handled before P2. The steal timers count on both calls, so one frame costs a stolen
    // panel two units.
    UpdatePanelOwnership(gP1);
    UpdatePanelOwnership(gP2);
}

// A panel of the right half taken by the left side.
void StealForLeft(int row, int col, int timer) {
    // This leaves the state a steal produces, as the PanelSteal tests check it: home owner 1, side
    // 0 and shown in colour 0.
    PanelCell& cell = gPanelGrid[row][col];
    cell.stolen = 1;
    cell.homeOwner = 1;
    cell.stealTimer = timer;
    cell.shownOwner = 0;
    gPanelSide[row][col] = 0;
}

// Fills a record that stands at once. The +8/-53 offset is the drawn position the Blocks tests
// compare x against. buildFrame is left as it is, so callers set 9 when they need a complete
// block.
Block& PlaceBlock(int index, int row, int col) {
    Block& block = gBlocks[index];
    block.placed = 1;
    block.durability = 300;
    block.life = 1500;
    block.visible = 1;
    block.row = row;
    block.col = col;
    block.x = gPanelGrid[row][col].x + 8;
    block.y = gPanelGrid[row][col].y - 53;
    return block;
}

}  // namespace

// Fire takes one hit point when gBattleFrame is a multiple of ten and the fire shows the fighter's
// own colour (shownOwner is side minus one). It never takes the last point: 500 at frame 30
// becomes 499, frame 31 leaves 500, 2 becomes 1 and 1 stays 1.
TEST(PanelEffects, FireBurnsEveryTenthFrameButNeverBelowOne) {
    struct Case {
        const char* name;
        int side, shownOwner, hp, frame, expectedHp;
    };
    const Case cases[] = {
        {"own fire, tenth frame", 1, 0, 500, 30, 499},
        {"own fire, other frame", 1, 0, 500, 31, 500},
        {"at two", 1, 0, 2, 40, 1},
        {"at one", 1, 0, 1, 40, 1},
        {"side 2 own fire", 2, 1, 500, 10, 499},
        {"fire in the other colour", 1, 1, 500, 30, 500},
        {"side 2 on the left colour", 2, 0, 500, 30, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        Fighter& f = c.side == 1 ? gP1 : gP2;
        OwnPanel(f).shownOwner = c.shownOwner;
        SetPanelType(f.gridY, f.gridX, PANEL_FIRE);
        f.hp = c.hp;
        gBattleFrame = c.frame;
        TickPanelEffects(f);
        EXPECT_EQ(f.hp, c.expectedHp);
    }
}

// The water lock drops by one a tick on water and stops at zero, while any other panel type sets
// it straight to zero.
TEST(PanelEffects, WaterLockCountsDownOnWaterAndClearsElsewhere) {
    struct Case {
        const char* name;
        int type, lock, expected;
    };
    const Case cases[] = {
        {"on water", PANEL_WATER, 20, 19},
        {"on water at zero", PANEL_WATER, 0, 0},
        {"pushed onto normal", PANEL_NORMAL, 12, 0},
        {"pushed onto fire", PANEL_FIRE, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(c.type);
        gP1.waterLock = c.lock;
        TickPanelEffects(gP1);
        EXPECT_EQ(gP1.waterLock, c.expected);
    }
}

// Each tick rolls GetRand(120) once unless the fighter is already paralysed. A zero paralyses for
// 60. decoyState 2 blocks the paralysis but still spends the roll, while decoyState 1 does not
// block it.
TEST(PanelEffects, IronParalysesOnAZeroRollUnlessAlreadyParalysedOrWarped) {
    struct Case {
        const char* name;
        int paralyzed, decoyState, roll;
        int expectParalyzed, expectTimer;
        size_t rolls;
    };
    // Only a zero of the 121 values of GetRand(120) paralyses: one frame in
    // 121 on average (the kit's generator gives each value equally often).
    const Case cases[] = {
        {"zero roll", 0, 0, 0, 1, 60, 1},
        {"lowest other roll", 0, 0, 1, 0, 0, 1},
        {"middle roll", 0, 0, 60, 0, 0, 1},
        {"highest roll", 0, 0, 120, 0, 0, 1},
        {"already paralysed: no roll", 1, 0, 0, 1, 33, 0},
        {"decoy broken", 0, 2, 0, 0, 0, 1},
        {"decoy up", 0, 1, 0, 1, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_IRON);
        gP1.paralyzed = c.paralyzed;
        gP1.paralysisTimer = c.paralyzed ? 33 : 0;
        gP1.decoyState = c.decoyState;
        // FakeRandRequests records the argument of each request, so an empty list proves that no
        // roll was made.
        FakeScriptRand({c.roll});
        TickPanelEffects(gP1);
        EXPECT_EQ(gP1.paralyzed, c.expectParalyzed);
        EXPECT_EQ(gP1.paralysisTimer, c.expectTimer);
        EXPECT_EQ(FakeRandRequests().size(), c.rolls);
        if (c.rolls) {
            EXPECT_EQ(FakeRandRequests()[0], 120);
        }
    }
}

// Both panels start with timer 6 on the right half. Column 5 returns on frame 3, and column 4 only
// starts counting once column 5 is home, so it returns three frames later, on frame 6.
TEST(PanelOwnership, StolenPanelsReturnOneAfterTheOtherNearestHomeFirst) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    // P2 stands off row 2, so neither stolen panel is occupied.
    PlaceFighter(gP2, 1, 6);
    StealForLeft(2, 4, 6);
    StealForLeft(2, 5, 6);
    int returned4 = 0, returned5 = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        UpdateBattle();
        if (!returned4 && !gPanelGrid[2][4].stolen) returned4 = frame;
        if (!returned5 && !gPanelGrid[2][5].stolen) returned5 = frame;
    }
    // Two calls per frame: a timer of 6 lasts three frames once it may count.
    EXPECT_EQ(returned5, 3);
    EXPECT_EQ(returned4, 6);
    EXPECT_EQ(gPanelSide[2][4], 1);
    EXPECT_EQ(gPanelSide[2][5], 1);
    EXPECT_EQ(gPanelGrid[2][4].shownOwner, 1);
    EXPECT_EQ(gPanelGrid[2][4].panelImage, 1);
}

// A stolen panel whose timer has run out is held at 1 while a fighter stands on it or either
// side's warp is busy. It returns on the first frame after the hold ends.
TEST(PanelOwnership, AStolenPanelWaitsWhileOccupiedOrAWarpIsBusy) {
    enum Hold { STANDING, P1_WARP, P2_WARP };
    for (Hold hold : {STANDING, P1_WARP, P2_WARP}) {
        SCOPED_TRACE(hold);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        StealForLeft(2, 3, 0);
        PlaceFighter(gP1, 2, 3);
        // In the warp cases P1 leaves the panel again, so only the warp flag is holding it.
        if (hold != STANDING) PlaceFighter(gP1, 1, 1);
        if (hold == P1_WARP) gP1.warpBusy = 1;
        if (hold == P2_WARP) gP2.warpBusy = 1;
        for (int frame = 0; frame < 5; ++frame) UpdateBattle();
        EXPECT_EQ(gPanelGrid[2][3].stolen, 1);
        EXPECT_EQ(gPanelGrid[2][3].stealTimer, 1);
        EXPECT_EQ(gPanelSide[2][3], 0);
        if (hold == STANDING) PlaceFighter(gP1, 1, 1);
        gP1.warpBusy = gP2.warpBusy = 0;
        gPanelGrid[2][3].occupant = 0;
        UpdateBattle();
        EXPECT_EQ(gPanelGrid[2][3].stolen, 0);
        EXPECT_EQ(gPanelSide[2][3], 1);
    }
}

// Each case stops the bout a different way: pause, the super's execution freeze, the ready
// countdown and the end phase. In every one the timer of 300 must stay unchanged after a full
// ownership frame.
TEST(PanelOwnership, TimersStandStillWhenTheBoutIsNotRunning) {
    struct Case {
        const char* name;
        int paused, superPhase, battlePhase;
    };
    const Case cases[] = {
        {"paused", 1, SUPER_NONE, PHASE_FIGHT},
        {"super freeze", 0, SUPER_EXEC, PHASE_FIGHT},
        {"countdown", 0, SUPER_NONE, PHASE_READY},
        {"end", 0, SUPER_NONE, PHASE_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        StealForLeft(1, 6, 300);
        gPaused = c.paused;
        gSuperPhase = c.superPhase;
        gBattlePhase = c.battlePhase;
        OwnershipFrame();
        EXPECT_EQ(gPanelGrid[1][6].stealTimer, 300);
    }
}

// With timer 150 the panel blinks. For four frames it shows the stealing colour 0, then for six
// frames the home colour 1, and then the pattern repeats. The image index follows as 2 * type +
// shown colour.
TEST(PanelOwnership, AReturningPanelBlinksBetweenTheColours) {
    EnterBout(PANEL_IRON);
    StealForLeft(3, 4, 150);  // countdown phase: the timer holds, the blink runs
    const int owners[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    for (int frame = 0; frame < 11; ++frame) {
        OwnershipFrame();
        EXPECT_EQ(gPanelGrid[3][4].shownOwner, owners[frame]) << "frame " << frame;
        EXPECT_EQ(gPanelGrid[3][4].panelImage, 2 * PANEL_IRON + owners[frame]);
    }
    StealForLeft(3, 5, 201);  // not yet in its last 200 units
    OwnershipFrame();
    EXPECT_EQ(gPanelGrid[3][5].stealBlink, 0);
}

// Columns 0 and 7 lie outside the six playing columns. A timer of 3 must still drop to 1 in one
// frame, so the check of the neighbour toward home does not hold these panels.
TEST(PanelOwnership, StolenMarksOnTheBorderStayInsideTheGrid) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gPanelGrid[2][0].stolen = 1;
    gPanelGrid[2][0].homeOwner = 0;  // its neighbour toward home would be column -1
    gPanelGrid[2][0].stealTimer = 3;
    gPanelGrid[2][7].stolen = 1;
    gPanelGrid[2][7].homeOwner = 1;  // and column 8 here
    gPanelGrid[2][7].stealTimer = 3;
    OwnershipFrame();
    EXPECT_EQ(gPanelGrid[2][0].stealTimer, 1);
    EXPECT_EQ(gPanelGrid[2][7].stealTimer, 1);
}

// The ownership update also clamps hit points to maxHp. It ends a barrier whose hp has gone
// negative and resets that hp to zero.
TEST(PanelOwnership, ClampsHitPointsAndEndsASpentBarrier) {
    EnterBout(PANEL_NORMAL);
    gP1.hp = gP1.maxHp + 100;
    gP1.barrierActive = 1;
    gP1.barrierHp = -20;
    UpdatePanelOwnership(gP1);
    EXPECT_EQ(gP1.hp, gP1.maxHp);
    EXPECT_EQ(gP1.barrierActive, 0);
    EXPECT_EQ(gP1.barrierHp, 0);
}

// An effect's frame advances only on even battle frames. After frames 1 to 2*images-1 it sits on
// its last image with the effect still on. The next even frame ends the effect, resets its frame
// and clears its mark: a panel change of 11 images reaches frame 10 at battle frame 21 and ends at
// frame 22.
TEST(PanelTimers, EffectsAdvanceOnEvenFramesAndEndWithTheirMarks) {
    struct Case {
        const char* name;
        // Pointers to members let one loop drive each effect's own fields.
        int PanelCell::*active;
        int PanelCell::*frame;
        int images;
        int PanelCell::*mark;  // cleared when the effect ends, or null
    };
    const Case cases[] = {
        {"panel change", &PanelCell::panelChangeActive, &PanelCell::panelChangeFrame, 11, nullptr},
        {"slash", &PanelCell::slashFxActive, &PanelCell::slashFxFrame, 4, &PanelCell::hitSuper},
        {"wave", &PanelCell::waveFxActive, &PanelCell::waveFxFrame, 8, nullptr},
        {"spikes", &PanelCell::spikesActive, &PanelCell::spikesFrame, 5, &PanelCell::hitSuper},
        {"requiem", &PanelCell::requiemActive, &PanelCell::requiemFrame, 8, &PanelCell::hitRequiem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        PanelCell& cell = gPanelGrid[2][4];
        cell.*c.active = 1;
        if (c.mark) cell.*c.mark = 1;
        gBattleFrame = 0;
        for (int i = 1; i < 2 * c.images; ++i) {
            ++gBattleFrame;
            UpdatePanelEffectTimers();
        }
        EXPECT_EQ(cell.*c.active, 1);
        EXPECT_EQ(cell.*c.frame, c.images - 1);
        if (c.mark) {
            EXPECT_EQ(cell.*c.mark, 1);
        }
        ++gBattleFrame;
        UpdatePanelEffectTimers();
        EXPECT_EQ(cell.*c.active, 0);
        EXPECT_EQ(cell.*c.frame, 0);
        if (c.mark) {
            EXPECT_EQ(cell.*c.mark, 0);
        }
    }
}

// The explosion advances on every call, with gBattleFrame untouched, so 14 calls reach image 13
// and the 15th ends it. Its frame goes back to -1, the value of an idle explosion. danger,
// hitBomb, hitTimeBombBlast (even at value 2), hitSp2Kind13 and hitBossBurst are cleared.
TEST(PanelTimers, ExplosionRunsFourteenImagesThenClearsItsMarks) {
    EnterBout(PANEL_NORMAL);
    PanelCell& cell = gPanelGrid[1][2];
    cell.explosionActive = 1;
    cell.danger = 1;
    cell.hitBomb = 1;
    cell.hitSp1Kind4 = 2;  // only a mark of value 1 is this explosion's
    cell.hitTimeBombBlast = 2;
    cell.hitSp2Kind13 = 1;
    cell.hitBossBurst = 1;
    for (int i = 0; i < 14; ++i) UpdatePanelEffectTimers();
    EXPECT_EQ(cell.explosionFrame, 13);
    EXPECT_EQ(cell.explosionActive, 1);
    UpdatePanelEffectTimers();
    EXPECT_EQ(cell.explosionActive, 0);
    EXPECT_EQ(cell.explosionFrame, -1);
    EXPECT_EQ(cell.danger, 0);
    EXPECT_EQ(cell.hitBomb, 0);
    EXPECT_EQ(cell.hitSp1Kind4, 2);
    EXPECT_EQ(cell.hitTimeBombBlast, 0);
    EXPECT_EQ(cell.hitSp2Kind13, 0);
    EXPECT_EQ(cell.hitBossBurst, 0);
}

// When an explosion at its last image ends during SUPER_EXEC, with P2's super kind 6 active,
// hitSuper clears on columns 1, 2, 5 and 6 of rows 1 to 3. Columns 3 and 4 keep it, and P2's combo
// count drops to zero.
TEST(PanelTimers, TheCannonSupersBlastEndsItsMarksAndTheUsersCombo) {
    EnterBout(PANEL_NORMAL);
    gSuperPhase = SUPER_EXEC;
    gP2.superActive = 1;
    gP2.super1Kind = 6;
    gP2.comboCount = 7;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col) gPanelGrid[row][col].hitSuper = 1;
    gPanelGrid[2][1].explosionActive = 1;
    gPanelGrid[2][1].explosionFrame = 13;
    UpdatePanelEffectTimers();
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 6; ++col) {
            const bool blasted = col == 1 || col == 2 || col == 5 || col == 6;
            EXPECT_EQ(gPanelGrid[row][col].hitSuper, blasted ? 0 : 1) << row << "," << col;
        }
    }
    EXPECT_EQ(gP2.comboCount, 0);
}

// The image changes every fourth battle frame: 0 on frames 1 to 3, 1 on frames 4 to 7 and 0 again
// on frame 8. The timer loses one per call, so 9 becomes 1 after eight calls, and the call after
// that ends the whirlwind. Ending it clears hitSp1Kind3, danger and both fighters' whirlwindOut.
TEST(PanelTimers, WhirlwindTogglesEveryFourthFrameAndEnds) {
    EnterBout(PANEL_NORMAL);
    PanelCell& cell = gPanelGrid[3][5];
    cell.whirlwindActive = 1;
    cell.whirlwindTimer = 9;
    cell.hitSp1Kind3 = 1;
    cell.danger = 1;
    gP1.whirlwindOut = 1;
    gP2.whirlwindOut = 1;
    gBattleFrame = 0;
    const int images[] = {0, 0, 0, 1, 1, 1, 1, 0};
    for (int frame : images) {
        ++gBattleFrame;
        UpdatePanelEffectTimers();
        EXPECT_EQ(cell.whirlwindFrame, frame);
    }
    gSuperPhase = SUPER_CUTIN;  // stands still in a freeze
    UpdatePanelEffectTimers();
    EXPECT_EQ(cell.whirlwindTimer, 1);
    gSuperPhase = SUPER_NONE;
    UpdatePanelEffectTimers();
    EXPECT_EQ(cell.whirlwindActive, 0);
    EXPECT_EQ(cell.hitSp1Kind3, 0);
    EXPECT_EQ(cell.danger, 0);
    EXPECT_EQ(gP1.whirlwindOut, 0);
    EXPECT_EQ(gP2.whirlwindOut, 0);
}

// While paused, the explosion never starts (its frame stays -1), and neither the panel change nor
// the block spark advances.
TEST(PanelTimers, NothingMovesWhilePaused) {
    EnterBout(PANEL_NORMAL);
    gPaused = 1;
    gPanelGrid[1][1].explosionActive = 1;
    gPanelGrid[1][1].panelChangeActive = 1;
    gBlocks[4].sparkActive = 1;
    for (int i = 0; i < 4; ++i) {
        ++gBattleFrame;
        UpdatePanelEffectTimers();
    }
    EXPECT_EQ(gPanelGrid[1][1].explosionFrame, -1);
    EXPECT_EQ(gPanelGrid[1][1].panelChangeFrame, 0);
    EXPECT_EQ(gBlocks[4].sparkFrame, 0);
}

// A spark advances one frame per call, whatever gBattleFrame is. The fifth call ends it and resets
// the frame.
TEST(PanelTimers, BlockSparksLastFiveFrames) {
    EnterBout(PANEL_NORMAL);
    gBlocks[4].sparkActive = 1;
    for (int i = 0; i < 4; ++i) UpdatePanelEffectTimers();
    EXPECT_EQ(gBlocks[4].sparkFrame, 4);
    UpdatePanelEffectTimers();
    EXPECT_EQ(gBlocks[4].sparkActive, 0);
    EXPECT_EQ(gBlocks[4].sparkFrame, 0);
}

// Over nine updates the block builds to frame 9 and marks its panel as a blocker. It ages only
// from the completing update on, so 502 becomes 501. A super freeze stops the ageing. At life 1
// the next update frees the record and lifts the blocker.
TEST(Blocks, BuildStandAgeAndVanish) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Block& block = PlaceBlock(3, 1, 3);
    block.life = 502;
    for (int i = 0; i < 9; ++i) UpdateBlocks();
    EXPECT_EQ(block.buildFrame, 9);
    EXPECT_EQ(block.life, 501);  // ages only once complete
    EXPECT_EQ(gPanelGrid[1][3].blocker, 1);
    gSuperPhase = SUPER_EXEC;
    UpdateBlocks();
    EXPECT_EQ(block.life, 501);
    gSuperPhase = SUPER_NONE;
    // The last 500 frames blink: hidden for 4 updates, shown for 6.
    const int visible[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    for (int v : visible) {
        UpdateBlocks();
        EXPECT_EQ(block.visible, v);
    }
    block.life = 1;
    UpdateBlocks();
    EXPECT_EQ(block.placed, 0);  // the record is wholly cleared
    EXPECT_EQ(gPanelGrid[1][3].blocker, 0);
}

// A complete block explodes under occupant 1, 2 or 3. The explosion marks hitSuper, starts an
// explosion, plays one sound, frees the record and clears the panel's blocker. Side 1 also clears
// the blocker in column 4 and side 2 the one in column 2, while a clone (3) clears neither. A
// block still building, or one with nobody on it, stays.
TEST(Blocks, ACompleteBlockExplodesUnderWhateverStandsOnIt) {
    struct Case {
        const char* name;
        int occupant;
        int buildFrame;
        bool explodes;
        int clearedCol;  // neighbour that loses its blocker, or -1
    };
    const Case cases[] = {
        {"side 1", 1, 9, true, 4},
        {"side 2", 2, 9, true, 2},
        {"clone", 3, 9, true, -1},
        {"still building", 2, 5, false, -1},
        {"nobody", 0, 9, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        Block& block = PlaceBlock(0, 3, 3);
        block.buildFrame = c.buildFrame;
        gPanelGrid[3][3].occupant = c.occupant;
        gPanelGrid[3][2].blocker = 1;
        gPanelGrid[3][4].blocker = 1;
        UpdateBlocks();
        const PanelCell& panel = gPanelGrid[3][3];
        EXPECT_EQ(panel.hitSuper, c.explodes ? 1 : 0);
        EXPECT_EQ(panel.explosionActive, c.explodes ? 1 : 0);
        // Sound plays are queued as events, and this flushes them before counting.
        PlayEventsSoFar();
        EXPECT_EQ(FakePlayCount(gSndExplosion), c.explodes ? 1 : 0);
        EXPECT_EQ(gBlocks[0].placed, c.explodes ? 0 : 1);
        EXPECT_EQ(panel.blocker, c.explodes ? 0 : 1);
        EXPECT_EQ(gPanelGrid[3][2].blocker, c.clearedCol == 2 ? 0 : 1);
        EXPECT_EQ(gPanelGrid[3][4].blocker, c.clearedCol == 4 ? 0 : 1);
    }
}

// slideDir 2 moves left and 1 moves right. The block stops at column 1 or 6, or next to a standing
// block, and there its direction clears, x snaps to panel x + 8 and the panel's danger clears.
// Only the stop column and the wall keep a blocker.
TEST(Blocks, APushedBlockSlidesUntilTheBorderOrAnotherBlock) {
    struct Case {
        const char* name;
        int startCol, dir;
        int wallCol;  // a standing block, or -1
        int stopCol;
    };
    const Case cases[] = {
        {"left to the border", 3, 2, -1, 1},
        {"right to the border", 4, 1, -1, 6},
        {"left into a block", 5, 2, 2, 3},
        {"right into a block", 1, 1, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        PlaceFighter(gP1, 1, 1);
        // The fighters stand on row 1, so nothing on row 2 is stepped on.
        PlaceFighter(gP2, 1, 6);
        Block& block = PlaceBlock(1, 2, c.startCol);
        block.buildFrame = 9;
        block.slideDir = c.dir;
        gPanelGrid[2][c.stopCol].danger = 1;
        if (c.wallCol >= 0) PlaceBlock(0, 2, c.wallCol).buildFrame = 9;
        for (int frame = 0; frame < 40; ++frame) {
            // Each frame slides before the update, and 40 frames cover the longest slide.
            SlideBlocks();
            UpdateBlocks();
        }
        EXPECT_EQ(block.slideDir, 0);
        EXPECT_EQ(block.col, c.stopCol);
        EXPECT_EQ(block.x, gPanelGrid[2][c.stopCol].x + 8);
        EXPECT_EQ(gPanelGrid[2][c.stopCol].danger, 0);
        for (int col = 1; col <= 6; ++col) {
            const bool blocked = col == c.stopCol || col == c.wallCol;
            EXPECT_EQ(gPanelGrid[2][col].blocker, blocked ? 1 : 0) << "column " << col;
        }
    }
}

// SlideBlocks sets durability 0 once x is at 640 or beyond the left edge at -85. The record itself
// is freed by UpdateBlocks, as the SLID_OFF case below shows.
TEST(Blocks, ABlockOffTheScreenIsGone) {
    EnterBout(PANEL_NORMAL);
    Block& right = PlaceBlock(0, 1, 6);
    right.x = 640;
    Block& left = PlaceBlock(1, 2, 1);
    left.x = -85;
    SlideBlocks();
    EXPECT_EQ(right.durability, 0);
    EXPECT_EQ(left.durability, 0);
}

// A record is freed in the pass it dies in, wherever it sits among the
// forty and whatever died before it in the same pass.
TEST(Blocks, EveryDeadRecordIsFreedInThePassItDies) {
    // The three deaths are set up in different ways. SLID_OFF sets durability 0 before the pass,
    // AGES_OUT sets life 1 and STEPPED_ON sets occupant 2 on the block's panel.
    enum Fate { STANDS, AGES_OUT, SLID_OFF, STEPPED_ON };
    struct Placed {
        int index, row, col;
        Fate fate;
    };
    struct Case {
        const char* name;
        std::vector<Placed> blocks;
    };
    const Case cases[] = {
        {"ages out behind an empty record", {{7, 1, 3, AGES_OUT}}},
        {"slid off before the pass, behind a standing one", {{0, 1, 2, STANDS}, {1, 3, 2, SLID_OFF}}},
        {"stepped on behind an empty record", {{9, 3, 3, STEPPED_ON}}},
        {"two deaths in one pass among standing records",
         {{0, 1, 1, STANDS}, {1, 1, 2, STANDS}, {2, 1, 3, AGES_OUT}, {3, 1, 4, STANDS}, {4, 3, 4, AGES_OUT},
          {5, 3, 5, STANDS}}},
        {"a late death after an early one",
         {{0, 1, 1, AGES_OUT}, {1, 1, 2, STANDS}, {38, 3, 1, STEPPED_ON}, {39, 3, 2, STANDS}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        // Occupants are cleared, so only the STEPPED_ON panels hold one.
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row) cell.occupant = 0;
        for (const Placed& p : c.blocks) {
            Block& block = PlaceBlock(p.index, p.row, p.col);
            block.buildFrame = 9;
            if (p.fate == AGES_OUT) block.life = 1;
            if (p.fate == SLID_OFF) block.durability = 0;
            if (p.fate == STEPPED_ON) gPanelGrid[p.row][p.col].occupant = 2;
        }
        UpdateBlocks();
        for (const Placed& p : c.blocks) {
            const Block& block = gBlocks[p.index];
            const bool stands = p.fate == STANDS;
            EXPECT_EQ(block.placed, stands ? 1 : 0) << "block " << p.index;
            // A standing block ages once, from 1500 to 1499. A freed record reads 0 for life and
            // x.
            EXPECT_EQ(block.life, stands ? 1499 : 0) << "block " << p.index;
            EXPECT_EQ(block.x, stands ? gPanelGrid[p.row][p.col].x + 8 : 0) << "block " << p.index;
            EXPECT_EQ(gPanelGrid[p.row][p.col].blocker, stands ? 1 : 0) << "block " << p.index;
        }
    }
}

// x at panel x - 40 puts the block's middle exactly on the edge. One slide moves it 20 units left,
// to panel x - 60, and the edge case must not count as column 1.
TEST(Blocks, ABlockWhoseMiddleLiesOnAPanelEdgeKeepsItsColumn) {
    EnterBout(PANEL_NORMAL);
    Block& block = PlaceBlock(0, 2, 2);
    block.x = gPanelGrid[2][2].x - 40;  // middle exactly on the edge of columns 1 and 2
    block.slideDir = 2;
    SlideBlocks();
    EXPECT_EQ(block.col, 2);
    EXPECT_EQ(block.x, gPanelGrid[2][2].x - 60);
}
