// 放受 (move kind 12) played through the battle frame: the time-bomb charge
// shot, the absorb stance, the charged shot with its clash, the cyclone of
// ノンエスケープサイクロン and ダークストレート.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "move_waits.h"
#include "services/assets.h"

namespace {

constexpr PanelSet NONE = 0;

// The time bomb from column 2 of row 2, frame by frame after the launch: the
// panel holding its mark, none on the frames it crosses into a new column.
// On the eighth frame it marks the opponent's panel, and the hit takes the mark.
TEST(HoujuTimeBomb, MarksOnePanelAtATimeAndSticksToTheOpponent) {
    StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
    ASSERT_TRUE(FireChargeShot(gP1));
    EXPECT_EQ(gP1.bomb2Active, 1);
    EXPECT_EQ(gP1.bomb2Col, 2);
    const PanelSet expected[] = {Panel(2, 3), Panel(2, 3), NONE, Panel(2, 4), Panel(2, 4), Panel(2, 4), NONE};
    for (PanelSet panels : expected) {
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitTimeBomb, 1)), Describe(panels)) << "bomb at x " << gP1.bomb2X;
    }
    EXPECT_EQ(gP2.timeBombAttached, 0);
    StepBout();
    EXPECT_EQ(gP2.timeBombAttached, 1) << "hit on the frame it marks column 5";
    EXPECT_EQ(gP2.timeBombTimer, 79);
    EXPECT_EQ(gP1.bomb2Active, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
    EXPECT_EQ(PanelsWith(&PanelCell::hitTimeBomb, 1), NONE);

    // While the bomb sticks, the bomber cannot charge; 80 frames after the
    // hit it blows up on the opponent's panel for 40.
    StepBouts(78, BTN_A);  // the press fires a shot, but no charge follows
    EXPECT_EQ(gP1.chargeFrames, 0);
    EXPECT_EQ(gP2.timeBombAttached, 1);
    StepBout();
    EXPECT_EQ(gP2.timeBombAttached, 0);
    EXPECT_EQ(OwnPanel(gP2).explosionActive, 1);
    const int hp = gP2.hp;
    StepBout();
    EXPECT_EQ(gP2.hp, hp - 40);
    EXPECT_EQ(gP2.action, ACTION_FLINCH);
}

// A bomb that meets nobody flies off the screen, leaves no mark behind and
// lets its fighter charge again; on side 2 it flies the other way.
TEST(HoujuTimeBomb, AMissFliesOffAndTheFighterChargesAgain) {
    for (int side : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        StartMoveBout(CHAR_HOUJU, CHAR_HOUJU);
        Fighter& self = FighterOfSide(side);
        Fighter& other = FighterOfSide(3 - side);
        OwnPanel(other).occupant = 0;
        other.gridY = 1;  // out of the bomb's row
        other.posY -= 60;
        ASSERT_TRUE(FireChargeShot(self));
        int frames = 0;
        while (self.bomb2Active == 1 && frames < 40) {
            const int x = self.bomb2X;
            StepBout();
            ++frames;
            if (self.bomb2Active == 1) {
                EXPECT_EQ(self.bomb2X - x, side == 1 ? 25 : -25);
            }
        }
        EXPECT_EQ(frames, side == 1 ? 16 : 18) << "from x 240 (side 2: 400) to the screen's edge";
        EXPECT_EQ(self.chargeShotActive, 0);
        StepBout();
        EXPECT_EQ(PanelsWith(&PanelCell::hitTimeBomb, side), NONE) << "swept once gone";
        EXPECT_EQ(other.timeBombAttached, 0);
        EXPECT_TRUE(FireChargeShot(self)) << "a second charge shot";
    }
}

// The absorb stance covers the second half of special 1: a hit taken after
// the frame the action reaches its fifth image heals half its damage and
// leaves the fighter in its move; before that, and after the move, it hurts.
TEST(HoujuAbsorb, HealsOnlyFromTheFifthImageToTheEnd) {
    struct Case {
        const char* name;
        int markAt;  // animFrame of special 1 when the mark is laid; -1 after the action
        int hpChange;
        int action;
    };
    const Case cases[] = {
        {"one frame early", 9, -60, ACTION_FLINCH},
        {"in the stance", 10, 30, ACTION_SPECIAL1},
        {"at its last frame", 19, 30, ACTION_SPECIAL1},
        {"after the move", -1, -60, ACTION_FLINCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
        gP1.hp = 500;
        StepBout(BTN_B);
        EXPECT_EQ(gP1.sp, 20) << "costs 30";
        ASSERT_EQ(gP1.action, ACTION_SPECIAL1);
        if (c.markAt >= 0) {
            ASSERT_TRUE(StepUntil([&] { return gP1.animFrame == c.markAt; }, 30));
        } else {
            ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE; }, 30));
            EXPECT_EQ(gP1.absorbReady, 0);
        }
        OwnPanel(gP1).hitBomb = 1;
        StepBout();
        EXPECT_EQ(gP1.hp - 500, c.hpChange);
        EXPECT_EQ(gP1.action, c.action);
        EXPECT_EQ(gP1.healEffectActive, c.hpChange > 0 ? 1 : 0);
    }
}

// The charged special 2 by level: held for 1, 41 or 81 frames, released, the
// shot leaves on the fifth image, crosses two columns and hits the opponent
// on column 5 for its level's damage and gauge; the action is held for the
// level's stun. Its 30 sp are paid on release.
TEST(HoujuReleasedCharge, EachLevelHitsForItsDamageAndHoldsTheFighter) {
    struct Case {
        int heldFrames;
        int level, damage, gain, actionFrames;
    };
    const Case cases[] = {{1, 1, 50, 10, 30}, {41, 2, 100, 20, 40}, {81, 3, 200, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
        StepBouts(c.heldFrames, BTN_C);
        EXPECT_EQ(gP1.chargeLevel, c.level);
        EXPECT_EQ(gP1.sp, 50) << "nothing paid while charging";
        StepBout();
        ASSERT_EQ(gP1.action, ACTION_SPECIAL2);
        EXPECT_EQ(gP1.sp, 20);
        EXPECT_EQ(gP1.accumLevel, c.level);
        ASSERT_TRUE(StepUntil([] { return gP1.accumActive == 1; }, 20));
        EXPECT_EQ(gP1.animFrame, 10);
        EXPECT_EQ(gP1.accumCol, 3);
        EXPECT_EQ(gP1.accumX, gPanelGrid[2][3].x + 50);
        EXPECT_EQ(gP1.accumY, gPanelGrid[2][3].y - 14);
        const int hp = gP2.hp;
        StepBouts(6);
        EXPECT_EQ(gP2.hp, hp) << "still on its way";
        StepBout();
        EXPECT_EQ(hp - gP2.hp, c.damage);
        EXPECT_EQ(gP2.action, ACTION_FLINCH);
        EXPECT_EQ(gP1.superGauge, c.gain);
        EXPECT_EQ(gP1.accumActive, 0);
        int frames = 17;  // since the release
        while (gP1.action == ACTION_SPECIAL2 && frames < 100) {
            StepBout();
            ++frames;
        }
        EXPECT_EQ(frames, c.actionFrames);
        StepBout();
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind12, 1), NONE);
    }
}

// Two released charges in one row cancel out once they stand on the same or
// neighbouring columns; in different rows they pass each other.
TEST(HoujuReleasedCharge, ShotsInOneRowCancelOut) {
    struct Case {
        const char* name;
        int p1Col, p2Col, p2Row;
        bool cancelled;
        int framesToCancel;  // after the launch
    };
    const Case cases[] = {
        {"launched side by side", 2, 5, 2, true, 0},
        {"meeting mid-field", 1, 6, 2, true, 3},
        {"in different rows", 1, 6, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_HOUJU, CHAR_HOUJU);
        PlaceFighter(gP1, 2, c.p1Col);
        PlaceFighter(gP2, c.p2Row, c.p2Col);
        StepBout(BTN_C, BTN_C);
        StepBout();
        ASSERT_TRUE(StepUntil([] { return gP1.animFrame == 10; }, 20));
        const int hp1 = gP1.hp, hp2 = gP2.hp;
        StepBouts(c.framesToCancel);
        EXPECT_EQ(gP1.accumActive, c.cancelled ? 0 : 1);
        EXPECT_EQ(gP2.accumActive, c.cancelled ? 0 : 1);
        StepBouts(20);
        EXPECT_EQ(gP1.hp, hp1);
        EXPECT_EQ(gP2.hp, hp2);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind12, 1), NONE);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind12, 2), NONE);
    }
}

// A hit while charging drops the charge: nothing is released or paid.
TEST(HoujuReleasedCharge, AHitDropsTheCharge) {
    StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
    StepBouts(45, BTN_C);
    ASSERT_EQ(gP1.chargeLevel, 2);
    OwnPanel(gP1).hitBomb = 1;
    StepBout(BTN_C);
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(gP1.chargeLevel, 0);
    EXPECT_EQ(gP1.special2Kind, 0);
    StepBouts(20);
    EXPECT_EQ(gP1.accumActive, 0);
    EXPECT_EQ(gP1.sp, 50);
}

// ノンエスケープサイクロン: launched on the fifth frame of the super from the
// panel in front, it waits out the freeze, then crawls a pixel a frame. A
// fighter who stays in its way takes comboCount + 30 every 15 frames without
// flinching. Its mark stays where it was written until taken or until the
// next one: the first tick over a new panel finds the last panel's mark
// still lying behind (nobody took it), so both go and that tick misses. It
// howls every 30 frames over the field and ends off the screen.
TEST(HoujuCyclone, HitsAFighterWhoStaysEveryFifteenFrames) {
    StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
    ASSERT_TRUE(PlayIntoSuper(gP1, 60));
    EXPECT_EQ(gP1.sp, 0);
    EXPECT_EQ(gP1.superGauge, 10);
    EXPECT_EQ(gP1.action, ACTION_SUPER1);
    ASSERT_TRUE(StepUntil([] { return gP1.kogarashiActive == 1; }, 10));
    EXPECT_EQ(gP1.animFrame, 5);
    EXPECT_EQ(gP1.kogarashiCol, 3);
    EXPECT_EQ(gP1.kogarashiX, 3 * 96 - 51);
    EXPECT_EQ(gP1.kogarashiY, 2 * 62 + 27);
    const int launchedAt = gP1.kogarashiX;
    ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_EXEC && gSuperTimer == 1; }, 100));
    EXPECT_EQ(gP1.kogarashiX, launchedAt) << "still through the freeze";

    // Counted in the cyclone's own frames over the field.
    const int howls = FakePlayCount(gSndTornado);
    int hitTicks[10] = {};
    int hits = 0, damage = 0;
    while (gP1.kogarashiActive == 1 && gP1.kogarashiX < 700) {
        const int hp = gP2.hp;
        StepBout();
        if (gP2.hp < hp) {
            ASSERT_LT(hits, 10);
            EXPECT_EQ(hp - gP2.hp, 30 + hits) << "the combo grows with each hit";
            hitTicks[hits++] = gP1.kogarashiTicks;
            damage += hp - gP2.hp;
        }
        EXPECT_NE(gP2.action, ACTION_FLINCH);
    }
    ASSERT_EQ(hits, 5);
    const int expectedTicks[] = {165, 180, 195, 210, 225};
    for (int i = 0; i < hits; ++i) EXPECT_EQ(hitTicks[i], expectedTicks[i]);
    EXPECT_EQ(damage, 30 + 31 + 32 + 33 + 34);
    EXPECT_EQ(gP1.kogarashiX, 640) << "ends off the screen";
    EXPECT_EQ(FakePlayCount(gSndTornado) - howls, 11) << "every 30 frames over the field";
    StepBout();
    EXPECT_EQ(PanelsWith(&PanelCell::hitCyclone, 1), NONE);
}

// ダークストレート darkens the opponent's panels of the fighter's row on the
// sixth frame of the super; each new dark panel beyond the opponent's three
// changed ones turns its oldest change back to a normal panel.
TEST(HoujuDarkStraight, DarkensTheOpponentsRowAndPushesOutOldChanges) {
    for (bool earlierChanges : {false, true}) {
        SCOPED_TRACE(earlierChanges ? "three panels already changed" : "no earlier change");
        StartMoveBout(CHAR_HOUJU, CHAR_BAKUZAN);
        PlaceFighter(gP1, 3, 2);
        if (earlierChanges) {
            PanelChange(4, 1, PANEL_FIRE, gP2);
            PanelChange(5, 1, PANEL_FIRE, gP2);
            PanelChange(6, 2, PANEL_FIRE, gP2);
        }
        ASSERT_TRUE(PlayIntoSuper(gP1, 100));
        EXPECT_EQ(gP1.superGauge, 0);
        EXPECT_EQ(gP1.action, ACTION_SUPER2);
        StepBouts(5);
        EXPECT_EQ(gPanelTypes[3][4], PANEL_NORMAL) << "not before the sixth frame";
        StepBout();
        for (int col = 0; col < GRID_COLS; ++col)
            EXPECT_EQ(gPanelTypes[3][col], col >= 4 && col <= 6 ? PANEL_DARK : PANEL_NORMAL) << col;
        EXPECT_EQ(gP2.changedPanelCount, 3);
        EXPECT_EQ(gPanelTypes[1][4], PANEL_NORMAL);
        EXPECT_EQ(gPanelTypes[1][5], PANEL_NORMAL);
        EXPECT_EQ(gPanelTypes[2][6], PANEL_NORMAL);
        ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
        EXPECT_EQ(gP1.action, ACTION_IDLE);
        EXPECT_EQ(gPanelTypes[3][5], PANEL_DARK) << "the dark panels stay";
    }
}

}  // namespace

// 圧縮 can hold 放受's charge (its special 2 kind drawn as 12) while it warps
// with 忍者's special 1. Letting go of C while the warp is under way does not
// take the warp's action over, which would leave the fighter on the
// opponent's half for good: the charge is kept and released once the
// fighter is back.
TEST(HoujuReleasedCharge, AChargeLetGoDuringAWarpWaitsUntilTheFighterIsBack) {
    StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
    gP1.special2Kind = CHAR_HOUJU + 1;  // as 圧縮 has it after drawing 放受's special 2
    gP1.framesC = 2;                    // C held since an earlier frame: no new press
    gP1.heldC = 1;
    StepBouts(10, BTN_C);
    ASSERT_EQ(gP1.chargeLevel, 1);
    StepBout(BTN_B | BTN_C);
    ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL1 && gP1.gridX != 2; }, 20, BTN_C))
        << "appeared in front of the opponent";
    StepBout();  // C let go
    EXPECT_EQ(gP1.action, ACTION_SPECIAL1) << "the strike goes on";
    EXPECT_EQ(gP1.chargeLevel, 1) << "the charge is kept";
    ASSERT_TRUE(StepUntil([] { return gP1.warpState == 0; }, 80));
    EXPECT_EQ(gP1.gridX, 2) << "back on its own panel";
    ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL2; }, 5)) << "the charge goes once it is back";
    EXPECT_EQ(gP1.chargeLevel, 0);
}
