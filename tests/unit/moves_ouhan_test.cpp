// 殴反's four moves played through the battle frame: the punch with its push,
// the guard with its counter wave, オンブロック and エリアスチール.
#include <gtest/gtest.h>

#include "bout/moves/moves.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "services/assets.h"

namespace {

// The test presses B, then sees only warnings for PUNCH_FRAME - 1 = 7 steps; the hit marks and the
// push land on the eighth step.
constexpr int PUNCH_FRAME = 8;       // the fourth image of two frames
// After the damage step, the test steps PUNCH_CLEAR_FRAME - PUNCH_FRAME - 1 = 5 more frames. That
// makes 7 + 1 + 1 + 5 = 14 steps after the press, and by then every mark must be gone.
constexpr int PUNCH_CLEAR_FRAME = 14;  // the seventh image

// Side 1 maps to gP1 and any other value maps to gP2, so the tables must use only 1 or 2.
Fighter& Side(int side) { return side == 1 ? gP1 : gP2; }
Fighter& OtherOf(int side) { return side == 1 ? gP2 : gP1; }
// Plays one frame with `button` on the given side's input and nothing on the other side's.
void Press(int side, int button) { StepBout(side == 1 ? button : 0, side == 2 ? button : 0); }

// Each punch is checked from placement, through the warning and the marks, to the damage. A
// `damage` of 0 means the opponent stands off the punched panels.
struct PunchCase {
    const char* name;
    int side;
    int col;  // the puncher's column, row 2
    int targetRow, targetCol;
    PanelSet punched;
    int damage;
};
// A left puncher at column 3 always covers (2,4) and (2,5). A right puncher at column 4 covers
// (2,3) and (2,2). In the "a row away" case the opponent is on row 1, so the same panels are
// marked but nothing is hit.
const PunchCase kPunches[] = {
    {"the panel in front", 1, 3, 2, 4, Panel(2, 4) | Panel(2, 5), 80},
    {"two panels ahead", 1, 3, 2, 5, Panel(2, 4) | Panel(2, 5), 80},
    {"a row away", 1, 3, 1, 4, Panel(2, 4) | Panel(2, 5), 0},
    {"a right puncher pushes left", 2, 4, 2, 2, Panel(2, 3) | Panel(2, 2), 80},
};

TEST(OuhanPunch, WarnsThenMarksTwoPanelsWithTheirPushOnTheFourthImage) {
    for (const PunchCase& c : kPunches) {
        SCOPED_TRACE(c.name);
        // The bout is entered again for every case, so each case starts from fresh fighters,
        // panels and sound counts.
        EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_OUHAN);
        SkipToFight();
        Fighter& self = Side(c.side);
        Fighter& other = OtherOf(c.side);
        PlaceFighter(self, 2, c.col);
        PlaceFighter(other, c.targetRow, c.targetCol);
        Press(c.side, BTN_B);
        EXPECT_EQ(self.sp, 40);
        for (int frame = 1; frame < PUNCH_FRAME; ++frame) {
            StepBout();
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(c.punched)) << frame;
            // During the warning frames no hit mark may appear yet, only the danger warning.
            EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind2, 1), 0u) << frame;
        }
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind2, 1)), Describe(c.punched));
        // The push mark is stored as the puncher's side number, so the same panels are looked up
        // with `c.side`.
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::pushDir, c.side)), Describe(c.punched));
        EXPECT_EQ(FakePlayCount(gSndPunch), 1);
        StepBout();
        // Damage is taken on the frame after the marks land, not on the marking frame.
        EXPECT_EQ(other.hp, 1000 - c.damage);
        StepBouts(PUNCH_CLEAR_FRAME - PUNCH_FRAME - 1);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind2, 1) | PanelsWith(&PanelCell::danger, 1) |
                      PanelsWith(&PanelCell::pushDir, c.side),
                  0u);
        StepBouts(2);
        // The fist's offset takes its sign from the side: +60 for side 1, -60 for side 2.
        EXPECT_EQ(self.smashOffsetX, c.side == 1 ? 60 : -60) << "the fist flies 15 a frame for two images";
        StepBouts(4);
        EXPECT_EQ(self.action, ACTION_IDLE);
    }
}

TEST(OuhanPunch, APunchDueDuringASuperFreezeLandsWhenTheFreezeIsOver) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_SODAME);
    SkipToFight();
    PlaceFighter(gP1, 2, 3);
    Press(1, BTN_B);
    // After these steps the next step would be the punch frame.
    StepBouts(PUNCH_FRAME - 1);
    gP2.sp = 50;
    gP2.superGauge = 100;  // ドリームオーラ: a barrier that takes the punch
    // Side 2 presses D on exactly the frame the punch is due, so the freeze starts before the
    // punch can mark.
    StepBout(0, BTN_D);    // the freeze starts on the frame the punch is due
    ASSERT_EQ(gSuperPhase, SUPER_CUTIN);
    int frames = 0;
    // The 200-frame cap turns a freeze that never ends into a failure instead of an endless loop.
    while (gSuperPhase != SUPER_NONE && frames < 200) {
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind2, 1), 0u) << "frame " << frames << " of the freeze";
        StepBout();
        ++frames;
    }
    // The punch's animation is held through the freeze. It resumes on PUNCH_FRAME, and only then
    // are the marks placed.
    EXPECT_EQ(gP1.animFrame, PUNCH_FRAME) << "on the first frame after the freeze";
    EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind2, 1)), Describe(Panel(2, 4) | Panel(2, 5)));
    StepBout();
    // The barrier absorbs the full 80 damage, so it drops from 100 to 20.
    EXPECT_EQ(gP2.barrierHp, 100 - 80);
}

// 圧縮 charging a 放受 special 2 punches with 殴反's special 1 and lets go of
// C after the punch landed: the released shot takes the punch's action over,
// and the punch's marks go with it.
TEST(OuhanPunch, APunchWhoseActionIsTakenOverLeavesNoMarks) {
    EnterBout(PANEL_NORMAL, CHAR_ASSHUKU, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 6);
    // Each scripted value is one less than the kind it draws: 11 gives kind 12 and 1 gives kind 2,
    // as the asserts below confirm.
    FakeScriptRand({11, 1});  // special 2 of kind 12, then special 1 of kind 2
    // Holding C for three frames builds a nonzero charge.
    StepBouts(3, BTN_C);
    ASSERT_EQ(gP1.special2Kind, 12);
    ASSERT_NE(gP1.chargeLevel, 0);
    // Pressing B while C is still held draws special 1 without releasing the charge.
    StepBout(BTN_B | BTN_C);
    ASSERT_EQ(gP1.special1Kind, 2);
    // C stays held through the punch frame, so the charge is still pending when the punch marks.
    StepBouts(PUNCH_FRAME, BTN_C);
    ASSERT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind2, 1)), Describe(Panel(2, 3) | Panel(2, 4)));
    // Releasing C here fires the shot. Its action replaces the punch, which must take its hit and
    // push marks and its warnings with it.
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_SPECIAL2);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind2, 1) | PanelsWith(&PanelCell::pushDir, 1), 0u);
    EXPECT_EQ(PanelsWith(&PanelCell::danger, 1) & (Panel(2, 3) | Panel(2, 4)), 0u);
}

// Plays 殴反's guard from (2, col) and lets a plain 60-damage mark fall on it
// after `hitAfter` frames.
void GuardAndGetHit(int col, int hitAfter) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP1, 2, col);
    PlaceFighter(gP2, 2, 5);
    Press(1, BTN_C);
    // Raising the guard leaves sp at 30 and plays the counter sound on the press frame itself.
    EXPECT_EQ(gP1.sp, 30);
    EXPECT_EQ(FakePlayCount(gSndCounter), 1);
    StepBouts(hitAfter);
    // The hit is only armed here. The caller's next StepBout resolves it against the guard.
    OwnPanel(gP1).hitBomb = 1;
}

TEST(OuhanGuard, ABlockedHitSendsExplosionsAlongTheRowToTheBorder) {
    GuardAndGetHit(2, 5);
    // The blocked hit costs no hp and uses up the guard. The action stays special 2 while the wave
    // starts on column 3.
    StepBout();
    EXPECT_EQ(gP1.hp, 1000);
    EXPECT_EQ(gP1.guardActive, 0);
    EXPECT_EQ(gP1.action, ACTION_SPECIAL2);
    EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp2Kind2, 1)), Describe(Panel(2, 3)));
    // The wave moves one column per frame, from column 4 to column 6, with an explosion on each
    // panel.
    for (int col = 4; col <= 6; ++col) {
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp2Kind2, 1)), Describe(Panel(2, col)));
        EXPECT_EQ(gPanelGrid[2][col].explosionActive, 1);
    }
    StepBout();
    EXPECT_EQ(gP2.hp, 940) << "caught by the explosion on its panel";
    StepBouts(3);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind2, 1), 0u);
    EXPECT_EQ(gP1.counterWaveActive, 0);
    // One explosion sound plays for each of columns 3, 4, 5 and 6, which makes 4.
    EXPECT_EQ(FakePlayCount(gSndExplosion), 4);
}

TEST(OuhanGuard, TheCounterWaveStopsAtABlock) {
    GuardAndGetHit(2, 5);
    // The block is written straight into the first record, with the same +8/-53 offsets from its
    // panel that the block super produces.
    Block& block = gBlocks[0];
    block.placed = 1;
    block.durability = 300;
    block.life = 1500;
    block.buildFrame = 9;
    block.col = 4;
    block.row = 2;
    block.x = gPanelGrid[2][4].x + 8;
    block.y = gPanelGrid[2][4].y - 53;
    for (int frame = 0; frame < 8; ++frame) {
        StepBout();
        // Across all eight frames the wave never gets past column 3, which is the panel before the
        // block.
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind2, 1) & ~Panel(2, 3), 0u) << frame;
    }
    EXPECT_EQ(gPanelGrid[2][4].explosionActive, 0);
    EXPECT_EQ(gP1.counterWaveActive, 0);
}

TEST(OuhanGuard, TheCounterWaveRunsOnAfterTheGuardsAction) {
    GuardAndGetHit(2, 5);
    StepBout();
    // The action is cut short to show that the wave does not depend on the guard's action still
    // running.
    gP1.action = ACTION_IDLE;  // as if the guard's action had just run out
    gP1.animFrame = 0;
    PanelSet reached = 0;
    for (int frame = 0; frame < 6; ++frame) {
        StepBout();
        // The panels are collected as a union over the frames, because the mark only sits on one
        // column at a time.
        reached |= PanelsWith(&PanelCell::hitSp2Kind2, 1);
    }
    EXPECT_EQ(Describe(reached & Panel(2, 6)), Describe(Panel(2, 6)));
}

TEST(OuhanGuard, AHitDuringTheCounterWaveStopsItAndTakesItsMarkAway) {
    GuardAndGetHit(2, 5);
    StepBouts(2);
    ASSERT_NE(PanelsWith(&PanelCell::hitSp2Kind2, 1), 0u);
    // The first hit used up the guard, so this second hit reaches the fighter.
    OwnPanel(gP1).hitBomb = 1;  // the guard is down: this one lands
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(gP1.hp, 940);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind2, 1), 0u);
    EXPECT_EQ(gP1.counterWaveActive, 0);
}

struct GuardTimeCase {
    const char* name;
    int haste;
    int downAfter;  // frames after the press the guard is down
};
// A haste of 100 halves the guard's time: 14 frames become 7. At that speed the guard ends while
// the action is still running.
const GuardTimeCase kGuardTimes[] = {
    {"at normal speed: eight images less one frame", 0, 14},
    {"at double speed it runs out twice as fast, before its action", 100, 7},
};

TEST(OuhanGuard, AnUnusedGuardGoesDownAfterItsTimeAndTheNextHitLands) {
    for (const GuardTimeCase& c : kGuardTimes) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
        SkipToFight();
        gP1.hasteTimer = c.haste;
        // The test then checks that no counter marks or explosions appear, which shows that
        // pressing the guard clears this leftover flag.
        gP1.counterWaveActive = 1;  // left over from an earlier parry: a new guard starts without it
        Press(1, BTN_C);
        // The guard is still up one frame before `downAfter`, and it goes down exactly on that
        // frame.
        StepBouts(c.downAfter - 1);
        EXPECT_EQ(gP1.guardActive, 1);
        StepBout();
        EXPECT_EQ(gP1.guardActive, 0);
        // The action outlasts the guard, so it is still special 2 when the guard drops.
        EXPECT_EQ(gP1.action, ACTION_SPECIAL2);
        StepBouts(2);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind2, 1) | PanelsWith(&PanelCell::explosionActive, 1), 0u)
            << "no counter without a block";
        OwnPanel(gP1).hitBomb = 1;
        StepBout();
        EXPECT_EQ(gP1.hp, 940);
    }
}

// Builds a placed, visible block record at the given panel. Its size, life and screen offsets
// match what the block super's own placement is checked against below.
Block MakeBlock(int row, int col) {
    Block block;
    block.placed = 1;
    block.durability = 300;
    block.life = 1500;
    block.buildFrame = 9;
    block.visible = 1;
    block.row = row;
    block.col = col;
    block.x = gPanelGrid[row][col].x + 8;
    block.y = gPanelGrid[row][col].y - 53;
    return block;
}

TEST(OuhanOnBlock, PlacesABlockOnThePanelAheadOnTheFirstFrame) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    // Starting with a gauge of 70 leaves 20, and sp is spent down to 0. The block itself only
    // appears on the next frame.
    ASSERT_TRUE(StartSuperAction(gP1, 70));
    EXPECT_EQ(gP1.superGauge, 20);
    EXPECT_EQ(gP1.sp, 0);
    EXPECT_EQ(gBlocks[0].placed, 0);
    StepBout();
    const Block& block = gBlocks[0];
    EXPECT_EQ(block.placed, 1);
    EXPECT_EQ(block.col, 3);
    EXPECT_EQ(block.row, 2);
    EXPECT_EQ(block.x, gPanelGrid[2][3].x + 8);
    EXPECT_EQ(block.y, gPanelGrid[2][3].y - 53);
    EXPECT_EQ(block.durability, 300);
    EXPECT_EQ(block.life, 1500);
    EXPECT_EQ(block.visible, 1);
    EXPECT_EQ(FakePlayCount(gSndPanelChange2), 1);
    StepBouts(100);
    // Only the first record is used, and the panel keeps its blocker flag long after the super.
    EXPECT_EQ(gBlocks[1].placed, 0) << "one block";
    EXPECT_EQ(gPanelGrid[2][3].blocker, 1) << "it stands after the super";
}

TEST(OuhanOnBlock, ABlockAlreadyAheadMakesThePressInvalidAndCostsNothing) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    gBlocks[0] = MakeBlock(2, 3);
    // The pre-set block gets one frame to take effect before the press.
    StepBout();
    gP1.sp = 50;
    gP1.superGauge = 70;
    // With a block already ahead, the press starts no freeze and spends neither sp nor gauge.
    StepBout(BTN_D);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.sp, 50);
    EXPECT_EQ(gP1.superGauge, 70);
}

struct NoBlockCase {
    const char* name;
    // The function runs after SkipToFight to set up the case's field before the super starts.
    void (*arrange)();
};
const NoBlockCase kNoBlock[] = {
    {"every block record in use",
     [] {
         // Every record is filled, so the super has no free record to place a block in.
         for (Block& block : gBlocks) block = MakeBlock(1, 1);
     }},
    {"the panel ahead is the border ring (the fighter stands at the end of a taken row)",
     [] {
         // Side value 0 is the one gP1's panels hold in the steal test below. Giving row 2's
         // columns 4 to 6 to gP1 lets it stand on (2,6), so the panel ahead, (2,7), is the border
         // ring.
         for (int col = 4; col <= 6; ++col) gPanelSide[2][col] = 0;
         PlaceFighter(gP2, 1, 5);
         PlaceFighter(gP1, 2, 6);
     }},
};

TEST(OuhanOnBlock, NothingIsPlacedWithoutAFreeRecordOrOffTheField) {
    for (const NoBlockCase& c : kNoBlock) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
        SkipToFight();
        c.arrange();
        int placedBefore = 0;
        // The pre-placed blocks are counted first, so the test asserts only that no new block
        // appears.
        for (const Block& block : gBlocks) placedBefore += block.placed;
        ASSERT_TRUE(StartSuperAction(gP1, 70));
        StepBouts(3);
        int placed = 0;
        for (const Block& block : gBlocks) {
            placed += block.placed;
            if (block.placed) {
                EXPECT_TRUE(OnField(block.row, block.col));
            }
        }
        EXPECT_EQ(placed, placedBefore);
        // The border panel ahead of the (2,6) case must never get a blocker.
        EXPECT_EQ(gPanelGrid[2][7].blocker, 0);
    }
}

TEST(OuhanAreaSteal, TakesColumnOneForSixHundredFramesAndHitsWhoeverStandsThere) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP1, 2, 3);
    PlaceFighter(gP2, 1, 4);
    // Area Steal spends the whole gauge of 100.
    ASSERT_TRUE(StartSuperAction(gP1, 100));
    EXPECT_EQ(gP1.superGauge, 0);
    StepBout();
    EXPECT_EQ(Describe(PanelsWith(&PanelCell::panelChangeActive, 1)), Describe(ColumnPanels(4)));
    // Each row starts 30 below its own base. The bases are -53, 8 and 69, which sit 61 apart.
    EXPECT_EQ(gPanelGrid[1][4].panelChangeY, -53 + 30);
    EXPECT_EQ(gPanelGrid[2][4].panelChangeY, 8 + 30);
    EXPECT_EQ(gPanelGrid[3][4].panelChangeY, 69 + 30);
    int takenAt = -1;
    // `takenAt` records the first frame on which (2,4) belongs to side 0. The 90-frame cap fails
    // the test if the steal never happens.
    for (int frame = 2; frame < 90 && takenAt < 0; ++frame) {
        StepBout();
        if (gPanelSide[2][4] == 0) takenAt = frame;
        // The rows keep their 61 spacing: when row 2 reaches 2*61+111 = 233, row 1 is at 233-61 =
        // 172 and row 3 at 233+61 = 294.
        if (gPanelGrid[2][4].panelChangeY >= 2 * 61 + 111) {
            EXPECT_EQ(gPanelGrid[1][4].panelChangeY, 172);
            EXPECT_EQ(gPanelGrid[3][4].panelChangeY, 294);
        }
    }
    ASSERT_GT(takenAt, 0);
    // Only rows 2 and 3 are taken. They keep side 1 as their home owner, with a 600-frame timer.
    for (int row = 2; row <= 3; ++row) {
        const PanelCell& cell = gPanelGrid[row][4];
        EXPECT_EQ(gPanelSide[row][4], 0) << row;
        EXPECT_EQ(cell.shownOwner, 0) << row;
        EXPECT_EQ(cell.stolen, 1) << row;
        EXPECT_EQ(cell.homeOwner, 1) << row;
        EXPECT_EQ(cell.stealTimer, 600) << row;
    }
    EXPECT_EQ(gPanelSide[1][4], 1) << "the opponent's panel stays its own";
    StepBout();
    // The opponent standing on the spared row-1 panel takes 300 on the next frame, dropping from
    // 1000 to 700.
    EXPECT_EQ(gP2.hp, 700) << "and it is struck instead";
    StepBouts(20);
    // The strike hits only once, and twenty frames later the panel is still taken.
    EXPECT_EQ(gP2.hp, 700) << "once";
    EXPECT_EQ(gPanelSide[2][4], 0);
}

TEST(OuhanAreaSteal, OnlyFromTheFightersOwnHalf) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    // Column 4 is already side 0, so gP1 stands there on a panel of its own side's value, and the
    // press is refused without spending anything.
    for (int row = 1; row <= 3; ++row) gPanelSide[row][4] = 0;
    PlaceFighter(gP1, 2, 4);
    gP1.sp = 50;
    gP1.superGauge = 100;
    StepBout(BTN_D);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.superGauge, 100);
    EXPECT_EQ(gP1.sp, 50);
}

// A ready charge let go with C on the same frame: the charge shot takes the
// guard's action over, and the guard it raised must not stand for good.
TEST(OuhanGuard, AGuardWhoseActionAChargeShotTookOverGoesDown) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 5);
    // Holding A for 60 frames readies the charge.
    StepBouts(60, BTN_A);
    ASSERT_EQ(gP1.chargeReady, 1);
    // Letting go of A while pressing C fires the charge shot. It takes over the guard's action,
    // and the guard must not be left up.
    StepBout(BTN_C);
    EXPECT_EQ(gP1.action, ACTION_CHARGE_SHOT);
    EXPECT_EQ(gP1.special2Kind, 2);
    EXPECT_EQ(gP1.guardActive, 0);
    StepBouts(20);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    // Twenty frames later a plain hit lands in full, 1000 down to 940.
    EXPECT_EQ(gP1.hp, 940) << "no guard left up";
}

}  // namespace
