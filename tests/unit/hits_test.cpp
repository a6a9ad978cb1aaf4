// Hit resolution: the mark table, the damage rules, guard and absorb, gauges
// and combo, supers and the charge-shot effects.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "bout/combat/hits.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Changes only the image of the panel OwnPanel gives for the fighter. The damage rules read that
// image to choose a light or dark modifier, and image 1 is neither for either half.
void StandOnImage(Fighter& f, int image) { OwnPanel(f).panelImage = image; }

// One row of kPanelDamage: the defender stands on the given image and is hit by a bomb mark worth
// 60 before modifiers.
struct PanelDamageCase {
    int side;   // the defender
    int image;  // panel image under it
    // Written into damageHalvedOnce before the hit; 1 makes the hit cost 30 even on a dark panel,
    // as rows {1, 10, 1, 30} and {1, 0, 1, 30} show.
    int halvedOnce;
    // Expected drop in the defender's hit points from one hit.
    int hpLost;
};
// A 60-damage special on light (8/9), dark (10/11) panels of either half.
const PanelDamageCase kPanelDamage[] = {
    {1, 0, 0, 60},  {1, 8, 0, 30},  {1, 10, 0, 120}, {1, 9, 0, 60},  {1, 11, 0, 60},
    {2, 9, 0, 30},  {2, 11, 0, 120}, {2, 8, 0, 60},  {2, 10, 0, 60}, {1, 10, 1, 30},
    {1, 0, 1, 30},
};

// Light and dark images belong to one half each. Side 1 is halved on 8 and doubled on 10, side 2
// is halved on 9 and doubled on 11, and the other half's images leave the 60 unchanged.
TEST(Hits, LightAndDarkPanelsOfTheOwnHalfAndHalvedOnce) {
    for (const PanelDamageCase& c : kPanelDamage) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " image " << c.image);
        // A fresh bout for every row, so nothing a previous row changed carries over.
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        Fighter& def = FighterOfSide(c.side);
        // 3 - side gives the other fighter: 1 becomes 2 and 2 becomes 1.
        Fighter& att = FighterOfSide(3 - c.side);
        StandOnImage(def, c.image);
        def.damageHalvedOnce = c.halvedOnce;
        const int hp = def.hp;
        // A plain mark hits at exactly 1; the bomb row of kFixedRows is worth 60.
        OwnPanel(def).hitBomb = 1;
        ResolveFighterHits(def, att);
        EXPECT_EQ(hp - def.hp, c.hpLost);
    }
}

TEST(Hits, HalvedOnceClearsAndTheNextHitOnDarkIsDoubled) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    StandOnImage(gP2, 11);
    gP2.damageHalvedOnce = 1;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitBomb = 1;
    ResolveFighterHits(gP2, gP1);
    // With halving pending, the dark panel gives 30 rather than 120, and the flag is used up by
    // that hit.
    EXPECT_EQ(gP2.hp, hp - 30);
    EXPECT_EQ(gP2.damageHalvedOnce, 0);
    OwnPanel(gP2).hitBomb = 1;
    // The same dark panel now doubles the plain 60 to 120, so the total lost is 30 + 120.
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp - 30 - 120);
}

// The rows of the mark table with fixed numbers and no gate: how the mark is
// read, what the hit does and whether the panel's highlight goes with it.
struct FixedRowCase {
    // Label for SCOPED_TRACE only.
    const char* name;
    HitMark mark;
    // True when the mark holds the attacker's side number; false when it holds 1.
    bool sideCoded;
    // Expected attacker gauge, attacker combo count and defender hitStun after one hit; the
    // defender's gauge is checked as gauge / 2.
    int damage, gauge, combo, stun;
    // Expected panel.danger after the hit: 1 where the highlight outlives the hit, 0 where the hit
    // clears it.
    int dangerAfter;
};
// Damages are the raw figures, since every row is tried on image 1.
const FixedRowCase kFixedRows[] = {
    {"bomb", &PanelCell::hitBomb, false, 60, 10, 1, 20, 0},
    {"boss orb", &PanelCell::hitBossShot, true, 60, 10, 1, 20, 1},
    {"boss beam", &PanelCell::hitBossBeam, true, 60, 10, 1, 20, 0},
    {"boss wave", &PanelCell::hitBossWave, true, 60, 10, 1, 20, 1},
    {"boss burst", &PanelCell::hitBossBurst, false, 50, 10, 1, 20, 1},
    {"boss core", &PanelCell::hitBossCore, true, 100, 10, 1, 20, 1},
    {"spear thrust", &PanelCell::hitSp2Kind9, true, 60, 10, 1, 20, 0},
    {"sniper special 1", &PanelCell::hitSp1Kind4, false, 60, 10, 1, 20, 0},
    {"smash", &PanelCell::hitSp1Kind2, false, 80, 10, 1, 20, 0},
    {"bamboo special 1", &PanelCell::hitSp1Kind3, false, 60, 10, 5, 20, 0},
    {"cannonball", &PanelCell::hitSp1Kind6, false, 60, 5, 1, 20, 0},
    {"halberd slash", &PanelCell::hitSp1Kind9, true, 60, 10, 1, 20, 0},
    {"absorb special 1", &PanelCell::hitSp1Kind13, true, 60, 10, 1, 20, 0},
    {"familiar special 2", &PanelCell::hitSp2Kind13, true, 60, 10, 1, 20, 0},
    {"time bomb blast", &PanelCell::hitTimeBombBlast, true, 40, 10, 1, 20, 1},
    {"double slash", &PanelCell::hitSp2Kind1, true, 60, 10, 1, 20, 0},
    {"scythe", &PanelCell::hitSp1Kind8, true, 60, 5, 1, 20, 0},
    {"wave warp", &PanelCell::hitSp2Kind7, false, 60, 10, 1, 30, 0},
    {"warp slash", &PanelCell::hitWarpSlash, false, 60, 10, 1, 30, 0},
    {"counter wave", &PanelCell::hitSp2Kind2, false, 60, 10, 1, 20, 0},
    {"rapid fire", &PanelCell::hitSp2Kind4, false, 3, 1, 1, 15, 0},
    {"twin blade special 1", &PanelCell::hitSp1Kind11, true, 40, 5, 1, 20, 0},
    {"twin blade special 2", &PanelCell::hitSp2Kind11, true, 40, 5, 1, 20, 0},
};

TEST(Hits, FixedMarkRowsApplyTheirNumbers) {
    for (const FixedRowCase& c : kFixedRows) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        StandOnImage(gP2, 1);
        PanelCell& panel = OwnPanel(gP2);
        // In a side-coded mark, gP1.side names the attacker; plain marks hit at 1.
        panel.*c.mark = c.sideCoded ? gP1.side : 1;
        // Set beforehand so dangerAfter can tell which rows clear the highlight.
        panel.danger = 1;
        const int hp = gP2.hp;
        ResolveFighterHits(gP2, gP1);
        // Every fixed row consumes its mark when it hits.
        EXPECT_EQ(panel.*c.mark, 0);
        EXPECT_EQ(hp - gP2.hp, c.damage);
        EXPECT_EQ(gP1.superGauge, c.gauge);
        // Integer halving of the attacker's gain: 10 gives 5, cannonball's 5 gives 2, and rapid
        // fire's 1 gives 0.
        EXPECT_EQ(gP2.superGauge, c.gauge / 2);
        EXPECT_EQ(gP1.comboCount, c.combo);
        EXPECT_EQ(gP2.hitStun, c.stun);
        EXPECT_EQ(gP2.action, ACTION_FLINCH);
        EXPECT_EQ(panel.danger, c.dangerAfter);
    }
}

// A side-coded mark carrying gP2's own side is neither consumed nor does it hurt gP2; plain rows
// are skipped.
TEST(Hits, SideCodedMarksOfTheDefendersOwnSideAreIgnored) {
    for (const FixedRowCase& c : kFixedRows) {
        if (!c.sideCoded) continue;
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        OwnPanel(gP2).*c.mark = gP2.side;
        const int hp = gP2.hp;
        ResolveFighterHits(gP2, gP1);
        EXPECT_EQ(OwnPanel(gP2).*c.mark, gP2.side);
        EXPECT_EQ(gP2.hp, hp);
    }
}

// A shot costs 1 point even on the dark image 11 and leaves damageHalvedOnce pending. The hit ends
// the shooter's shotActive.
TEST(Hits, ShotIgnoresPanelsAndHalving) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    StandOnImage(gP2, 11);
    gP2.damageHalvedOnce = 1;
    gP1.shotActive = 1;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitShot = 1;
    OwnPanel(gP2).danger = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp - 1);
    EXPECT_EQ(gP2.damageHalvedOnce, 1);
    EXPECT_EQ(OwnPanel(gP2).danger, 1) << "the shot leaves the highlight";
    EXPECT_EQ(gP1.shotActive, 0);
}

// With the attacker's shotActive at 0, the shot mark neither hurts nor gets cleared.
TEST(Hits, ShotMarkHitsOnlyWhileTheShotFlies) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    const int hp = gP2.hp;
    OwnPanel(gP2).hitShot = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(OwnPanel(gP2).hitShot, 1);
}

// The barrier loses the plain 60 even on side 2's dark image 11 (100 - 60 = 40). Hit points stay,
// the defender still flinches, and only the attacker's gauge grows.
TEST(Hits, BarrierTakesTheDamageAndTheDefenderGainsNothing) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.barrierActive = 1;
    gP2.barrierHp = 100;
    StandOnImage(gP2, 11);
    const int hp = gP2.hp;
    OwnPanel(gP2).hitBomb = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.barrierHp, 40);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(gP2.action, ACTION_FLINCH);
    EXPECT_EQ(gP2.superGauge, 0);
    EXPECT_EQ(gP1.superGauge, 10);
}

// Per image: how far the decoy's 100 hit points drop and how far the fighter's drop.
struct DecoyCase {
    int image;
    int decoyLost, hpLost;
};
// On image 1 the decoy absorbs the 60. On dark 11 or light 9 the decoy keeps its 100, and the
// fighter takes 120 or 30.
const DecoyCase kDecoy[] = {{1, 60, 0}, {11, 0, 120}, {9, 0, 30}};

TEST(Hits, DecoyTakesPlainDamageButNotPanelModifiedDamage) {
    for (const DecoyCase& c : kDecoy) {
        SCOPED_TRACE(c.image);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        gP2.decoyState = 1;
        gP2.decoyHp = 100;
        StandOnImage(gP2, c.image);
        const int hp = gP2.hp;
        OwnPanel(gP2).hitBomb = 1;
        ResolveFighterHits(gP2, gP1);
        EXPECT_EQ(100 - gP2.decoyHp, c.decoyLost);
        EXPECT_EQ(hp - gP2.hp, c.hpLost);
        EXPECT_EQ(gP2.action, ACTION_IDLE) << "a decoy does not flinch";
    }
}

// With two marks on the panel, the bomb is the one the guard blocks. It is cleared, guardActive
// ends and counterWaveActive starts; the bamboo mark then lands for 60.
TEST(Hits, GuardBlocksOneHitThenTheNextMarkHits) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.guardActive = 1;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitBomb = 1;
    OwnPanel(gP2).hitSp1Kind3 = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(OwnPanel(gP2).hitBomb, 0);
    EXPECT_EQ(gP2.guardActive, 0);
    EXPECT_EQ(gP2.counterWaveActive, 1);
    EXPECT_EQ(gP2.hp, hp - 60) << "only the second mark hurts";
}

// healed is the expected gain in hit points: 30 from a 60 bomb, 40 from an 80 charge shot, and 1
// from the 1-point shot.
struct AbsorbCase {
    HitMark mark;
    int chargeDamage;
    int healed;
};
const AbsorbCase kAbsorb[] = {
    {&PanelCell::hitBomb, 0, 30},
    {&PanelCell::hitChargeShot, 80, 40},
    {&PanelCell::hitShot, 0, 1},
};

// Both shot flags are set so whichever mark the row uses is live. hp starts at 500 so the gain can
// be checked exactly.
TEST(Hits, AbsorbTurnsHalfTheDamageIntoHitPoints) {
    for (const AbsorbCase& c : kAbsorb) {
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        gP2.hp = 500;
        gP2.absorbReady = 1;
        gP1.shotActive = 1;
        gP1.chargeShotActive = 1;
        gP1.chargeDamage = c.chargeDamage;
        OwnPanel(gP2).*c.mark = 1;
        ResolveFighterHits(gP2, gP1);
        EXPECT_EQ(gP2.hp, 500 + c.healed);
        // The absorb is used up and shows its heal effect. The defender does not flinch, and the
        // attacker gains no gauge.
        EXPECT_EQ(gP2.absorbReady, 0);
        EXPECT_EQ(gP2.healEffectActive, 1);
        EXPECT_EQ(gP2.action, ACTION_IDLE);
        EXPECT_EQ(gP1.superGauge, 0);
    }
}

// The attacker's combo adds the row's combo (3 + 5 = 8) and the defender's combo resets to 0.
// comboSlide is -100 when side 1 scores and +100 when side 2 does.
TEST(Hits, ComboCountsUpAndResetsOnTheHitFighter) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.comboCount = 3;
    gP2.comboCount = 7;
    OwnPanel(gP2).hitSp1Kind3 = 1;  // combo 5
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP1.comboCount, 8);
    EXPECT_EQ(gP1.comboSlide, -100);
    EXPECT_EQ(gP2.comboCount, 0);
    // gP2's combo was just reset, so the charge shot's chargeCombo of 5 leaves it at exactly 5.
    gP2.chargeShotActive = 1;
    gP2.chargeCombo = 5;
    gP2.chargeDamage = 40;
    OwnPanel(gP1).hitChargeShot = 1;
    ResolveFighterHits(gP1, gP2);
    EXPECT_EQ(gP2.comboCount, 5);
    EXPECT_EQ(gP2.comboSlide, 100);
    EXPECT_EQ(gP1.comboCount, 0);
}

// An attacker with hasteTimer running gains nothing, while the defender still gains its 5 (5 + 5 =
// 10).
TEST(Hits, GaugeGainsAndTheirExceptions) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP2).hitBomb = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP1.superGauge, 10);
    EXPECT_EQ(gP2.superGauge, 5);
    gP1.hasteTimer = 100;
    OwnPanel(gP2).hitBomb = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP1.superGauge, 10) << "no gain while hasted";
    EXPECT_EQ(gP2.superGauge, 10);
}

// A bomb mark of 2 is ignored and kept. The halberd mark misses at 2, gP2's own side, and hits for
// 60 at 1.
TEST(Hits, MarkValuesAreTestedExactly) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    const int hp = gP2.hp;
    OwnPanel(gP2).hitBomb = 2;         // plain marks hit only at 1
    OwnPanel(gP2).hitSp1Kind9 = 2;     // side-coded by the defender's own side
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    OwnPanel(gP2).hitSp1Kind9 = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp - 60);
    EXPECT_EQ(OwnPanel(gP2).hitBomb, 2);
}

// Combo 12 raises the super to 324, against the 300 a super does with no combo below. The combo
// resets, the defender gains 20 gauge, the attacker gains none, and the defender gets 60 frames of
// invincibility.
TEST(Hits, SuperDamageGrowsWithTheCombo) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.comboCount = 12;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(hp - gP2.hp, 324);
    EXPECT_EQ(gP1.comboCount, 0);
    EXPECT_EQ(gP2.superGauge, 20);
    EXPECT_EQ(gP1.superGauge, 0);
    EXPECT_EQ(gP2.invincibleTimer, 60);
    EXPECT_EQ(gP2.action, ACTION_FLINCH);
}

// A guard with special2Kind 2 inside ACTION_SPECIAL2 still takes the full 300.
TEST(Hits, SuperBeatsTheCounterGuardButNotTheParry) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.guardActive = 1;
    gP2.special2Kind = 2;
    gP2.action = ACTION_SPECIAL2;
    int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(hp - gP2.hp, 300);

    // A guard with super1Kind 4 inside ACTION_SUPER1 turns the super away. There is no damage, the
    // defender's own super starts in SUPER_CUTIN with a 60-frame timer, and the attacker's
    // superActive and framesD are cleared.
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.guardActive = 1;
    gP2.super1Kind = 4;
    gP2.action = ACTION_SUPER1;
    gP1.superActive = 1;
    gP1.framesD = 1;
    hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(gP2.superActive, 1);
    EXPECT_EQ(gP1.superActive, 0);
    EXPECT_EQ(gSuperPhase, SUPER_CUTIN);
    EXPECT_EQ(gSuperTimer, 60);
    EXPECT_EQ(gP1.framesD, 0);
}

// The same counter guard outside ACTION_SPECIAL2 takes no damage either, but the super mark is
// consumed and guardActive stays set.
TEST(Hits, CounterGuardOutsideItsActionLosesTheSuperHit) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.guardActive = 1;
    gP2.special2Kind = 2;
    gP2.action = ACTION_IDLE;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(OwnPanel(gP2).hitSuper, 0);
    EXPECT_EQ(gP2.guardActive, 1);
}

TEST(Hits, KillingServiceAndLifeMowing) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    // super2Kind 8 sets the defender's hit points to 0.
    gP1.super2Kind = 8;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, 0);

    // With super2Kind 13 the attacker heals 162, half of the 324 a combo-12 super deals above. The
    // heal sound plays once when the recorded events are played.
    EnterBout(PANEL_NORMAL, CHAR_SHIMA, CHAR_BAKUZAN);
    SkipToFight();
    gP1.super2Kind = 13;
    gP1.comboCount = 12;
    gP1.hp = 100;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP1.hp, 100 + 162);
    PlayEventsSoFar();
    EXPECT_EQ(FakePlayCount(gSndHeal), 1);
}

TEST(Hits, PoisonWaveAndAssaultBusterHitOnce) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    // super2Kind 9 poisons the defender for 600 frames.
    gP1.super2Kind = 9;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.poisoned, 1);
    EXPECT_EQ(gP2.poisonTimer, 600);

    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.super1Kind = 9;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    // hitByAssaultBuster blocks a second super even once invincibility is cleared, and the mark is
    // left in place.
    EXPECT_EQ(gP2.hitByAssaultBuster, 1);
    // Cleared so that only hitByAssaultBuster can stop the second hit.
    gP2.invincibleTimer = 0;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(OwnPanel(gP2).hitSuper, 1);
}

// The beam deals 300 and moves the defender from column 5 to back column 6, with slideTargetX 96
// past its old posX. It also sets knockedBack, gives no invincibility, marks the beam done and
// frees panel (2, 5).
TEST(Hits, CannonBeamThrowsToTheBackColumn) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.super2Kind = 6;
    gP1.cannonBeamActive = 1;
    const int posX = gP2.posX;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(hp - gP2.hp, 300);
    EXPECT_EQ(gP2.gridX, 6);
    EXPECT_EQ(gP2.slideTargetX, posX + 96);
    EXPECT_EQ(gP2.knockedBack, 1);
    EXPECT_EQ(gP2.invincibleTimer, 0);
    EXPECT_EQ(gP1.cannonBeamDone, 1);
    EXPECT_EQ(gPanelGrid[2][5].occupant, 0);
}

// Before its beam, super1Kind 6 deals a flat 50 even with combo 30.
TEST(Hits, CannonSuperBeforeItsBeamDoesFifty) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.super1Kind = 6;
    gP1.comboCount = 30;
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSuper = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(hp - gP2.hp, 50);
}

// After one sickle hit the fighter ignores the next one: no damage, and the mark stays on the
// panel.
TEST(Hits, ReaperSickleHitsEachFighterOnce) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP2).hitSp2Kind8 = 1;
    ResolveFighterHits(gP2, gP1);
    const int hp = gP2.hp;
    OwnPanel(gP2).hitSp2Kind8 = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.hp, hp);
    EXPECT_EQ(OwnPanel(gP2).hitSp2Kind8, 1) << "left in place";
}

// The hit attaches the bomb and ends both of the thrower's flags. After 79 steps it is still
// attached; the 80th turns it into a blast mark on the defender's panel, and the next step lands
// the blast row's 40.
TEST(Hits, TimeBombSticksAndBlastsEightyFramesLater) {
    EnterBout(PANEL_NORMAL, CHAR_HOUJU, CHAR_BAKUZAN);
    SkipToFight();
    gP1.bomb2Active = 1;
    gP1.chargeShotActive = 1;
    OwnPanel(gP2).hitTimeBomb = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.timeBombAttached, 1);
    EXPECT_EQ(gP1.bomb2Active, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
    const int hp = gP2.hp;
    StepBouts(79);
    EXPECT_EQ(gP2.timeBombAttached, 1);
    StepBout();
    EXPECT_EQ(gP2.timeBombAttached, 0);
    EXPECT_EQ(OwnPanel(gP2).hitTimeBombBlast, 1);
    StepBout();
    EXPECT_EQ(hp - gP2.hp, 40);
}

TEST(Hits, BossIsHitAnywhereOnItsBody) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    SkipToFight();
    gP2.isBoss = 1;
    // Occupant 2 on all nine panels of rows 1-3, columns 4-6 makes them the boss's body.
    for (int row = 1; row <= 3; ++row)
        for (int col = 4; col <= 6; ++col) gPanelGrid[row][col].occupant = 2;
    const int hp = gP2.hp;
    gPanelGrid[3][6].hitBomb = 1;
    gPanelGrid[3][6].danger = 1;
    gPanelGrid[1][4].hitBossBeam = 1;  // its own attacks are read on its anchor only
    ResolveFighterHits(gP2, gP1);
    // Only the bomb on corner (3, 6) counts, for 60, and its highlight is cleared along with it.
    EXPECT_EQ(hp - gP2.hp, 60);
    EXPECT_EQ(gPanelGrid[3][6].hitBomb, 0);
    EXPECT_EQ(gPanelGrid[3][6].danger, 0);
    EXPECT_EQ(gP2.action, ACTION_IDLE) << "the boss never flinches";
}

struct ChargeEffectCase {
    int kind;
    int gridX;   // the defender (side 2) column before
    // Expected column after the effect.
    int gridXAfter;
    // Expected slideKind: 1 for a pull, 2 for a push, 0 when the fighter does not move.
    int slideKind;
    int panelType;  // under the defender's first panel afterwards
};
// Kind 1 pulls side 2 from 5 to 4 but not past 4, and kind 2 pushes it from 5 to 6 but not past 6.
// Kinds 3, 7 and 8 turn the panel it stood on to iron, water and fire.
const ChargeEffectCase kChargeEffects[] = {
    {0, 5, 5, 0, PANEL_NORMAL}, {1, 5, 4, 1, PANEL_NORMAL}, {1, 4, 4, 0, PANEL_NORMAL},
    {2, 5, 6, 2, PANEL_NORMAL}, {2, 6, 6, 0, PANEL_NORMAL}, {3, 5, 5, 0, PANEL_IRON},
    {7, 5, 5, 0, PANEL_WATER},  {8, 5, 5, 0, PANEL_FIRE},
};

TEST(ChargeEffects, PullPushAndPanelChanges) {
    for (const ChargeEffectCase& c : kChargeEffects) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " from " << c.gridX);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        // Clears the occupant on the panel the bout placed the fighter on before gridX is
        // rewritten, so that panel does not still claim it.
        OwnPanel(gP2).occupant = 0;
        gP2.gridX = c.gridX;
        gP1.chargeKind = c.kind;
        gP1.chargeShotActive = 1;
        gP1.chargeDamage = 40;
        gP1.chargeCombo = 1;
        OwnPanel(gP2).hitChargeShot = 1;
        ResolveFighterHits(gP2, gP1);
        EXPECT_EQ(gP2.gridX, c.gridXAfter);
        EXPECT_EQ(gP2.slideKind, c.slideKind);
        // Row 2 is the defender's row; the column checked is the one it stood on before the
        // effect.
        EXPECT_EQ(gPanelTypes[2][c.gridX], c.panelType);
    }
}

// Kind 5 paralyses for 60 frames. Kind 6 confuses for 80 and switches controlType to
// CONTROL_CONFUSED. Kind 4 starts the attacker's row attack on row 2.
TEST(ChargeEffects, StatusesAndTheRowAttack) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.selectedControlType = CONTROL_PAD;
    gP1.chargeShotActive = 1;
    gP1.chargeKind = 5;
    OwnPanel(gP2).hitChargeShot = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.paralyzed, 1);
    EXPECT_EQ(gP2.paralysisTimer, 60);

    gP1.chargeShotActive = 1;
    gP1.chargeKind = 6;
    OwnPanel(gP2).hitChargeShot = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.confused, 1);
    EXPECT_EQ(gP2.confusionTimer, 80);
    EXPECT_EQ(gP2.controlType, CONTROL_CONFUSED);

    gP1.chargeShotActive = 1;
    gP1.chargeKind = 4;
    OwnPanel(gP2).hitChargeShot = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP1.rowAttackActive, 1);
    EXPECT_EQ(gP1.rowAttackRow, 2);
}

// A guard stops the paralysis, but the charge shot is still spent.
TEST(ChargeEffects, GuardedChargeShotHasNoEffect) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.guardActive = 1;
    gP1.chargeShotActive = 1;
    gP1.chargeKind = 5;
    OwnPanel(gP2).hitChargeShot = 1;
    ResolveFighterHits(gP2, gP1);
    EXPECT_EQ(gP2.paralyzed, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
}

// Side 1's back edge is column 1, so a push there leaves the fighter in place with slideKind 0.
TEST(ChargeEffects, PushAtTheBackEdgeOfSideOneStaysOnTheField) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    OwnPanel(gP1).occupant = 0;
    gP1.gridX = 1;
    gP2.chargeShotActive = 1;
    gP2.chargeKind = 2;
    OwnPanel(gP1).hitChargeShot = 1;
    ResolveFighterHits(gP1, gP2);
    EXPECT_EQ(gP1.gridX, 1);
    EXPECT_EQ(gP1.slideKind, 0);
}

}  // namespace
