// 使魔 (move kind 13) played through the battle frame: the thrust and the
// burst from the fighter and its clone, ホーリーパネル and ライフモーイング.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "move_waits.h"
#include "services/assets.h"

namespace {

constexpr int STRIKE_FRAME = 12;  // fpi 2 x 6

// Places side 1's clone with its own charge shot, three columns ahead.
void PlaceCloneByChargeShot() {
    ASSERT_TRUE(FireChargeShot(gP1));
    ASSERT_EQ(gClones[1].active, 1);
    StepBouts(10);
    ASSERT_EQ(gP1.action, ACTION_IDLE);
    gP1.sp = 50;
}

struct SpecialCase {
    const char* name;
    int button;
    int p1Col;
    bool clone;  // side 1's clone on (2, 5)
    int oppRow, oppCol;
    PanelSet marked;  // the special's marks on its strike frame
    int damage;       // to the opponent on the next frame
};

const PanelSet THRUST = Panel(2, 3) | Panel(2, 4);
const PanelSet CLONE_THRUST = Panel(2, 6) | Panel(2, 7);
const PanelSet CLONE_BURST = ColumnPanels(6);

const SpecialCase kSpecials[] = {
    {"thrust hits on column +2", BTN_B, 2, false, 2, 4, THRUST, 60},
    {"thrust misses beyond its reach", BTN_B, 2, false, 2, 5, THRUST, 0},
    {"the clone's thrust hits in front of it", BTN_B, 2, true, 2, 6, THRUST | CLONE_THRUST, 60},
    {"the clone's thrust misses in another row", BTN_B, 2, true, 1, 6, THRUST | CLONE_THRUST, 0},
    {"burst hits the column +1 block", BTN_C, 3, false, 1, 4, ColumnPanels(4), 60},
    {"burst misses the column behind it", BTN_C, 3, false, 1, 5, ColumnPanels(4), 0},
    {"the clone's burst hits beside it", BTN_C, 2, true, 3, 6, ColumnPanels(3) | CLONE_BURST, 60},
};

// Each special warns its panels until its strike on frame 12, marks them
// with side 1, and the opponent standing on one takes 60 and flinches on the
// next frame. The clone strikes from its own panel and plays its attack.
TEST(ShimaSpecials, StrikeFromTheFighterAndFromTheClone) {
    for (const SpecialCase& c : kSpecials) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_SHIMA, CHAR_BAKUZAN);
        PlaceFighter(gP2, 1, 6);  // clear of the clone's panel
        PlaceFighter(gP1, 2, c.p1Col);
        if (c.clone) {
            ASSERT_NO_FATAL_FAILURE(PlaceCloneByChargeShot());
            ASSERT_EQ(gClones[1].col, 5);
        }
        PlaceFighter(gP2, c.oppRow, c.oppCol);
        const HitMark mark = c.button == BTN_B ? &PanelCell::hitSp1Kind13 : &PanelCell::hitSp2Kind13;
        StepBout(c.button);
        EXPECT_EQ(gP1.sp, 40) << "costs 10";
        StepBout();
        EXPECT_EQ(gClones[1].aux, c.clone ? 1 : 0) << "the clone's attack animation";
        ASSERT_TRUE(StepUntil([] { return gP1.animFrame == STRIKE_FRAME - 1; }, 20));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1) & c.marked), Describe(c.marked)) << "warned";
        EXPECT_EQ(PanelsWith(mark, 1), PanelSet{0});
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(mark, 1)), Describe(c.marked));
        const int hp = gP2.hp;
        StepBout();
        EXPECT_EQ(hp - gP2.hp, c.damage);
        EXPECT_EQ(gP2.action, c.damage ? ACTION_FLINCH : ACTION_IDLE);
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE; }, 20));
        StepBouts(30);
        EXPECT_EQ(PanelsWith(mark, 1), PanelSet{0}) << "the effect's end takes the marks";
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), PanelSet{0}) << "no warning left, the border ring included";
        EXPECT_EQ(gP1.absorbFxActive, 0);
        EXPECT_EQ(gP1.cloneAbsorbFxActive, 0);
    }
}

// From the top or bottom row the burst's block reaches over the border
// ring: only its panels on the field are warned and struck, so no warning
// stays behind there once the burst is over.
TEST(ShimaSpecials, TheBurstWarnsNoPanelOfTheBorderRing) {
    for (int row : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        StartMoveBout(CHAR_SHIMA, CHAR_BAKUZAN);
        PlaceFighter(gP2, 2, 6);
        PlaceFighter(gP1, row, 3);
        StepBout(BTN_C);
        ASSERT_TRUE(StepUntil([] { return gP1.animFrame == STRIKE_FRAME - 1; }, 20));
        const PanelSet block = Panel(row, 4) | Panel(2, 4);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(block));
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp2Kind13, 1)), Describe(block));
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE; }, 20));
        StepBouts(30);
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), PanelSet{0});
    }
}

// The thrust shows its absorption effect on the panel in front (drawn from
// two columns ahead on side 2) and at the clone, and is refused again until
// the effect has ended.
TEST(ShimaSpecials, ThrustEffectAndItsRefusal) {
    for (int side : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        StartMoveBout(CHAR_SHIMA, CHAR_SHIMA);
        Fighter& self = FighterOfSide(side);
        StepSide(self, BTN_B);
        ASSERT_TRUE(StepUntil([&] { return self.absorbFxActive == 1; }, 20));
        EXPECT_EQ(self.absorbFxRow, 2);
        EXPECT_EQ(self.absorbFxCol, 3) << "column +1 from column 2, column +2 from column 5";
        ASSERT_TRUE(StepUntil([&] { return self.action == ACTION_IDLE; }, 20));
        ASSERT_EQ(self.absorbFxActive, 1);
        StepSide(self, 0);
        StepSide(self, BTN_B);
        EXPECT_EQ(self.action, ACTION_IDLE) << "refused while the effect shows";
        ASSERT_TRUE(StepUntil([&] { return self.absorbFxActive == 0; }, 30));
        StepSide(self, BTN_B);
        EXPECT_EQ(self.action, ACTION_SPECIAL1);
    }
}

// A hit between the press and the strike breaks the special off: its
// warnings go and nothing is marked.
TEST(ShimaSpecials, AHitBeforeTheStrikeLeavesNothing) {
    for (int button : {BTN_B, BTN_C}) {
        SCOPED_TRACE(button == BTN_B ? "thrust" : "burst");
        StartMoveBout(CHAR_SHIMA, CHAR_BAKUZAN);
        StepBout(button);
        StepBouts(5);
        OwnPanel(gP1).hitBomb = 1;
        StepBout();
        EXPECT_EQ(gP1.action, ACTION_FLINCH);
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), PanelSet{0});
        StepBouts(20);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind13, 1) | PanelsWith(&PanelCell::hitSp2Kind13, 1), PanelSet{0});
    }
}

// ホーリーパネル turns the fighter's own panel into a light panel on the sixth
// frame of the super; standing on it, a 60-damage hit takes 30.
TEST(ShimaHolyPanel, TheOwnPanelTurnsLightAndHalvesDamage) {
    StartMoveBout(CHAR_SHIMA, CHAR_BAKUZAN);
    ASSERT_TRUE(PlayIntoSuper(gP1, 70));
    EXPECT_EQ(gP1.action, ACTION_SUPER1);
    EXPECT_EQ(gP1.sp, 0);
    EXPECT_EQ(gP1.superGauge, 20);
    StepBouts(5);
    EXPECT_EQ(gPanelTypes[2][2], PANEL_NORMAL);
    StepBout();
    EXPECT_EQ(gPanelTypes[2][2], PANEL_LIGHT);
    EXPECT_EQ(gP1.changedPanelCount, 1);
    ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    const int hp = gP1.hp;
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(hp - gP1.hp, 30);
}

// ライフモーイング marks columns +1 and +2 of the fighter's row on the fourth
// frame of the super; the opponent there takes a super hit and the fighter
// gets half of it back. On either side.
TEST(ShimaLifeMowing, StealsHalfTheSuperHitsDamage) {
    for (int side : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        StartMoveBout(CHAR_SHIMA, CHAR_SHIMA);
        Fighter& self = FighterOfSide(side);
        Fighter& other = FighterOfSide(3 - side);
        PlaceFighter(self, 2, side == 1 ? 3 : 4);
        PlaceFighter(other, 2, side == 1 ? 5 : 2);
        self.hp = 500;
        ASSERT_TRUE(PlayIntoSuper(self, 100));
        EXPECT_EQ(self.action, ACTION_SUPER2);
        StepBouts(3);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), PanelSet{0});
        StepBout();
        const PanelSet reach = side == 1 ? Panel(2, 4) | Panel(2, 5) : Panel(2, 3) | Panel(2, 2);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(reach));
        EXPECT_EQ(self.absorbFxActive, 1);
        EXPECT_EQ(self.absorbFxCol, side == 1 ? 4 : 2);
        const int hp = other.hp;
        StepBout();
        EXPECT_EQ(hp - other.hp, 300);
        EXPECT_EQ(self.hp, 650);
        EXPECT_EQ(self.healEffectActive, 1);
        EXPECT_EQ(other.action, ACTION_FLINCH);
        ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), PanelSet{0});
        EXPECT_EQ(self.super2Kind, 0);
    }
}

}  // namespace
