// Timed statuses, the effect timers of the moves and the shown gauges.
#include <gtest/gtest.h>

#include "bout/actions/statuses.h"
#include "bout/battle_state.h"
#include "bout_driver.h"

namespace {

// Ticks only this fighter's statuses, so the other fighter, the clock and the panels stay as they
// were.
void RunStatusFrames(Fighter& f, int frames) {
    for (int i = 0; i < frames; ++i) TickStatuses(f);
}

struct PoisonCase {
    int hpBefore;
    int hpAfter;
    int stillPoisoned;
};
// Each row runs 600 frames at one hp per five frames, which is 120 hp. 150 ends at 30 and the
// poison has worn off. 50 and 1 stop at the floor of 1 hp, and in those rows the flag is still set
// after the 600 frames.
const PoisonCase kPoison[] = {{150, 30, 0}, {50, 1, 1}, {1, 1, 1}};

TEST(Statuses, PoisonTakesOneHpEveryFiveFramesAndStopsAtOne) {
    for (const PoisonCase& c : kPoison) {
        SCOPED_TRACE(c.hpBefore);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        gP1.hp = c.hpBefore;
        gP1.poisoned = 1;
        gP1.poisonTimer = 600;
        RunStatusFrames(gP1, 600);
        EXPECT_EQ(gP1.hp, c.hpAfter);
        EXPECT_EQ(gP1.poisoned, c.stillPoisoned);
        // A further 100 frames leave hp where it was in every row, whether the poison has ended or
        // is held at 1 hp.
        RunStatusFrames(gP1, 100);
        EXPECT_EQ(gP1.hp, c.hpAfter);
    }
}

TEST(Statuses, ParalysisLastsItsTime) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.paralyzed = 1;
    gP1.paralysisTimer = 60;
    // After 59 ticks one frame is left on the timer. The 60th tick clears both the flag and the
    // timer.
    RunStatusFrames(gP1, 59);
    EXPECT_EQ(gP1.paralyzed, 1);
    RunStatusFrames(gP1, 1);
    EXPECT_EQ(gP1.paralyzed, 0);
    EXPECT_EQ(gP1.paralysisTimer, 0);
}

TEST(Statuses, ConfusionEndsWithTheChosenControlAndNoButtonsHeld) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.selectedControlType = CONTROL_PAD;
    gP2.controlType = CONTROL_CONFUSED;
    gP2.confused = 1;
    gP2.confusionTimer = 80;
    RunStatusFrames(gP2, 79);
    // These held and walking values are set just before the last tick, so that one tick has to
    // clear them as it restores selectedControlType.
    gP2.heldRight = 1;
    gP2.framesRight = 12;
    gP2.cpuRight = 1;
    gP2.cpuRightHold = 5;
    gP2.walkDir = 3;
    EXPECT_EQ(gP2.controlType, CONTROL_CONFUSED);
    RunStatusFrames(gP2, 1);
    EXPECT_EQ(gP2.confused, 0);
    EXPECT_EQ(gP2.controlType, CONTROL_PAD);
    EXPECT_EQ(gP2.heldRight, 0);
    EXPECT_EQ(gP2.framesRight, 0);
    EXPECT_EQ(gP2.cpuRight, 0);
    EXPECT_EQ(gP2.cpuRightHold, 0);
    EXPECT_EQ(gP2.walkDir, 0);
}

struct ChaseCase {
    int shown, actual, next;
};
// In these rows a gap of 20 or less moves the shown value one step toward the real one (100 with
// 90 gives 99, 50 with 70 gives 51). The gaps of 21 and 100 move it ten (100 with 79 gives 90, 0
// with 100 gives 10). Equal values stay.
const ChaseCase kChase[] = {{100, 100, 100}, {100, 90, 99}, {100, 79, 90}, {50, 70, 51}, {0, 100, 10}};

TEST(Gauges, ShownValuesChaseTheRealOnes) {
    for (const ChaseCase& c : kChase) {
        // A bare Fighter is enough here: FollowGauges reads only the shown and real gauge pairs
        // set below.
        Fighter f;
        f.hpShown = c.shown;
        f.hp = c.actual;
        f.superGaugeShown = c.shown;
        f.superGauge = c.actual;
        FollowGauges(f);
        EXPECT_EQ(f.hpShown, c.next);
        EXPECT_EQ(f.superGaugeShown, c.next);
    }
}

TEST(MoveEffects, HitSparkLastsFiveFramesAndACloneSparkThree) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.hitSparkActive = 1;
    gClones[1].sparkActive = 1;
    int spark = 0, clone = 0;
    // The flags are summed before each tick, so the totals count the frames each spark was seen.
    // Both sides are ticked, so the count holds whichever side's tick advances gClones[1].
    for (int i = 0; i < 10; ++i) {
        spark += gP1.hitSparkActive;
        clone += gClones[1].sparkActive;
        TickMoveEffects(gP1);
        TickMoveEffects(gP2);
    }
    EXPECT_EQ(spark, 5);
    EXPECT_EQ(clone, 3);
}

TEST(MoveEffects, LongSwordMarksVanishWithTheComboAfterEightFrames) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gBattleFrame = 0;
    gP1.longSwordActive = 1;
    gP1.comboCount = 4;
    gPanelGrid[2][4].hitSuper = 1;
    int frames = 0;
    // The cap of 20 stops a stuck effect from hanging the test. The sword has to end on the eighth
    // tick, clearing the combo count and the super mark at row 2, column 4.
    while (gP1.longSwordActive && frames < 20) {
        ++gBattleFrame;
        TickMoveEffects(gP1);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(gPanelGrid[2][4].hitSuper, 0);
    EXPECT_EQ(gP1.comboCount, 0);
}

TEST(MoveEffects, SlashEffectClearsOnlyItsOwnSidesMarks) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.wideSwordActive = 1;
    gPanelGrid[2][4].hitSp1Kind9 = 1;
    gPanelGrid[2][4].danger = 1;
    // A mark holding 2 instead of 1 has to survive the end of P1's slash. The test name treats it
    // as the other side's.
    gPanelGrid[2][1].hitSp1Kind9 = 2;
    for (int i = 0; i < 10; ++i) {
        ++gBattleFrame;
        TickMoveEffects(gP1);
    }
    EXPECT_EQ(gP1.wideSwordActive, 0);
    EXPECT_EQ(gPanelGrid[2][4].hitSp1Kind9, 0);
    EXPECT_EQ(gPanelGrid[2][4].danger, 0);
    EXPECT_EQ(gPanelGrid[2][1].hitSp1Kind9, 2);
}

// Which marks an effect takes with it when it ends, and whether their
// panels' danger highlight goes too.
struct EffectEndCase {
    const char* name;
    // A pointer to the fighter's flag for the effect, so one loop can switch each effect on and
    // watch it end.
    int Fighter::*active;
    HitMark mark;
    int markValue;
    // 1 when the panel's danger highlight has to outlast the effect, 0 when the effect clears it.
    int dangerAfter;
};
// The beheading sword, the poison wave and the X slash leave the danger highlight. The other four
// clear it along with their mark.
const EffectEndCase kEffectEnds[] = {
    {"slash", &Fighter::wideSwordActive, &PanelCell::hitSp2Kind11, 1, 0},
    {"swing of the beheading sword", &Fighter::dreamSwordActive, &PanelCell::hitSp1Kind8, 1, 1},
    {"scythe swing", &Fighter::midisActive, &PanelCell::hitSp1Kind8, 1, 0},
    {"spear thrust", &Fighter::spearTipActive, &PanelCell::hitSp2Kind9, 1, 0},
    {"absorb effect", &Fighter::absorbFxActive, &PanelCell::hitSp1Kind13, 1, 0},
    {"poison wave", &Fighter::poisonWaveActive, &PanelCell::hitSuper, 1, 1},
    {"X slash", &Fighter::xSlashActive, &PanelCell::hitSamidare, 1, 1},
};

TEST(MoveEffects, EndingEffectsTakeTheirMarksAndOnlySomeTheDanger) {
    for (const EffectEndCase& c : kEffectEnds) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        gP1.*c.active = 1;
        PanelCell& cell = gPanelGrid[2][5];
        cell.*c.mark = c.markValue;
        cell.danger = 1;
        // Each effect gets at most 40 ticks, and the loop stops as soon as its flag drops.
        for (int i = 0; i < 40 && gP1.*c.active; ++i) {
            ++gBattleFrame;
            TickMoveEffects(gP1);
        }
        EXPECT_EQ(gP1.*c.active, 0);
        EXPECT_EQ(cell.*c.mark, 0);
        EXPECT_EQ(cell.danger, c.dangerAfter);
    }
}

TEST(MoveEffects, ChargeEffectCyclesAndCountsItsCycles) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.charging = 1;
    // Nine ticks wrap the effect frame back to 0 and count one cycle.
    for (int i = 0; i < 9; ++i) TickMoveEffects(gP1);
    EXPECT_EQ(gP1.chargeEffectFrame, 0);
    EXPECT_EQ(gP1.chargeCycles, 1);
    gP1.chargeReady = 1;
    // With chargeReady set, the tick from 17 wraps to 9, not 0. Letting go of the charge then
    // clears the cycle count.
    gP1.chargeEffectFrame = 17;
    TickMoveEffects(gP1);
    EXPECT_EQ(gP1.chargeEffectFrame, 9);
    gP1.charging = 0;
    TickMoveEffects(gP1);
    EXPECT_EQ(gP1.chargeCycles, 0);
}

TEST(MoveEffects, KoPiecesOfAKnockedOutSideFlyOutSixteenStepsAFrame) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    // Index 2 is P2's set of pieces. Only P2's tick is run, so only its pieces move.
    for (KoPiece& piece : gKoPieces[2]) {
        piece.active = 1;
        piece.x = 100;
        piece.y = 100;
    }
    TickMoveEffects(gP2);
    // Each piece moves 16 steps along its own direction: piece 0 goes up by 6.4, piece 2 goes
    // right by 6.4, and piece 9 goes right by 4.8.
    EXPECT_NEAR(gKoPieces[2][0].y, 100 - 16 * 0.4, 1e-9);
    EXPECT_NEAR(gKoPieces[2][2].x, 100 + 16 * 0.4, 1e-9);
    EXPECT_NEAR(gKoPieces[2][9].x, 100 + 16 * 0.3, 1e-9);
}

}  // namespace
