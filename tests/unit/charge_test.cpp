// The charge of the shot button: timing, release, the step rule, the kinds
// and what each kind fires.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Clears the occupant of P2's current panel before changing its row, so the panel it leaves is not
// still marked taken; gridX stays as it was. The charge-shot tests expect P1's charge shot on row
// 2, so row 1 keeps P2 off that row.
void MoveP2ToRow(int row) {
    OwnPanel(gP2).occupant = 0;
    gP2.gridY = row;
}

// Holds A from standing: the shot's five frames, then `chargeFrames` frames of
// charge (the first counts on the shot's last frame).
void HoldShotButton(int chargeFrames) { StepBouts(5 + chargeFrames, BTN_A); }

// Traces the timing frame by frame: after five frames with A held, P1 is still in ACTION_SHOT and
// chargeFrames is 0. On the sixth frame the shot has ended, so the action is back to idle,
// chargeFrames is 1, charging is set, and chargeTime reads 40 for this fighter's charge.
TEST(Charge, HoldingFiresOneShotThenCharges) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    StepBouts(5, BTN_A);
    EXPECT_EQ(gP1.action, ACTION_SHOT);
    EXPECT_EQ(gP1.chargeFrames, 0) << "the shot cancels the charge";
    StepBout(BTN_A);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.chargeFrames, 1);
    EXPECT_EQ(gP1.charging, 1);
    EXPECT_EQ(gP1.chargeTime, 40);
}

// One release to check: how many frames of charge came before letting go of A, and whether a
// charge shot should follow.
struct ReleaseCase {
    int charged;  // frames of charge before the release
    bool fires;
};
// 39 and 40 sit on either side of the chargeTime of 40 seen above. 70 shows that holding well past
// ready still fires.
const ReleaseCase kReleases[] = {{39, false}, {40, true}, {70, true}};

// For each case: readiness after the hold, then the release frame, which starts ACTION_CHARGE_SHOT
// only when ready and always clears charging. chargeShotActive stays 0 for three more frames and
// becomes 1 on the fourth frame after the release, with chargeShotPending cleared either way. With
// 40 frames: ready, released, still 0 for three frames, then active.
TEST(Charge, ReadyAfterItsTimeAndFiresFourFramesAfterRelease) {
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.charged);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        MoveP2ToRow(1);
        HoldShotButton(c.charged);
        EXPECT_EQ(gP1.chargeReady, c.fires ? 1 : 0);
        StepBout();  // released
        EXPECT_EQ(gP1.action, c.fires ? ACTION_CHARGE_SHOT : ACTION_IDLE);
        EXPECT_EQ(gP1.charging, 0);
        StepBouts(3);
        EXPECT_EQ(gP1.chargeShotActive, 0);
        StepBout();
        EXPECT_EQ(gP1.chargeShotActive, c.fires ? 1 : 0);
        EXPECT_EQ(gP1.chargeShotPending, 0);
    }
}

// A held with DOWN starts a step while the charge stays ready, and letting go mid-step does not
// fire. The charge shot starts on the frame after the step ends. Four frames later it is active on
// row 3, one below the row 2 the shot uses from the start.
TEST(Charge, ReleasedDuringAStepFiresWhenTheStepEnds) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    HoldShotButton(40);
    StepBout(BTN_A | BTN_DOWN);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    StepBout();  // let go mid-step
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    EXPECT_EQ(gP1.chargeReady, 1);
    int frames = 0;
    // The cap of 20 frames keeps the loop finite if the step never ends; the check after the loop
    // then reports it.
    while (gP1.action == ACTION_MOVE && frames < 20) {
        StepBout();
        ++frames;
    }
    EXPECT_EQ(gP1.action, ACTION_IDLE) << "the step ends first";
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_CHARGE_SHOT);
    StepBouts(4);
    EXPECT_EQ(gP1.chargeShotActive, 1);
    EXPECT_EQ(gP1.chargeShotRow, 3);
}

// With a ready charge, A plus C starts the charge shot as special2Kind 1 and costs sp: from 50, 20
// is paid and one point comes back that same frame, giving 31.
TEST(Charge, SpecialTwoButtonFiresAReadyChargeAndItsSpIsSpent) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    HoldShotButton(40);
    StepBout(BTN_A | BTN_C);
    EXPECT_EQ(gP1.action, ACTION_CHARGE_SHOT);
    EXPECT_EQ(gP1.special2Kind, 1);
    EXPECT_EQ(gP1.sp, 50 - 20 + 1);  // paid, then one frame of refill
}

// hasteTimer 1000 lasts for the whole test. The shot takes four frames here rather than five, and
// after 40 more frames of A the charge is ready while chargeTime still reads 40.
TEST(Charge, HasteHalvesTheChargeTime) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    gP1.hasteTimer = 1000;
    StepBouts(4, BTN_A);  // the shot runs at double speed
    StepBouts(40, BTN_A);
    EXPECT_EQ(gP1.chargeTime, 40);
    EXPECT_EQ(gP1.chargeReady, 1);
}

// The random value is scripted after the five shot frames, so the draw made on the charge's first
// frame returns it. It becomes chargeKind 5, whose chargeTime is 80.
TEST(Charge, AsshukuDrawsANewKindEveryCharge) {
    EnterBout(PANEL_NORMAL, CHAR_ASSHUKU, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    StepBouts(5, BTN_A);
    FakeScriptRand({5});
    StepBout(BTN_A);
    EXPECT_EQ(gP1.chargeKind, 5);
    EXPECT_EQ(gP1.chargeTime, 80);
}

// hitStun 100 keeps P2 flinching through all ten frames, so the kind of 3 set beforehand is kept
// and its chargeTime is 80.
TEST(Charge, OpponentFlinchingKeepsThePreviousKind) {
    EnterBout(PANEL_NORMAL, CHAR_FUSOU, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    gP1.chargeKind = 3;
    gP2.action = ACTION_FLINCH;
    gP2.hitStun = 100;
    StepBouts(10, BTN_A);
    EXPECT_EQ(gP1.chargeKind, 3);
    EXPECT_EQ(gP1.chargeTime, 80);
}

// After 20 frames of charge, short of the 40 needed to be ready, A plus B starts special 1. Both
// chargeFrames and charging drop to 0.
TEST(Charge, OtherActionsCancelTheCharge) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    HoldShotButton(20);
    StepBout(BTN_A | BTN_B);  // a special 1 starts
    EXPECT_EQ(gP1.action, ACTION_SPECIAL1);
    EXPECT_EQ(gP1.chargeFrames, 0);
    EXPECT_EQ(gP1.charging, 0);
}

// kind is used both as the character given to EnterBout and as the charge kind. flag points to the
// Fighter member that firing must set to 1.
struct EmitCase {
    int kind;
    int Fighter::*flag;  // what the charge shot starts
};
// Kinds 0 and 8 both send the moving shot; kinds 9, 10 and 11 each start their own attack.
const EmitCase kEmits[] = {
    {0, &Fighter::chargeShotMoving}, {8, &Fighter::chargeShotMoving}, {9, &Fighter::shurikenActive},
    {10, &Fighter::wave2Active},     {11, &Fighter::bomb2Active},
};

// Rather than stepping the bout, the test sets the charge shot up at animFrame 4 with a shot
// pending and calls UpdateFighterActions once, so the attack fires within that call. No step
// played its events, so PlayEventsSoFar plays them before gSndChargeShot is counted.
TEST(Charge, EachKindFiresItsOwnAttack) {
    for (const EmitCase& c : kEmits) {
        SCOPED_TRACE(c.kind);
        EnterBout(PANEL_NORMAL, c.kind, CHAR_BAKUZAN);
        SkipToFight();
        MoveP2ToRow(1);
        gP1.chargeKind = c.kind;
        gP1.chargeShotPending = 1;
        gP1.action = ACTION_CHARGE_SHOT;
        gP1.animFrame = 4;
        UpdateFighterActions(gP1, gP2);
        EXPECT_EQ(gP1.*c.flag, 1);
        EXPECT_EQ(gP1.chargeShotActive, 1);
        EXPECT_EQ(gP1.chargeShotRow, 2);
        PlayEventsSoFar();
        EXPECT_EQ(FakePlayCount(gSndChargeShot), 1);
    }
}

// A start column for the clone kind, and whether a clone should be placed from there.
struct CloneCase {
    int gridX;
    bool placed;
};
// Three columns ahead must be a free panel of the field, and never from the front column.
const CloneCase kClones[] = {{1, true}, {2, false}, {3, false}};

// Kind 12 aims three columns ahead. From column 1 that is column 4, which is free. From column 2
// it is column 5, where the opponent stands, and from column 3 it is column 6. posX follows 96
// pixels per column with column 2 at 110, so column 1 gives x 14 and the clone's x is 14 + 288 =
// 302. The panel at row 2, column 4 is marked with occupant 3, and chargeShotActive stays 0
// because this kind starts no charge shot.
TEST(Charge, ClonePlacedThreeColumnsAhead) {
    for (const CloneCase& c : kClones) {
        SCOPED_TRACE(c.gridX);
        EnterBout(PANEL_NORMAL, CHAR_SHIMA, CHAR_BAKUZAN);  // the opponent stands on column 5
        SkipToFight();
        OwnPanel(gP1).occupant = 0;
        gP1.gridX = c.gridX;
        gP1.posX = 110 + 96 * (c.gridX - 2);
        gP1.chargeKind = 12;
        gP1.chargeShotPending = 1;
        gP1.action = ACTION_CHARGE_SHOT;
        gP1.animFrame = 4;
        UpdateFighterActions(gP1, gP2);
        EXPECT_EQ(gClones[1].active, c.placed ? 1 : 0);
        EXPECT_EQ(gP1.chargeShotActive, 0);
        if (c.placed) {
            EXPECT_EQ(gClones[1].col, 4);
            EXPECT_EQ(gClones[1].x, gP1.posX + 288);
            EXPECT_EQ(gPanelGrid[2][4].occupant, 3);
        }
    }
}

// P1 stands on column 5, row 1, with that panel's gPanelSide entry set to 0. Three columns ahead
// would be column 8, and the test expects no clone to be placed.
TEST(Charge, CloneFromATakenFarPanelStaysOnTheGrid) {
    EnterBout(PANEL_NORMAL, CHAR_SHIMA, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP1).occupant = 0;
    gPanelSide[1][5] = 0;
    gP1.gridX = 5;
    gP1.gridY = 1;
    gP1.chargeKind = 12;
    gP1.chargeShotPending = 1;
    gP1.action = ACTION_CHARGE_SHOT;
    gP1.animFrame = 4;
    UpdateFighterActions(gP1, gP2);
    EXPECT_EQ(gClones[1].active, 0);
}

// After 40 frames of charge the charge is ready: gSndChargeDone has played exactly once and
// gSndCharge at least once during the hold.
TEST(Charge, ChargeSoundsFollowTheCharge) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    MoveP2ToRow(1);
    HoldShotButton(40);
    EXPECT_EQ(FakePlayCount(gSndChargeDone), 1);
    EXPECT_GT(FakePlayCount(gSndCharge), 0);
}

}  // namespace
