// 忍者 (move kind 10) played through the battle frame: the warp strikes in
// front of and behind the opponent, 剣山, and the whole life of 移瞬's decoy.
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
constexpr int STRIKE_FRAME = 14;  // fpi 2 x 7

struct WarpCase {
    const char* name;
    int side;
    int button;
    int selfRow, selfCol, oppRow, oppCol;
    int appearCol;     // where the fighter shows up, in the opponent's row
    int shift;         // its sprite's offset from a fighter standing there
    int facing;        // facingFlipped during the strike
    bool oppStepsAway; // the opponent steps up before the cut
    int damage;
};

const WarpCase kWarps[] = {
    {"in front, side 1", 1, BTN_B, 2, 2, 2, 5, 4, 0, 0, false, 60},
    {"behind, side 1", 1, BTN_C, 2, 2, 2, 5, 6, -48, 1, false, 60},
    {"behind an opponent in its back column: on the border", 1, BTN_C, 2, 2, 2, 6, 7, -48, 1, false, 60},
    {"in front, side 2, another row", 2, BTN_B, 2, 5, 1, 2, 3, 0, 0, false, 60},
    {"behind, side 2", 2, BTN_C, 2, 5, 3, 3, 2, 48, 1, false, 60},
    {"the opponent steps away before the cut", 1, BTN_B, 2, 2, 2, 5, 4, 0, 0, true, 0},
};

// A fighter's sprite x on a column, as a step puts it.
int SpriteX(const Fighter& f, int col) { return (f.side == 2 ? 350 : 110) + 96 * (col - (f.side == 2 ? 5 : 2)); }

// Both warp specials: the press vanishes (30 sp); the fighter shows up on the
// first frame of its strike beside the opponent, cuts the opponent's panel on
// frame 14, stands 15 frames, vanishes and comes back to the panel it left.
TEST(NinjaWarps, AppearBesideTheOpponentCutAndReturn) {
    for (const WarpCase& c : kWarps) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_NINJA, CHAR_NINJA);
        Fighter& self = FighterOfSide(c.side);
        Fighter& other = FighterOfSide(3 - c.side);
        PlaceFighter(self, c.selfRow, c.selfCol);
        PlaceFighter(other, c.oppRow, c.oppCol);
        const int homeX = self.posX, homeY = self.posY;
        const int action = c.button == BTN_B ? ACTION_SPECIAL1 : ACTION_SPECIAL2;
        StepSide(self, c.button);
        EXPECT_EQ(self.action, ACTION_MOVE);
        EXPECT_EQ(self.sp, 20);
        ASSERT_TRUE(StepUntil([&] { return self.action == action; }, 10));
        EXPECT_EQ(self.gridX, c.selfCol) << "not before the strike's first frame";
        StepBout();
        EXPECT_EQ(self.gridX, c.appearCol);
        EXPECT_EQ(self.gridY, c.oppRow);
        EXPECT_EQ(self.posX, SpriteX(self, c.appearCol) + c.shift);
        EXPECT_EQ(self.posY, homeY + 60 * (c.oppRow - c.selfRow));
        EXPECT_EQ(self.facingFlipped, c.facing);
        EXPECT_EQ(gPanelGrid[c.selfRow][c.selfCol].occupant, 0) << "the panel left is free";
        if (c.oppStepsAway) StepBout(c.side == 1 ? 0 : BTN_UP, c.side == 1 ? BTN_UP : 0);
        ASSERT_TRUE(StepUntil([&] { return self.animFrame == STRIKE_FRAME; }, 20));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitWarpSlash, 1)), Describe(Panel(c.oppRow, c.oppCol)));
        const int hp = other.hp;
        StepBout();
        EXPECT_EQ(hp - other.hp, c.damage);
        EXPECT_EQ(other.action, c.damage ? ACTION_FLINCH : ACTION_IDLE);
        ASSERT_TRUE(StepUntil([&] { return self.warpHoldTimer > 0; }, 10));
        EXPECT_EQ(PanelsWith(&PanelCell::hitWarpSlash, 1), NONE) << "the mark goes as the hold starts";
        int held = 0;
        while (self.warpState == 2 && held < 30) {
            StepBout();
            ++held;
        }
        EXPECT_EQ(held, 13) << "vanishes as the 15 frames run out";
        EXPECT_EQ(self.action, ACTION_MOVE);
        ASSERT_TRUE(StepUntil([&] { return self.action == ACTION_IDLE; }, 10));
        EXPECT_EQ(self.gridX, c.selfCol);
        EXPECT_EQ(self.gridY, c.selfRow);
        EXPECT_EQ(self.posX, homeX);
        EXPECT_EQ(self.posY, homeY);
        EXPECT_EQ(self.facingFlipped, 0);
        EXPECT_EQ(self.warpBusy, 0);
        EXPECT_EQ(self.special1Kind + self.special2Kind, 0);
        StepBout();
        EXPECT_EQ(gPanelGrid[c.selfRow][c.selfCol].occupant, c.side);
    }
}

// Ways a warp strike ends early: a clone record naming the panel it shows up
// on sends it back at once, without a cut; a hit puts it straight back on
// its saved panel; at double speed it shows up on frame 0 and still comes
// back.
TEST(NinjaWarps, EndsEarlyOnACollisionOrAHitAndKeepsItsPaceAtDoubleSpeed) {
    enum Twist { COLLISION, HIT, HASTE };
    for (Twist twist : {COLLISION, HIT, HASTE}) {
        SCOPED_TRACE(twist == COLLISION ? "collision" : twist == HIT ? "hit" : "haste");
        StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
        if (twist == COLLISION) {
            gClones[0].col = 4;  // the unused record names the panel in front of the opponent
            gClones[0].row = 2;
        }
        if (twist == HASTE) gP1.hasteTimer = 200;
        StepBout(BTN_B);
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL1; }, 10));
        if (twist == HASTE) {
            EXPECT_EQ(gP1.gridX, 4) << "shows up on frame 0";
        }
        StepBout();
        if (twist == COLLISION) {
            EXPECT_EQ(gP1.warpState, 3);
            EXPECT_EQ(gP1.action, ACTION_MOVE);
        }
        if (twist == HIT) {
            ASSERT_EQ(gP1.gridX, 4);
            OwnPanel(gP1).hitBomb = 1;
            StepBout();
            EXPECT_EQ(gP1.action, ACTION_FLINCH);
            EXPECT_EQ(gP1.gridX, 2) << "straight back";
            EXPECT_EQ(gP1.posX, 110);
            EXPECT_EQ(gP1.warpState, 0);
        }
        const int hp = gP2.hp;
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE && gP1.warpState == 0; }, 60));
        EXPECT_EQ(gP2.hp, hp - (twist == HASTE ? 60 : 0));
        EXPECT_EQ(gP1.gridX, 2);
        EXPECT_EQ(gP1.posX, 110);
        EXPECT_EQ(gP1.warpBusy, 0);
        EXPECT_EQ(PanelsWith(&PanelCell::hitWarpSlash, 1), NONE);
    }
}

// 剣山 from column 3: spikes with a super mark rise on columns +1, +2, +3 of
// the fighter's row, one a frame from the super's sixth frame; the newest
// alone carries the mark. The opponent on one of them takes a super hit.
TEST(NinjaSpikeBed, SpikesRiseOneColumnAFrame) {
    for (int oppRow : {1, 2}) {
        SCOPED_TRACE(oppRow == 2 ? "in the row" : "out of the row");
        StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
        PlaceFighter(gP1, 2, 3);
        PlaceFighter(gP2, oppRow, 5);
        ASSERT_TRUE(PlayIntoSuper(gP1, 60));
        EXPECT_EQ(gP1.action, ACTION_SUPER1);
        EXPECT_EQ(gP1.superGauge, 10);
        StepBouts(5);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), NONE);
        const int hp = gP2.hp;
        const PanelSet rising[] = {Panel(2, 4), Panel(2, 5), Panel(2, 6), NONE};
        for (PanelSet marked : rising) {
            StepBout();
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(marked));
        }
        EXPECT_EQ(gPanelGrid[2][4].spikesActive + gPanelGrid[2][5].spikesActive + gPanelGrid[2][6].spikesActive, 3);
        EXPECT_EQ(hp - gP2.hp, oppRow == 2 ? 300 : 0);
        EXPECT_EQ(gP1.runActive, 0);
        ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
        EXPECT_EQ(gP1.action, ACTION_IDLE);
    }
}

// Hits the decoy's fighter with a 60-damage special.
void HitWithBomb(Fighter& f) {
    OwnPanel(f).hitBomb = 1;
    StepBout();
}

// Plays 移瞬 for side 1 from column 2 and leaves the decoy up after the freeze.
void RaiseDecoy() {
    ASSERT_TRUE(PlayIntoSuper(gP1, 100));
    EXPECT_EQ(gP1.action, ACTION_IDLE) << "no super action is shown";
    EXPECT_EQ(gP1.decoyState, 1);
    EXPECT_EQ(gP1.decoyHp, 100);
    ASSERT_TRUE(StepUntil([] { return gSuperPhase == SUPER_NONE; }, 100));
    EXPECT_EQ(gP1.decoyTimer, 599) << "counted only outside the freeze";
}

// The decoy: half transparent and blinking, it takes the damage of hits
// without a flinch and ends after 600 frames.
TEST(NinjaDecoy, TakesHitsWithoutAFlinchAndRunsOut) {
    StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
    ASSERT_NO_FATAL_FAILURE(RaiseDecoy());
    EXPECT_EQ(gP1.sp, 0);
    EXPECT_EQ(gP1.superGauge, 0);
    EXPECT_EQ(gP1.alpha, 127);
    int shown = 0;
    for (int i = 0; i < 14; ++i) {
        StepBout();
        shown += gP1.visible;
    }
    EXPECT_EQ(shown, 2) << "seen once in every 7 frames";
    const int hp = gP1.hp;
    HitWithBomb(gP1);
    EXPECT_EQ(gP1.hp, hp);
    EXPECT_EQ(gP1.decoyHp, 40);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.superGauge, 0) << "a decoy earns no gauge";
    ASSERT_TRUE(StepUntil([] { return gP1.decoyState == 0; }, 600));
    EXPECT_EQ(gP1.alpha, 255);
    EXPECT_EQ(gP1.visible, 1);
    EXPECT_EQ(gP1.decoyHp, 0);
    HitWithBomb(gP1);
    EXPECT_EQ(gP1.hp, hp - 60);
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
}

struct CounterCase {
    const char* name;
    void (*breakIt)();
    int oppCol;
    bool strikes;
};

void BreakByHits() {
    HitWithBomb(gP1);
    HitWithBomb(gP1);
}

// D with a full sp and too little gauge breaks the decoy on purpose.
void BreakByPressingD() {
    gP1.sp = 50;
    StepBout(BTN_D);
}

const CounterCase kCounters[] = {
    {"broken by hits", BreakByHits, 5, true},
    {"broken by a press of D", BreakByPressingD, 5, true},
    {"the opponent in its back column: vanish and return only", BreakByHits, 6, false},
};

// When the decoy breaks the fighter vanishes, shows up behind the opponent
// turned round, cuts the opponent's column with a super hit, stands 30 frames
// and returns to the panel it left; with no room behind the opponent it just
// vanishes and comes back.
TEST(NinjaDecoy, BreakingItSetsOffTheCounterFromBehind) {
    for (const CounterCase& c : kCounters) {
        SCOPED_TRACE(c.name);
        StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
        PlaceFighter(gP2, 2, c.oppCol);
        ASSERT_NO_FATAL_FAILURE(RaiseDecoy());
        c.breakIt();
        EXPECT_EQ(gP1.decoyState, 2);
        EXPECT_EQ(gP1.action, ACTION_MOVE);
        EXPECT_EQ(gP1.visible, 1);
        EXPECT_EQ(gP1.alpha, 255);
        // The breaking hit's stun holds the vanish a while.
        ASSERT_TRUE(StepUntil([] { return gP1.decoyState != 2; }, 30));
        EXPECT_EQ(gP1.decoyTargetX, c.oppCol);
        const int hp = gP2.hp;
        if (c.strikes) {
            EXPECT_EQ(gP1.decoyState, 3);
            EXPECT_EQ(gP1.action, ACTION_SUPER2);
            EXPECT_EQ(gP1.facingFlipped, 1);
            StepBout();
            EXPECT_EQ(gP1.gridX, 6);
            EXPECT_EQ(gP1.posX, SpriteX(gP1, 6) - 48);
            StepBout();
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(ColumnPanels(5)));
            EXPECT_EQ(gP1.wideSwordActive, 1);
            StepBout();
            EXPECT_EQ(hp - gP2.hp, 300);
            EXPECT_EQ(gP2.action, ACTION_FLINCH);
            ASSERT_TRUE(StepUntil([] { return gP1.warpHoldTimer > 0; }, 10));
            EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), NONE);
            ASSERT_TRUE(StepUntil([] { return gP1.decoyState == 4; }, 40));
        } else {
            StepBout();
            EXPECT_EQ(gP1.decoyState, 4);
            EXPECT_EQ(gP1.gridX, 2);
        }
        EXPECT_EQ(gP1.action, ACTION_MOVE);
        ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_IDLE; }, 10));
        EXPECT_EQ(gP1.gridX, 2);
        EXPECT_EQ(gP1.posX, 110);
        EXPECT_EQ(gP1.decoyState, 0);
        EXPECT_EQ(gP1.warpBusy, 0);
        EXPECT_EQ(gP1.facingFlipped, 0);
        EXPECT_EQ(hp - gP2.hp, c.strikes ? 300 : 0);
        StepBouts(60);
        EXPECT_GT(gP1.sp, 0) << "special points come back once all is over";
    }
}

// The counter in unusual moments: a hit while it stands behind the opponent
// puts it back at once; at double speed it shows up on frame 0 and still
// comes back; breaking while a warp strike stands by the opponent first
// takes the warp back to its panel, and the counter returns there.
TEST(NinjaDecoy, TheCounterAlwaysComesHome) {
    enum Twist { HIT, HASTE, DURING_WARP };
    for (Twist twist : {HIT, HASTE, DURING_WARP}) {
        SCOPED_TRACE(twist == HIT ? "hit" : twist == HASTE ? "haste" : "during a warp");
        StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
        ASSERT_NO_FATAL_FAILURE(RaiseDecoy());
        if (twist == HASTE) gP1.hasteTimer = 300;
        if (twist == DURING_WARP) {
            gP1.sp = 50;
            StepBout(BTN_C);
            ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL2 && gP1.gridX == 6; }, 12));
            gP1.decoyHp = 0;
            StepBout();
            EXPECT_EQ(gP1.decoyState, 2);
            EXPECT_EQ(gP1.gridX, 2) << "the warp gave way";
            EXPECT_EQ(gP1.warpState, 0);
        } else {
            BreakByHits();
        }
        ASSERT_TRUE(StepUntil([] { return gP1.decoyState == 3 && gP1.gridX == 6; }, 30));
        if (twist == HIT) {
            HitWithBomb(gP1);
            EXPECT_EQ(gP1.action, ACTION_FLINCH);
            EXPECT_EQ(gP1.decoyState, 0);
            EXPECT_EQ(gP1.gridX, 2);
            EXPECT_EQ(gP1.posX, 110);
            EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), NONE);
        }
        ASSERT_TRUE(StepUntil([] { return gP1.decoyState == 0 && gP1.action == ACTION_IDLE; }, 80));
        EXPECT_EQ(gP1.gridX, 2);
        EXPECT_EQ(gP1.posX, 110);
        EXPECT_EQ(gP1.warpBusy, 0);
        EXPECT_EQ(gP1.warpState, 0);
        EXPECT_EQ(gP1.special2Kind, 0);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), NONE);
        EXPECT_EQ(PanelsWith(&PanelCell::hitWarpSlash, 1), NONE);
    }
}

}  // namespace

// Faults the mashing run found, each mended so that a warp or the decoy's
// counter always comes back to the fighter's own half with its sprite on its
// panel. Played on 忍者 from column 2 against an opponent on column 5.
namespace faults {

// Plays the front warp up to the frame the fighter stands in front of the opponent.
void WarpInFront() {
    gP1.sp = 50;
    StepBout(BTN_B);
    ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL1 && gP1.gridX == 4; }, 12));
}

// Steps until side 1 stands idle with no warp or decoy state left; true if it did.
bool BackHome() {
    return StepUntil([] { return gP1.action == ACTION_IDLE && gP1.warpState == 0 && gP1.decoyState == 0; }, 400);
}

// The panel a fighter comes back to stays its own: 双隕's charge-shot steal
// finds it held while the fighter is away.
TEST(NinjaFaults, AStealWhileAwayLeavesThePanelItComesBackTo) {
    StartMoveBout(CHAR_NINJA, CHAR_SOUIN);
    PlaceFighter(gP1, 2, 3);
    ASSERT_NO_FATAL_FAILURE(WarpInFront());
    gP2.rowAttackActive = 1;  // its charge shot has hit: it takes column 3 of row 2
    gP2.rowAttackRow = 2;
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(gP2.rowAttackActive, 0) << "the steal ran its course";
    EXPECT_EQ(gPanelSide[2][3], 0);
    EXPECT_EQ(gP1.gridX, 3);
}

// A ready charge let go (C pressed while A is held) during a vanish waits for
// the vanish's end; pressed on the warp's own press frame, it replaces the
// warp altogether (its sp is spent) and no later step turns into a warp.
TEST(NinjaFaults, AChargeShotNeverBreaksIntoAVanish) {
    for (bool onThePressFrame : {false, true}) {
        SCOPED_TRACE(onThePressFrame ? "on the press frame" : "during the vanish");
        StartMoveBout(CHAR_NINJA, CHAR_BAKUZAN);
        ASSERT_TRUE(StepUntil([] { return gP1.chargeReady == 1; }, 60, BTN_A));
        if (onThePressFrame) {
            StepBout(BTN_A | BTN_C);
            EXPECT_EQ(gP1.action, ACTION_CHARGE_SHOT);
            EXPECT_LE(gP1.sp, 21) << "the warp's 30 are spent";
            EXPECT_EQ(gP1.warpState, 0);
            StepBouts(12);
            StepBout(BTN_UP);
            StepBouts(8);
            EXPECT_EQ(gP1.gridX, 2) << "the step stays a step";
            EXPECT_EQ(gP1.gridY, 1);
        } else {
            StepBout(BTN_A | BTN_B);
            StepBouts(2, BTN_A | BTN_C);
            EXPECT_EQ(gP1.action, ACTION_MOVE);
            EXPECT_EQ(gP1.warpState, 1);
            ASSERT_TRUE(StepUntil([] { return gP1.action == ACTION_SPECIAL1; }, 10, BTN_A | BTN_C));
        }
        ASSERT_TRUE(BackHome());
        EXPECT_EQ(gP1.gridX, 2);
    }
}

// At double speed the clock can move on two frames on the frame another
// fighter's super freezes the bout, past the strike's last image before the
// strike has ended; the strike stands on that image through the freeze and
// comes back after it.
TEST(NinjaFaults, AStrikeAtDoubleSpeedOutlastsAFreezeStartingOnItsLastImage) {
    StartMoveBout(CHAR_NINJA, CHAR_SHIMA);
    gP1.hasteTimer = 400;
    ASSERT_NO_FATAL_FAILURE(WarpInFront());
    StepBout(0, BTN_UP);  // out of the cut's way
    ASSERT_TRUE(StepUntil([] { return gP1.animFrame == 16; }, 20));
    gP2.sp = 50;
    gP2.superGauge = 60;  // ホーリーパネル, which strikes nobody
    StepBout(0, BTN_D);
    ASSERT_EQ(gSuperPhase, SUPER_CUTIN);
    EXPECT_EQ(gP1.animFrame, 17);
    EXPECT_EQ(gP1.action, ACTION_SPECIAL1);
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.posX, 110);
    EXPECT_EQ(gP1.warpBusy, 0);
}

// 大砲's beam throws a fighter standing in front of it to its back column: a
// warp struck so stays where the throw takes it, on its own half.
TEST(NinjaFaults, AThrowDuringAWarpKeepsTheFighterWhereItLands) {
    StartMoveBout(CHAR_NINJA, CHAR_TAIHOU);
    ASSERT_NO_FATAL_FAILURE(WarpInFront());
    gP2.sp = 50;
    gP2.superGauge = 60;  // アッドキャノン
    StepBout(0, BTN_D);
    ASSERT_TRUE(StepUntil([] { return gP1.knockedBack == 1; }, 100));
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(gP1.gridX, 1);
    EXPECT_EQ(gP1.posX, SpriteX(gP1, 1));
    EXPECT_EQ(gPanelSide[gP1.gridY][gP1.gridX], 0);
    EXPECT_EQ(gP1.warpBusy, 0);
}

// A pull (殴反's charge shot) breaking the decoy has already moved the
// fighter's panel while its sprite slides: the counter comes back to where
// the slide ends.
TEST(NinjaFaults, ADecoyBrokenByAPullComesBackWhereThePullEnds) {
    StartMoveBout(CHAR_NINJA, CHAR_OUHAN);
    PlaceFighter(gP1, 2, 1);
    ASSERT_NO_FATAL_FAILURE(RaiseDecoy());
    gP1.decoyHp = 30;
    ASSERT_TRUE(FireChargeShot(gP2));
    ASSERT_TRUE(StepUntil([] { return gP1.decoyState == 2; }, 20));
    EXPECT_EQ(gP1.gridX, 2) << "pulled one panel";
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.posX, SpriteX(gP1, 2));
}

}  // namespace faults
