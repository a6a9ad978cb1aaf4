// 狙溜's four moves played through the battle frame: the aimed blast, the
// rapid fire, パリフレクション and ドリームオーラ.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "services/assets.h"

namespace {

constexpr int AIM_FPI = 3;
constexpr int RELEASED_FRAME = 5 * AIM_FPI;  // the action jumps here when B is let go
constexpr int BLAST_FRAME = 6 * AIM_FPI;

struct AimCase {
    const char* name;
    int heldFrames;   // frames B stays held after the press
    int sightedCol;   // the column sighted when it is let go
    int opponentCol;  // row 2
    int damage;
};
// The sight starts on column +1 and moves every five running frames.
const AimCase kAims[] = {
    {"let go at once: column +1", 1, 3, 3 + 1, 0},
    {"after one move: column +2", 5, 4, 4, 60},
    {"after two moves: column +3", 10, 5, 5, 60},
    {"after three moves it is back on column +1", 15, 3, 5, 0},
};

TEST(SodameAim, TheSightCyclesWhileBIsHeldAndTheSightedBlockExplodesAfterAWarning) {
    for (const AimCase& c : kAims) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
        SkipToFight();
        PlaceFighter(gP2, 2, c.opponentCol);
        StepBout(BTN_B);
        EXPECT_EQ(gP1.sp, 40);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::magnumMark, 1)), Describe(ColumnPanels(3)));
        for (int frame = 1; frame < c.heldFrames; ++frame) {
            StepBout(BTN_B);
            EXPECT_GE(gP1.animFrame, 0);
            EXPECT_LT(gP1.animFrame, 5 * AIM_FPI) << "loops over the aiming images";
        }
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::magnumMark, 1)), Describe(ColumnPanels(c.sightedCol)));
        EXPECT_EQ(FakePlayCount(gSndItemSwitch), c.heldFrames / 5);
        StepBout();  // let go
        EXPECT_EQ(gP1.animFrame, RELEASED_FRAME);
        EXPECT_EQ(PanelsWith(&PanelCell::magnumMark, 1), 0u);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(ColumnPanels(c.sightedCol)));
        StepBouts(BLAST_FRAME - RELEASED_FRAME - 1);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind4, 1), 0u) << "one image of warning";
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind4, 1)), Describe(ColumnPanels(c.sightedCol)));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::explosionActive, 1)), Describe(ColumnPanels(c.sightedCol)));
        EXPECT_EQ(FakePlayCount(gSndExplosion), 1);
        StepBout();
        EXPECT_EQ(gP2.hp, 1000 - c.damage);
        StepBouts(14);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind4, 1) | PanelsWith(&PanelCell::danger, 1), 0u);
        EXPECT_EQ(gP1.action, ACTION_IDLE);
    }
}

TEST(SodameAim, AHitWhileAimingTakesTheSightAway) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
    SkipToFight();
    StepBout(BTN_B);
    StepBouts(3, BTN_B);
    ASSERT_NE(PanelsWith(&PanelCell::magnumMark, 1), 0u);
    OwnPanel(gP1).hitBomb = 1;
    StepBout(BTN_B);
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(gP1.aimHeld, 0);
    EXPECT_EQ(PanelsWith(&PanelCell::magnumMark, 1) | PanelsWith(&PanelCell::danger, 1), 0u);
    StepBouts(40);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind4, 1), 0u);
}

// 圧縮 charging a 放受 special 2 aims with 狙溜's special 1 and lets go of C
// while B is still held: the released shot takes the aim's action over, the
// sight goes, and letting go of B later leaves that shot's action alone.
TEST(SodameAim, AnAimWhoseActionIsTakenOverEnds) {
    EnterBout(PANEL_NORMAL, CHAR_ASSHUKU, CHAR_BAKUZAN);
    SkipToFight();
    FakeScriptRand({11, 3});  // special 2 of kind 12, then special 1 of kind 4
    StepBouts(3, BTN_C);
    ASSERT_NE(gP1.chargeLevel, 0);
    StepBout(BTN_B | BTN_C);
    ASSERT_EQ(gP1.special1Kind, 4);
    StepBouts(3, BTN_B | BTN_C);
    ASSERT_NE(PanelsWith(&PanelCell::magnumMark, 1), 0u);
    StepBout(BTN_B);
    EXPECT_EQ(gP1.action, ACTION_SPECIAL2);
    EXPECT_EQ(gP1.aimHeld, 0);
    EXPECT_EQ(PanelsWith(&PanelCell::magnumMark, 1), 0u);
    const int frame = gP1.animFrame;
    StepBout();
    EXPECT_EQ(gP1.animFrame, frame + 1) << "letting go of B does not move the other action";
}

// Plays the rapid fire from (2, 2) and counts the bullets that leave the
// fighter (a mark newly on the panel in front).
struct Burst {
    int bullets = 0;
    int frames = 0;
};

Burst PlayBurst(int pauseAtLoop) {
    Burst burst;
    StepBout(BTN_C);
    EXPECT_EQ(gP1.sp, 40);
    bool wasMarked = false;
    int loops = 0;
    while (gP1.action == ACTION_SPECIAL2 && burst.frames < 400) {
        StepBout();
        ++burst.frames;
        if (gP1.animFrame == 4 && burst.frames > 4 && ++loops == pauseAtLoop) {
            gPaused = 1;  // paused on the frame the action loops back
            StepBouts(6);
            gPaused = 0;
        }
        const bool marked = gPanelGrid[2][3].hitSp2Kind4 == 1;
        if (marked && !wasMarked) ++burst.bullets;
        wasMarked = marked;
        EXPECT_EQ(OwnPanel(gP1).hitSp2Kind4, 0);
    }
    return burst;
}

struct BurstCase {
    const char* name;
    int opponentRow;
    int pauseAtLoop;
    int damage;
};
const BurstCase kBursts[] = {
    {"the row clear", 1, 0, 0},
    {"every bullet hits and the next leaves at once", 2, 0, 30},
    {"a pause on the frame the action loops adds no bullet", 1, 1, 0},
};

TEST(SodameRapidFire, FiresExactlyTenBulletsAlongTheRow) {
    for (const BurstCase& c : kBursts) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
        SkipToFight();
        PlaceFighter(gP2, c.opponentRow, 5);
        const Burst burst = PlayBurst(c.pauseAtLoop);
        EXPECT_EQ(burst.bullets, 10);
        EXPECT_EQ(gP1.action, ACTION_IDLE);
        EXPECT_EQ(gP1.rapidFireActive, 0);
        EXPECT_EQ(gP2.hp, 1000 - c.damage);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind4, 1), 0u) << "no bullet left on the field";
        EXPECT_GT(FakePlayCount(gSndVulcan), 0);
    }
}

TEST(SodameRapidFire, ABlockedHitStopsTheBurstAndTakesItsBulletAway) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 5);
    StepBout(BTN_C);
    StepBouts(6);  // the first bullet is two panels out
    ASSERT_EQ(gP1.rapidFireActive, 1);
    ASSERT_NE(PanelsWith(&PanelCell::hitSp2Kind4, 1), 0u);
    gP1.rapidFireActive = 0;  // what a blocked hit of another of its attacks does
    StepBout();
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind4, 1), 0u);
    StepBouts(40);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

// Each 圧縮 keeps its own timing: the other one drawing 竹風's special 2 (twenty
// frames) in the middle of a burst leaves the burst as long as it is against
// any other fighter, with all ten of its bullets.
Burst PlayAsshukuBurst(int opponent) {
    EnterBout(PANEL_NORMAL, CHAR_ASSHUKU, opponent);
    SkipToFight();
    PlaceFighter(gP2, 1, 5);
    FakeScriptRand({3, 2});  // side 1 draws kind 4 (狙溜), a side-2 圧縮 kind 3 (竹風)
    StepBout(BTN_C);
    Burst burst;
    bool wasMarked = false;
    while (gP1.action == ACTION_SPECIAL2 && burst.frames < 400) {
        StepBout(0, burst.frames == 24 ? BTN_C : 0);
        ++burst.frames;
        const bool marked = gPanelGrid[2][3].hitSp2Kind4 == 1;
        if (marked && !wasMarked) ++burst.bullets;
        wasMarked = marked;
    }
    return burst;
}

TEST(SodameRapidFire, AnotherAsshukusDrawLeavesTheBurstItsOwnLength) {
    const Burst alone = PlayAsshukuBurst(CHAR_OUHAN);
    ASSERT_EQ(alone.bullets, 10);
    const Burst mirrored = PlayAsshukuBurst(CHAR_ASSHUKU);
    ASSERT_EQ(gP2.special2Kind, 3);
    EXPECT_EQ(TimingOf(gP1, ACTION_SPECIAL2).duration, 40);
    EXPECT_EQ(TimingOf(gP2, ACTION_SPECIAL2).duration, 20);
    EXPECT_EQ(mirrored.frames, alone.frames);
    EXPECT_EQ(mirrored.bullets, 10);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind4, 1), 0u) << "no bullet left on the field";
}

TEST(SodameParry, RaisesAThirtyFrameGuardAtOnceWithoutAFreeze) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
    SkipToFight();
    gP1.sp = 50;
    gP1.superGauge = 60;
    gP1.comboCount = 3;
    StepBout(BTN_D);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.action, ACTION_SUPER1);
    EXPECT_EQ(gP1.guardActive, 1);
    EXPECT_EQ(gP1.hitSparkActive, 1);
    EXPECT_EQ(gP1.hitSparkX, OwnPanel(gP1).x + 48);
    EXPECT_EQ(FakePlayCount(gSndCounter), 1);
    EXPECT_EQ(gP1.superGauge, 10);
    EXPECT_EQ(gP1.sp, 1) << "all spent, then the frame's regain";
    StepBouts(28);
    EXPECT_EQ(gP1.guardActive, 1);
    EXPECT_EQ(gP1.animFrame, 0);
    StepBout();
    EXPECT_EQ(gP1.guardActive, 0);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.comboCount, 0);
}

TEST(SodameParry, ABlockedHitStartsTheFreezeAndARowOfExplosions) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 2, 5);
    gP1.sp = 50;
    gP1.superGauge = 60;
    StepBout(BTN_D);
    StepBouts(3);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.hp, 1400) << "blocked";
    EXPECT_EQ(gSuperPhase, SUPER_CUTIN);
    EXPECT_EQ(gP1.superActive, 1);
    int frames = 0;
    while (gSuperPhase != SUPER_EXEC && frames++ < 100) StepBout();
    EXPECT_EQ(gP1.action, ACTION_SUPER1);
    StepBouts(4);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u);
    for (int col = 3; col <= 6; ++col) {
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(Panel(2, col)));
        EXPECT_EQ(gPanelGrid[2][col].explosionActive, 1);
    }
    StepBout();
    EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u) << "the border ends the run";
    EXPECT_EQ(gP2.hp, 700);
}

// The parry raised on the frame the opponent starts its own super: the end
// of that freeze clears both fighters' super kinds, and the stance's guard
// must not stay up for the rest of the bout.
TEST(SodameParry, AStanceWhoseKindTheOpponentsFreezeClearedGoesDown) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 6);
    gP1.sp = gP2.sp = 50;
    gP1.superGauge = 60;
    gP2.superGauge = 100;
    StepBout(BTN_D, BTN_D);
    ASSERT_EQ(gP1.guardActive, 1);
    ASSERT_EQ(gP2.superActive, 1) << "the stance starts no freeze, so side 2's press stands";
    for (int frame = 0; frame < 200 && gSuperPhase != SUPER_NONE; ++frame) StepBout();
    StepBouts(40);
    EXPECT_EQ(gP1.guardActive, 0);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.hp, 1340);
}

TEST(SodameDreamAura, RaisesABarrierOfComboPlusAHundred) {
    EnterBout(PANEL_NORMAL, CHAR_SODAME, CHAR_OUHAN);
    SkipToFight();
    gP1.comboCount = 7;
    ASSERT_TRUE(StartSuperAction(gP1, 100));
    EXPECT_EQ(gP1.superGauge, 0);
    StepBout();
    EXPECT_EQ(gP1.barrierActive, 1);
    EXPECT_EQ(gP1.barrierHp, 107);
    EXPECT_EQ(gP1.comboCount, 0);
    EXPECT_EQ(FakePlayCount(gSndBarrier), 1);
    StepBouts(100);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.barrierHp, 47);
    EXPECT_EQ(gP1.hp, 1400);
}

}  // namespace
