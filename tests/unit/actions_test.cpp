// The action machine: starting actions from buttons, their costs, the super
// start and the action ends.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Each test builds its own bout with EnterBout and SkipToFight, so no state is shared between
// them.
class ActionTest : public ::testing::Test {};

// Presses buttons on a standing fighter and runs only the action start.
void PressAndStart(Fighter& f, Fighter& opponent, int buttons) {
    SetButtons(f, buttons);
    // Only the action start runs, with no rest of the frame, so sp, gauge and action show that one
    // decision alone.
    StartFighterActions(f, opponent);
}

// The kind is 1-based: the test enters the bout with character kind - 1.
struct CostCase {
    int kind;
    int cost1, cost2;
    int action1, action2;  // the action each special starts in
};
// Kind 12 is not in this table; the Houju tests below cover it. Some specials start in ACTION_MOVE
// instead of a special action.
const CostCase kCostCases[] = {
    {1, 10, 20, ACTION_SPECIAL1, ACTION_SPECIAL2},  {2, 10, 20, ACTION_SPECIAL1, ACTION_SPECIAL2},
    {3, 10, 20, ACTION_SPECIAL1, ACTION_SPECIAL2},  {4, 10, 10, ACTION_SPECIAL1, ACTION_SPECIAL2},
    {5, 10, 10, ACTION_SPECIAL1, ACTION_SPECIAL2},  {6, 20, 20, ACTION_SPECIAL1, ACTION_SPECIAL2},
    {7, 10, 30, ACTION_SPECIAL1, ACTION_MOVE},      {8, 20, 30, ACTION_SPECIAL1, ACTION_SPECIAL2},
    {9, 10, 10, ACTION_SPECIAL1, ACTION_SPECIAL2},  {10, 30, 30, ACTION_MOVE, ACTION_MOVE},
    {11, 10, 10, ACTION_SPECIAL1, ACTION_SPECIAL2}, {13, 10, 10, ACTION_SPECIAL1, ACTION_SPECIAL2},
};

// One sp short, the press is refused and sp is left alone; with exactly the cost, the special
// starts and sp falls to 0. For kind 7's second special, 29 sp is refused and 30 starts it. A
// fresh bout before each press keeps one try from changing the next.
TEST_F(ActionTest, SpecialCostsExactlyTheSpNeeded) {
    for (const CostCase& c : kCostCases) {
        SCOPED_TRACE(c.kind);
        for (int second = 0; second < 2; ++second) {
            const int cost = second ? c.cost2 : c.cost1;
            const int button = second ? BTN_C : BTN_B;
            EnterBout(PANEL_NORMAL, c.kind - 1, 0);
            SkipToFight();
            gP1.sp = cost - 1;
            PressAndStart(gP1, gP2, button);
            EXPECT_EQ(gP1.action, ACTION_IDLE) << "refused with one sp too few";
            EXPECT_EQ(gP1.sp, cost - 1);

            EnterBout(PANEL_NORMAL, c.kind - 1, 0);
            SkipToFight();
            gP1.sp = cost;
            PressAndStart(gP1, gP2, button);
            EXPECT_EQ(gP1.action, second ? c.action2 : c.action1);
            EXPECT_EQ(gP1.sp, 0);
            EXPECT_EQ(second ? gP1.special2Kind : gP1.special1Kind, c.kind);
        }
    }
}

// With 30 sp, Houju's special 2 only records kind 12 and charge level 1; the fighter stays idle
// and keeps all its sp. With 29 sp, nothing is recorded.
TEST_F(ActionTest, HoujuSpecial2NeedsThirtySpButPaysOnRelease) {
    EnterBout(PANEL_NORMAL, CHAR_HOUJU, 0);
    SkipToFight();
    gP1.sp = 29;
    PressAndStart(gP1, gP2, BTN_C);
    EXPECT_EQ(gP1.special2Kind, 0);

    EnterBout(PANEL_NORMAL, CHAR_HOUJU, 0);
    SkipToFight();
    gP1.sp = 30;
    PressAndStart(gP1, gP2, BTN_C);
    EXPECT_EQ(gP1.special2Kind, 12);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.sp, 30);
    EXPECT_EQ(gP1.chargeLevel, 1);
}

// The first frame presses; 40 held frames bring level 2 and 40 more level 3. The frame with no
// button is the release, which starts the special at level 3 with 200 damage. Sp goes from 50, the
// value after SkipToFight that the super tests also rely on, down to 20.
TEST_F(ActionTest, HoujuChargedSpecial2RisesALevelEvery40FramesAndPaysOnRelease) {
    EnterBout(PANEL_NORMAL, CHAR_HOUJU, 0);
    SkipToFight();
    StepBout(BTN_C);
    for (int i = 0; i < 40; ++i) StepBout(BTN_C);
    EXPECT_EQ(gP1.chargeLevel, 2);
    StepBouts(40, BTN_C);
    EXPECT_EQ(gP1.chargeLevel, 3);
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_SPECIAL2);
    EXPECT_EQ(gP1.accumLevel, 3);
    EXPECT_EQ(gP1.accumDamage, 200);
    EXPECT_EQ(gP1.sp, 20);
    EXPECT_EQ(gP1.chargeLevel, 0);
}

// Even when the fighter has too little sp, the press sets the random kind and its timing; only the
// action and the cost are refused.
TEST_F(ActionTest, AsshukuPressWithTooLittleSpStillDrawsKindAndTiming) {
    EnterBout(PANEL_NORMAL, CHAR_ASSHUKU, 0);
    SkipToFight();
    gP1.sp = 5;
    FakeScriptRand({3});  // kind 4: 狙溜, whose special 1 lasts 30 frames
    PressAndStart(gP1, gP2, BTN_B);
    EXPECT_EQ(gP1.special1Kind, 4);
    EXPECT_EQ(gP1.drawnTiming[ACTION_SPECIAL1].duration, 30);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.sp, 5);
}

struct SuperLevelCase {
    int gauge;
    int tier;        // 0: nothing starts
    int gaugeAfter;
};
// A gauge of 100 gives the level-2 super and spends all of it. From 50 to 99 the level-1 super
// starts and spends 50, so 99 leaves 49. At 49, nothing starts.
const SuperLevelCase kSuperLevels[] = {{100, 2, 0}, {99, 1, 49}, {50, 1, 0}, {49, 0, 49}};

TEST_F(ActionTest, SuperLevelComesFromTheGauge) {
    for (const SuperLevelCase& c : kSuperLevels) {
        SCOPED_TRACE(c.gauge);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
        SkipToFight();
        gP1.superGauge = c.gauge;
        PressAndStart(gP1, gP2, BTN_D);
        EXPECT_EQ(gP1.superGauge, c.gaugeAfter);
        EXPECT_EQ(gP1.superActive, c.tier ? 1 : 0);
        EXPECT_EQ(gSuperPhase, c.tier ? SUPER_CUTIN : SUPER_NONE);
        // A super that starts also spends all 50 sp.
        EXPECT_EQ(gP1.sp, c.tier ? 0 : 50);
        EXPECT_EQ(gP1.super2Kind, c.tier == 2 ? 1 : 0);
        EXPECT_EQ(gP1.super1Kind, c.tier == 1 ? 1 : 0);
    }
}

// With a full gauge but 49 sp, the super is refused and the gauge is not touched.
TEST_F(ActionTest, SuperNeedsExactlyFullSp) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    gP1.superGauge = 100;
    gP1.sp = 49;
    PressAndStart(gP1, gP2, BTN_D);
    EXPECT_EQ(gP1.superActive, 0);
    EXPECT_EQ(gP1.superGauge, 100);
}

// Side one wins a super pressed on the same frame by both; side two keeps its gauge, and the
// blackout sound plays only once.
TEST_F(ActionTest, BothPressingSuperOnOneFrameStartsOnlySideOne) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.superGauge = 100;
    gP2.superGauge = 100;
    StepBout(BTN_D, BTN_D);
    EXPECT_EQ(gP1.superActive, 1);
    EXPECT_EQ(gP2.superActive, 0);
    EXPECT_EQ(gP2.superGauge, 100);
    EXPECT_EQ(FakePlayCount(gSndBlackout), 1);
}

// After the press, 60 frames put the fighter in ACTION_SUPER2. Thirty more reach the execution
// phase, with the fighter held on frame 9, and 70 more end the super, leaving the fighter idle.
TEST_F(ActionTest, SuperRunsCutInThenExecutionThenEnds) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.superGauge = 100;
    StepBout(BTN_D);
    StepBouts(60);
    EXPECT_EQ(gP1.action, ACTION_SUPER2);
    StepBouts(30);
    EXPECT_EQ(gSuperPhase, SUPER_EXEC);
    EXPECT_EQ(gP1.action, ACTION_SUPER2) << "stays on its last frame while the execution lasts";
    EXPECT_EQ(gP1.animFrame, 9);
    StepBouts(70);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.superActive, 0);
}

// A bomb on the fighter's own panel during the cut-in makes it flinch at once; the super phase
// ends one frame later. The gauge of 5 means the bomb's gain here is 10.
TEST_F(ActionTest, HitDuringCutInCancelsTheSuperAndTheGaugeStaysSpent) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.superGauge = 100;
    StepBout(BTN_D);
    StepBouts(10);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(gP1.super2Kind, 0) << "the interrupted move is broken off";
    StepBout();
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.superActive, 0);
    EXPECT_EQ(gP1.superGauge, 5) << "spent, then half the bomb's gain for being hit";
}

// The level-1 parry spends 50 of the 60 gauge and opens a 30-frame guard with no cut-in phase. Its
// counter sound is only played once the events so far are played.
TEST_F(ActionTest, ParryStartsAtOnceWithoutCutIn) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, 0);
    SkipToFight();
    gP1.superGauge = 60;
    PressAndStart(gP1, gP2, BTN_D);
    EXPECT_EQ(gP1.action, ACTION_SUPER1);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.guardActive, 1);
    EXPECT_EQ(gP1.guardTime, 30);
    EXPECT_EQ(gP1.superGauge, 10);
    PlayEventsSoFar();
    EXPECT_EQ(FakePlayCount(gSndCounter), 1);
}

struct ValidityCase {
    int charId;
    int gauge;
    int gridX;  // side 1, row 2
    bool valid;
};
// 波転 and 大鎌 need the panel three columns ahead on the field, 殴反 its own columns.
const ValidityCase kValidity[] = {
    {CHAR_HATEN, 100, 3, true},    {CHAR_HATEN, 100, 5, false},   {CHAR_HATEN, 100, 6, false},
    {CHAR_OOKAMA, 100, 3, true},   {CHAR_OOKAMA, 100, 6, false},  {CHAR_OUHAN, 100, 3, true},
    {CHAR_OUHAN, 100, 4, false},
};

// The own panel is emptied before the move, and row 2's columns 4 to 6 are marked as no side's, so
// the fighter may stand there. The opponent moves to row 1 so it cannot block the target panel. A
// refused super keeps the whole gauge.
TEST_F(ActionTest, SupersThatNeedRoomAreRefusedAtTheEdge) {
    for (const ValidityCase& c : kValidity) {
        SCOPED_TRACE(::testing::Message() << c.charId << " at " << c.gridX);
        EnterBout(PANEL_NORMAL, c.charId, 0);
        SkipToFight();
        OwnPanel(gP1).occupant = 0;
        gP1.gridX = c.gridX;
        gPanelSide[2][4] = gPanelSide[2][5] = gPanelSide[2][6] = 0;  // taken panels let it stand there
        gPanelGrid[2][5].occupant = 0;
        gP2.gridY = 1;
        gP1.superGauge = c.gauge;
        PressAndStart(gP1, gP2, BTN_D);
        EXPECT_EQ(gP1.superActive, c.valid ? 1 : 0);
        EXPECT_EQ(gP1.superGauge, c.valid ? 0 : c.gauge);
    }
}

// A shot pressed during a step is dropped, not saved for later: eight more frames still fire
// nothing.
TEST_F(ActionTest, PressingShotWhileSteppingFiresNothing) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    StepBout(BTN_UP);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    StepBout(BTN_A);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    StepBouts(8);
    EXPECT_EQ(gP1.shotActive, 0);
}

// When step and shot come on one frame, the step lands first, so the shot leaves from row 1.
TEST_F(ActionTest, StepAndShotOnOneFrameFireFromTheNewPanel) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    StepBout(BTN_UP | BTN_A);
    EXPECT_EQ(gP1.action, ACTION_SHOT);
    EXPECT_EQ(gP1.gridY, 1);
    StepBouts(2);
    EXPECT_EQ(gP1.shotActive, 1);
    EXPECT_EQ(gP1.shotRow, 1);
}

// Twenty frames of hit stun keep the flinch for 21 frames; the cap of 100 ends the loop if the
// flinch never ends.
TEST_F(ActionTest, FlinchHoldsWhileHitStunLasts) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    gP1.action = ACTION_FLINCH;
    gP1.animFrame = 0;
    gP1.hitStun = 20;
    int frames = 0;
    while (gP1.action == ACTION_FLINCH && frames < 100) {
        StepBout();
        ++frames;
    }
    EXPECT_EQ(frames, 21);
}

TEST_F(ActionTest, HitStunNeverPushesTheFrameBelowZero) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    gP1.hitStun = 10;  // an absorbed hit holds a standing fighter
    StepBouts(3);
    EXPECT_GE(gP1.animFrame, 0);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

// Four frames take the haste from 10 to 6; while paused, it holds.
TEST_F(ActionTest, HasteCountsDownOnlyOutsideFreezeAndPause) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, 0);
    SkipToFight();
    gP1.hasteTimer = 10;
    StepBouts(4);
    EXPECT_EQ(gP1.hasteTimer, 6);
    gPaused = 1;
    StepBouts(4);
    EXPECT_EQ(gP1.hasteTimer, 6);
}

// The ninja's special 1 begins as a move with warp state 1. With the target panel taken, the warp
// is dropped seven frames later: the fighter is idle again at column 2 with no special kind.
TEST_F(ActionTest, NinjaWarpIsLostWhenTheSpotIsTaken) {
    EnterBout(PANEL_NORMAL, CHAR_NINJA, 0);
    SkipToFight();
    gPanelGrid[2][4].occupant = 3;  // the panel in front of the opponent is taken
    StepBout(BTN_B);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    EXPECT_EQ(gP1.warpState, 1);
    StepBouts(7);
    EXPECT_EQ(gP1.warpState, 0);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.special1Kind, 0);
    EXPECT_EQ(gP1.gridX, 2);
}

// At column 6, Haten's special 2 goes into a warp move that ends idle seven frames later, even
// though the target is off the grid.
TEST_F(ActionTest, HatenWarpAtTheBorderEndsWithoutLeavingTheGrid) {
    EnterBout(PANEL_NORMAL, CHAR_HATEN, 0);
    SkipToFight();
    OwnPanel(gP1).occupant = 0;
    gP1.gridX = 6;  // on a taken panel: two columns ahead is off the grid
    gPanelSide[2][6] = 0;
    gP2.gridY = 1;
    gP1.sp = 50;
    StepBout(BTN_C);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    StepBouts(7);
    EXPECT_EQ(gP1.warpState, 0);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

}  // namespace
