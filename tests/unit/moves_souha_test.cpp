// 双刃 (move kind 11) played through the battle frame: its charge-shot wave,
// the slash, the double slash with its shared stage, サミダレ and
// パワーインクリメント.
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

// The charge shot: a wave from the panel in front, one panel every 7 frames
// along the row. It hits the opponent for 40 and travels on unarmed to the
// border; a miss reaches the border too. Either way the fighter charges again.
TEST(SouhaChargeShot, TheWaveStepsAlongTheRowHitsOnceAndEnds) {
    for (int oppRow : {2, 1}) {
        SCOPED_TRACE(oppRow == 2 ? "in the wave's row" : "out of its row");
        StartMoveBout(CHAR_SOUHA, CHAR_BAKUZAN);
        PlaceFighter(gP2, oppRow, 5);
        ASSERT_TRUE(FireChargeShot(gP1));
        ASSERT_EQ(gP1.wave2Active, 1);
        EXPECT_EQ(gP1.wave2Col, 3);
        EXPECT_EQ(gP1.wave2X, gPanelGrid[2][3].x + 8);
        EXPECT_EQ(gP1.wave2Y, gP1.posY + 55);
        const int hp = gP2.hp;
        int columns[8] = {};
        int frames = 0;
        while (gP1.wave2Active == 1 && frames < 60) {
            StepBout();
            ++frames;
            if (gP1.wave2Active == 1) {
                ++columns[gP1.wave2Col];
                EXPECT_EQ(gP1.wave2X, gPanelGrid[2][gP1.wave2Col].x + 8);
            }
        }
        EXPECT_EQ(columns[4], 7) << "one panel every 7 frames";
        EXPECT_EQ(columns[5], 7);
        EXPECT_EQ(columns[6], 7);
        EXPECT_EQ(gP1.wave2Col, 7) << "ends on the border";
        EXPECT_EQ(hp - gP2.hp, oppRow == 2 ? 40 : 0);
        EXPECT_EQ(gP1.chargeShotActive, 0);
        StepBout();
        EXPECT_EQ(PanelsWith(&PanelCell::hitChargeKind10, 1), NONE);
        EXPECT_TRUE(FireChargeShot(gP1)) << "a second charge shot";
        EXPECT_EQ(gP1.wave2Active, 1);
    }
}

struct SlashCase {
    const char* name;
    int oppRow, oppCol;
    int damage;
};

// Special 1 from column 3: the column +1 block is warned, then marked on
// frame 10; the opponent there takes 40, elsewhere nothing. The slash
// effect's end takes the marks back.
TEST(SouhaSlash, CutsTheColumnInFront) {
    const SlashCase cases[] = {{"in the block", 1, 4, 40}, {"behind the block", 2, 5, 0}};
    for (const SlashCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_SOUHA, CHAR_BAKUZAN);
        PlaceFighter(gP1, 2, 3);
        PlaceFighter(gP2, c.oppRow, c.oppCol);
        StepBout(BTN_B);
        EXPECT_EQ(gP1.sp, 40);
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), ColumnPanels(4));
        ASSERT_TRUE(StepUntil([] { return gP1.wideSwordActive == 1; }, 20));
        EXPECT_EQ(gP1.animFrame, 10);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind11, 1)), Describe(ColumnPanels(4)));
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), NONE) << "the warnings go as it lands";
        EXPECT_EQ(gP1.wideSwordX, gPanelGrid[2][4].x + 1);
        EXPECT_EQ(gP1.wideSwordY, gPanelGrid[2][3].y - 56);
        const int hp = gP2.hp;
        StepBout();
        EXPECT_EQ(hp - gP2.hp, c.damage);
        ASSERT_TRUE(StepUntil([] { return gP1.wideSwordActive == 0; }, 20));
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind11, 1), NONE);
    }
}

// Special 2 from column 2: the first cut marks the column +2 block on frame
// 4 and warns column +3; the move holds until that slash effect has ended
// (taking its marks), then cuts the column +3 block. An opponent in either
// block takes 40.
TEST(SouhaDoubleSlash, SecondCutWaitsForTheFirstToEnd) {
    const SlashCase cases[] = {{"in the first block", 3, 4, 40}, {"in the second block", 1, 5, 40},
                               {"out of reach", 2, 6, 0}};
    for (const SlashCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_SOUHA, CHAR_BAKUZAN);
        PlaceFighter(gP2, c.oppRow, c.oppCol);
        const int hp = gP2.hp;
        StepBout(BTN_C);
        EXPECT_EQ(gP1.sp, 40);
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), ColumnPanels(4));
        ASSERT_TRUE(StepUntil([] { return gP1.animFrame == 4; }, 10));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp2Kind11, 1)), Describe(ColumnPanels(4)));
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1) & ColumnPanels(5), ColumnPanels(5));
        EXPECT_EQ(gSlashStage2, 1);
        int held = 0;
        while (gP1.wideSwordX == gPanelGrid[2][4].x + 1 && held < 20) {
            StepBout();
            ++held;
            if (gP1.wideSwordX == gPanelGrid[2][4].x + 1) {
                EXPECT_LE(gP1.animFrame, 9) << "held short of the second cut";
            }
        }
        EXPECT_GE(held, 7);
        EXPECT_LE(held, 8);
        EXPECT_EQ(gP1.animFrame, 10);
        EXPECT_EQ(gSlashStage2, 0);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp2Kind11, 1)), Describe(ColumnPanels(5)))
            << "the first cut's marks went with its effect";
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE; }, 20));
        EXPECT_EQ(hp - gP2.hp, c.damage);
    }
}

// Two of them cutting at once wait on the one shared stage; both finish and
// each second cut finds the other fighter.
TEST(SouhaDoubleSlash, TwoAtOnceShareTheStageAndBothFinish) {
    StartMoveBout(CHAR_SOUHA, CHAR_SOUHA);
    const int hp1 = gP1.hp, hp2 = gP2.hp;
    StepBout(BTN_C, BTN_C);
    ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE && gP2.action == ACTION_IDLE; }, 40));
    EXPECT_EQ(hp1 - gP1.hp, 40);
    EXPECT_EQ(hp2 - gP2.hp, 40);
    EXPECT_EQ(gSlashStage2, 0);
}

// A hit between the cuts breaks the move off: the warnings go and no second
// cut follows.
TEST(SouhaDoubleSlash, AHitBetweenTheCutsEndsIt) {
    StartMoveBout(CHAR_SOUHA, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 5);
    StepBout(BTN_C);
    ASSERT_TRUE(StepUntil([] { return gP1.animFrame == 6; }, 10));
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), NONE);
    const int hp = gP2.hp;
    StepBouts(30);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind11, 1), NONE);
}

// サミダレ cuts an X around column +1 on the fifth frame of the super: the
// fighter's column and column +2 in the rows beside its own, column +1 in
// its own row. The opponent on one of them takes 200; the marks go with the
// X slash's effect. On either side.
TEST(SouhaSamidare, CutsAnXAroundTheColumnInFront) {
    struct Case {
        int side, selfCol, oppRow, oppCol;
        PanelSet x;
        int damage;
    };
    const PanelSet X1 = Panel(1, 2) | Panel(3, 2) | Panel(2, 3) | Panel(1, 4) | Panel(3, 4);
    const PanelSet X2 = Panel(1, 5) | Panel(3, 5) | Panel(2, 4) | Panel(1, 3) | Panel(3, 3);
    const Case cases[] = {{1, 2, 1, 4, X1, 200}, {1, 2, 2, 4, X1, 0}, {2, 5, 3, 3, X2, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " opponent at " << c.oppRow << "," << c.oppCol);
        StartMoveBout(CHAR_SOUHA, CHAR_SOUHA);
        Fighter& self = FighterOfSide(c.side);
        Fighter& other = FighterOfSide(3 - c.side);
        PlaceFighter(self, 2, c.selfCol);
        PlaceFighter(other, c.oppRow, c.oppCol);
        ASSERT_TRUE(PlayIntoSuper(self, 60));
        EXPECT_EQ(self.action, ACTION_SUPER1);
        EXPECT_EQ(self.superGauge, 10);
        StepBouts(4);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSamidare, c.side), NONE);
        StepBout();
        EXPECT_EQ(self.xSlashActive, 1);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSamidare, c.side)), Describe(c.x));
        const int hp = other.hp;
        StepBout();
        EXPECT_EQ(hp - other.hp, c.damage);
        ASSERT_TRUE(StepUntil([&] { return self.xSlashActive == 0; }, 20));
        EXPECT_EQ(PanelsWith(&PanelCell::hitSamidare, c.side), NONE);
    }
}

// パワーインクリメント: on its first frame the haste is set from the combo,
// which it uses up; the freeze does not count it down. Afterwards the
// fighter's frames run twice as fast, its charge takes half as long and its
// hits earn no gauge.
TEST(SouhaPowerIncrement, HasteFromTheComboDoublesTheFightersPace) {
    StartMoveBout(CHAR_SOUHA, CHAR_BAKUZAN);
    gP1.comboCount = 12;
    ASSERT_TRUE(PlayIntoSuper(gP1, 100));
    EXPECT_EQ(gP1.action, ACTION_SUPER2);
    EXPECT_EQ(gP1.hasteTimer, 0);
    StepBout();
    EXPECT_EQ(gP1.hasteTimer, (12 * 5 + 300) * 2);
    EXPECT_EQ(gP1.comboCount, 0);
    EXPECT_EQ(FakePlayCount(gSndBarrier), 1);
    ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
    EXPECT_EQ(gP1.hasteTimer, 720 - 1) << "counted down only once the freeze is over";

    StepBout(BTN_A);
    EXPECT_EQ(gP1.action, ACTION_SHOT);
    const int frame = gP1.animFrame;
    StepBout(BTN_A);
    EXPECT_EQ(gP1.animFrame, frame + 2);
    const int gauge = gP1.superGauge;
    ASSERT_TRUE(StepUntil([] { return gP1.chargeReady == 1; }, 40, BTN_A));
    EXPECT_EQ(gP1.chargeTime, 20);
    EXPECT_EQ(gP1.superGauge, gauge) << "the shot that hit earned nothing";
    EXPECT_LT(gP2.hp, gP2.maxHp);
}

}  // namespace
