// Hits on blocks and clones: every row of the mark table, the breaking of
// each kind of object, the push, and the special cases of the table.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "bout/combat/object_hits.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Every table row marks the panel at (ROW, COL), and ArmMissile places its missile there too.
constexpr int ROW = 1;  // a row neither fighter stands on
constexpr int COL = 4;
// Stands in RowCase.damage where durability must end at exactly 0 whatever it started at, rather
// than at 300 minus an amount.
constexpr int DESTROYED = -1;

// Resets the record and places it on the panel, with its pixel position derived from the panel's.
// It also sets the panel's blocker flag, which the break test expects to be cleared. The default
// durability of 300 is what every expected damage is subtracted from.
Block& PlaceBlock(int index, int row, int col, int durability = 300) {
    Block& block = gBlocks[index];
    block = Block();
    block.placed = 1;
    block.row = row;
    block.col = col;
    block.x = gPanelGrid[row][col].x + 8;
    block.y = gPanelGrid[row][col].y - 53;
    block.buildFrame = 9;
    block.durability = durability;
    block.life = 1500;
    block.visible = 1;
    gPanelGrid[row][col].blocker = 1;
    return block;
}

// The clone record is indexed by the side passed in; the tests use 1 and 2. Occupant 3 on the
// panel is what a broken clone must clear back to 0.
Clone& PlaceClone(int side, int row, int col) {
    Clone& clone = gClones[side];
    clone = Clone();
    clone.active = 1;
    clone.row = row;
    clone.col = col;
    clone.durability = 300;
    gPanelGrid[row][col].occupant = 3;
    return clone;
}

// One row of the table: the mark and value written, what arms the attacker's
// gate, the damage, whether the warning goes with the mark, and an attacker
// flag the hit clears.
struct RowCase {
    const char* name;
    HitMark mark;
    int value;
    // Null when the row needs no attacker state for its mark to count.
    void (*arm)(Fighter& attacker);
    int damage;  // DESTROYED: durability 0 whatever it was
    bool clearsDanger;
    int Fighter::*spent;  // set to 1 by arm, 0 after the hit; null if none
};

// The Arm helpers set the attacker state that the resolver checks before taking a mark. Without
// it, ARowWhoseAttackIsNoLongerOutTakesNothing expects the mark to be left untouched.
void ArmShot(Fighter& a) { a.shotActive = 1; }
void ArmChargeShot(Fighter& a) { a.chargeShotActive = 1; }
// accumDamage 100 is what the release shot row expects taken, 300 to 200.
void ArmAccum(Fighter& a) {
    a.accumActive = 1;
    a.accumDamage = 100;
}
void ArmOrb(Fighter& a) { a.tardusActive = 1; }
void ArmBeam(Fighter& a) { a.radius1Active = 1; }
void ArmBossWave(Fighter& a) { a.radius2Active = 1; }
// Both flags are set; the time bomb row checks bomb2Active, and the broken-block test checks that
// both end at 0.
void ArmTimeBomb(Fighter& a) {
    a.chargeShotActive = 1;
    a.bomb2Active = 1;
}
void ArmCyclone(Fighter& a) { a.kogarashiActive = 1; }
// The missile's condition is a live slot of the attacker's side on the marked panel, not a fighter
// flag, so its row has no spent member.
void ArmMissile(Fighter& a) {
    MissileSlot& slot = gMissilesA[a.side][0];
    slot.active = 1;
    slot.row = ROW;
    slot.col = COL;
}
void ArmCannon(Fighter& a) { a.cannonShotArmed = 1; }
void ArmWave(Fighter& a) {
    a.waveActive = 1;
    a.waveArmed = 1;
}
void ArmWave2(Fighter& a) {
    a.wave2Active = 1;
    a.wave2Armed = 1;
}
void ArmTree(Fighter& a) {
    a.treeActive = 1;
    a.treeArmed = 1;
}
void ArmRapidFire(Fighter& a) { a.rapidFireBulletAlive = 1; }

// Expected durability is 300 minus the damage column, e.g. charge shot 300 - 40 = 260. The time
// bomb's 0 covers a standing block, which it leaves whole.
const RowCase ROWS[] = {
    {"shot", &PanelCell::hitShot, 1, ArmShot, 1, false, &Fighter::shotActive},
    {"charge shot", &PanelCell::hitChargeShot, 1, ArmChargeShot, 40, false, &Fighter::chargeShotActive},
    {"release shot", &PanelCell::hitSp2Kind12, 2, ArmAccum, 100, false, &Fighter::accumActive},
    {"boss orb", &PanelCell::hitBossShot, 2, ArmOrb, 60, false, &Fighter::tardusActive},
    {"boss beam", &PanelCell::hitBossBeam, 2, ArmBeam, 60, true, nullptr},
    {"boss wave", &PanelCell::hitBossWave, 2, ArmBossWave, 60, true, &Fighter::radius2Active},
    {"boss burst", &PanelCell::hitBossBurst, 1, nullptr, 50, true, nullptr},
    {"boss core", &PanelCell::hitBossCore, 2, nullptr, 100, false, nullptr},
    {"time bomb", &PanelCell::hitTimeBomb, 1, ArmTimeBomb, 0, false, &Fighter::bomb2Active},
    {"cyclone", &PanelCell::hitCyclone, 1, ArmCyclone, 30, false, nullptr},
    {"bomb", &PanelCell::hitBomb, 1, nullptr, 60, true, nullptr},
    {"使魔 special 1", &PanelCell::hitSp1Kind13, 2, nullptr, 60, true, nullptr},
    {"使魔 special 2", &PanelCell::hitSp2Kind13, 1, nullptr, 60, true, nullptr},
    {"狙溜 special 1", &PanelCell::hitSp1Kind4, 1, nullptr, 60, true, nullptr},
    {"斧槍 special 2 (left side)", &PanelCell::hitSp2Kind9, 1, nullptr, 60, true, nullptr},
    {"殴反 punch", &PanelCell::hitSp1Kind2, 1, nullptr, 80, true, nullptr},
    {"whirlwind", &PanelCell::hitSp1Kind3, 1, nullptr, 60, true, nullptr},
    {"双隕 missile", &PanelCell::hitMissile, 1, ArmMissile, 60, true, nullptr},
    {"cannonball", &PanelCell::hitSp1Kind6, 1, ArmCannon, 60, true, &Fighter::cannonShotArmed},
    {"波転 wave", &PanelCell::hitSp1Kind7, 2, ArmWave, 60, true, &Fighter::waveArmed},
    {"双刃 charge wave", &PanelCell::hitChargeKind10, 1, ArmWave2, 40, true, &Fighter::wave2Armed},
    {"tree", &PanelCell::hitSp2Kind3, 1, ArmTree, 60, true, &Fighter::treeArmed},
    {"sickle", &PanelCell::hitSp2Kind8, 2, nullptr, 60, true, nullptr},
    {"斧槍 special 1", &PanelCell::hitSp1Kind9, 2, nullptr, 60, true, nullptr},
    {"爆斬 special 2", &PanelCell::hitSp2Kind1, 2, nullptr, 60, true, nullptr},
    {"scythe", &PanelCell::hitSp1Kind8, 1, nullptr, 60, true, nullptr},
    {"波転 warp slash", &PanelCell::hitSp2Kind7, 1, nullptr, 60, true, nullptr},
    {"忍者 warp slash", &PanelCell::hitWarpSlash, 1, nullptr, 60, true, nullptr},
    {"counter wave", &PanelCell::hitSp2Kind2, 1, nullptr, 60, true, nullptr},
    {"rapid fire", &PanelCell::hitSp2Kind4, 1, ArmRapidFire, 3, true, &Fighter::rapidFireBulletAlive},
    {"双刃 special 1", &PanelCell::hitSp1Kind11, 2, nullptr, 40, true, nullptr},
    {"双刃 special 2", &PanelCell::hitSp2Kind11, 1, nullptr, 40, true, nullptr},
    {"サミダレ", &PanelCell::hitSamidare, 2, nullptr, 200, true, nullptr},
    {"requiem", &PanelCell::hitRequiem, 1, nullptr, DESTROYED, false, nullptr},
    {"super", &PanelCell::hitSuper, 1, nullptr, DESTROYED, false, nullptr},
};

class ObjectHits : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests that loop call SetUp again for each case, so each case starts from a fresh bout.
        EnterBout(PANEL_NORMAL, CHAR_SHIMA, CHAR_OUHAN);
        SkipToFight();
    }
    PanelCell& Cell() { return gPanelGrid[ROW][COL]; }
};

}  // namespace

TEST_F(ObjectHits, EveryRowDamagesABlockAndAClone) {
    for (ObjectPool pool : {POOL_BLOCKS, POOL_CLONES}) {
        for (const RowCase& row : ROWS) {
            // A fresh bout for each case, so a previous row's damaged object, cleared flags or
            // leftover marks do not carry into this one.
            SetUp();
            // Block index 0 or clone side 2, both on the marked panel; the spark checks below read
            // the same records.
            int* durability = pool == POOL_BLOCKS ? &PlaceBlock(0, ROW, COL).durability
                                                  : &PlaceClone(2, ROW, COL).durability;
            if (row.arm) row.arm(gP1);
            Cell().*row.mark = row.value;
            Cell().danger = 1;
            ResolveObjectHits(gP1, pool);
            const std::string what = std::string(row.name) + (pool == POOL_BLOCKS ? " on a block" : " on a clone");
            EXPECT_EQ(*durability, row.damage == DESTROYED ? 0 : 300 - row.damage) << what;
            EXPECT_EQ(Cell().*row.mark, 0) << what;
            // A row that normally keeps the warning still loses it when its hit breaks a clone,
            // because breaking a clone clears every warning.
            const bool cloneBroke = pool == POOL_CLONES && row.damage == DESTROYED;  // clears every warning
            EXPECT_EQ(Cell().danger, row.clearsDanger || cloneBroke ? 0 : 1) << what;
            if (row.spent) {
                EXPECT_EQ(gP1.*row.spent, 0) << what;
            }
            const int sparkActive = pool == POOL_BLOCKS ? gBlocks[0].sparkActive : gClones[2].sparkActive;
            const int sparkX = pool == POOL_BLOCKS ? gBlocks[0].sparkX : gClones[2].sparkX;
            EXPECT_EQ(sparkActive, 1) << what;
            // The spark is placed 48 pixels right of the panel's x, for blocks and clones alike.
            EXPECT_EQ(sparkX, Cell().x + 48) << what;
        }
    }
}

TEST_F(ObjectHits, ARowWhoseAttackIsNoLongerOutTakesNothing) {
    for (const RowCase& row : ROWS) {
        // Only rows with both an arm and a spent flag have a condition that can be missing here;
        // the others would hit anyway.
        if (!row.arm || row.spent == nullptr) continue;
        SetUp();
        Block& block = PlaceBlock(0, ROW, COL);
        Cell().*row.mark = row.value;
        ResolveObjectHits(gP1, POOL_BLOCKS);
        EXPECT_EQ(block.durability, 300) << row.name;
        EXPECT_EQ(Cell().*row.mark, row.value) << row.name;
    }
}

TEST_F(ObjectHits, MarksThatMustBeExactlyOneIgnoreTheRightSidesValue) {
    // These marks count only when their value is exactly 1, so writing 2 and resolving for the
    // right side must leave both the block and the mark unchanged.
    for (HitMark mark : {&PanelCell::hitSp2Kind9, &PanelCell::hitSp1Kind2, &PanelCell::hitSuper}) {
        SetUp();
        Block& block = PlaceBlock(0, ROW, COL);
        Cell().*mark = 2;
        ResolveObjectHits(gP2, POOL_BLOCKS);
        EXPECT_EQ(block.durability, 300);
        EXPECT_EQ(Cell().*mark, 2);
    }
}

TEST_F(ObjectHits, ACloneSurvivesThreePunchesAndBreaksOnTheFourthHit) {
    Clone& clone = PlaceClone(1, ROW, COL);
    Cell().danger = 1;
    gPanelGrid[3][6].danger = 1;
    // Each punch takes 80: 300 - 3 * 80 = 60, still standing; the bomb's 60 then brings it to 0
    // and breaks it.
    for (int punch = 0; punch < 3; ++punch) {
        Cell().hitSp1Kind2 = 1;
        ResolveObjectHits(gP2, POOL_CLONES);
    }
    EXPECT_EQ(clone.durability, 60);
    EXPECT_EQ(clone.active, 1);
    EXPECT_EQ(Cell().occupant, 3);
    // Clears recorded calls so the sound count below counts only the break.
    FakeClearCalls();
    Cell().hitBomb = 1;
    ResolveObjectHits(gP2, POOL_CLONES);
    EXPECT_EQ(clone.durability, 0);
    EXPECT_EQ(clone.active, 0);
    EXPECT_EQ(Cell().occupant, 0);
    EXPECT_EQ(Cell().explosionActive, 1);
    EXPECT_EQ(gPanelGrid[3][6].danger, 0);  // a broken clone clears every warning
    PlayEventsSoFar();
    EXPECT_EQ(FakePlayCount(gSndExplosion), 1);
    // Gone: a later mark on its panel stays for whoever steps there.
    Cell().hitBomb = 1;
    ResolveObjectHits(gP2, POOL_CLONES);
    EXPECT_EQ(Cell().hitBomb, 1);
}

TEST_F(ObjectHits, ABrokenBlockFreesItsPanelStaysPlacedAndExplodesAgain) {
    // Durability 50 minus the bomb's 60 gives -10: damage is not clamped at 0, and the block stays
    // placed while its panel is freed.
    Block& block = PlaceBlock(0, ROW, COL, 50);
    Cell().hitBomb = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, -10);
    EXPECT_EQ(block.placed, 1);
    EXPECT_EQ(Cell().blocker, 0);
    EXPECT_EQ(Cell().explosionActive, 1);
    // A time bomb is used up on it and sets it off once more.
    Cell().explosionActive = 0;
    PlayEventsSoFar();
    FakeClearCalls();
    ArmTimeBomb(gP1);
    Cell().hitTimeBomb = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(gP1.bomb2Active, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
    EXPECT_EQ(Cell().explosionActive, 1);
    PlayEventsSoFar();
    EXPECT_EQ(FakePlayCount(gSndExplosion), 1);
}

// On a standing block the time bomb is only consumed: no damage, no explosion, and the panel stays
// blocked.
TEST_F(ObjectHits, ATimeBombOnAStandingBlockIsUsedUpAndDoesNothingToIt) {
    Block& block = PlaceBlock(0, ROW, COL);
    ArmTimeBomb(gP1);
    Cell().hitTimeBomb = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 300);
    EXPECT_EQ(Cell().explosionActive, 0);
    EXPECT_EQ(Cell().blocker, 1);
    EXPECT_EQ(gP1.bomb2Active, 0);
}

TEST_F(ObjectHits, UnderKillingServiceAShotDestroysBlocksAndClones) {
    Block& block = PlaceBlock(0, ROW, COL);
    Clone& clone = PlaceClone(1, 3, 5);
    // With super2Kind at 8, a shot that normally takes 1 destroys the block outright, and the
    // clone is deactivated.
    gP1.super2Kind = 8;
    gP1.shotActive = 1;
    Cell().hitShot = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 0);
    // The first hit cleared shotActive, so it is armed again for the clone.
    gP1.shotActive = 1;
    gPanelGrid[3][5].hitShot = 1;
    ResolveObjectHits(gP1, POOL_CLONES);
    EXPECT_EQ(clone.active, 0);
}

// Each sickle hit takes 60 (300 to 240 to 180). A per-side flag on the block stops a second hit
// from the same side and leaves its mark standing; the other side's flag is separate.
TEST_F(ObjectHits, TheSickleHitsAnObjectOncePerSideForTheWholeBout) {
    Block& block = PlaceBlock(0, ROW, COL);
    Cell().hitSp2Kind8 = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 240);
    EXPECT_EQ(block.sickleHitBySide1, 1);
    Cell().hitSp2Kind8 = 1;  // the left side's sickle again
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 240);
    EXPECT_EQ(Cell().hitSp2Kind8, 1);
    Cell().hitSp2Kind8 = 2;  // the right side's still hits once
    ResolveObjectHits(gP2, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 180);
    EXPECT_EQ(block.sickleHitBySide2, 1);
}

// Only the slot on the hit panel is emptied; slot 0 elsewhere stays live. The block survives at
// 240 and the panel still explodes.
TEST_F(ObjectHits, AMissileExplodesOnASurvivingBlockAndIsRemoved) {
    Block& block = PlaceBlock(0, ROW, COL);
    MissileSlot& other = gMissilesA[1][0];
    other.active = 1;
    other.row = 3;
    other.col = 6;
    MissileSlot& hitting = gMissilesA[1][1];
    hitting.active = 1;
    hitting.row = ROW;
    hitting.col = COL;
    Cell().hitMissile = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(block.durability, 240);
    EXPECT_EQ(Cell().explosionActive, 1);
    EXPECT_EQ(hitting.active, 0);
    EXPECT_EQ(other.active, 1);
}

TEST_F(ObjectHits, EachBossMissileInFlightIsTestedOnceAndEmptiedByItsHit) {
    Block& first = PlaceBlock(0, ROW, COL);
    Block& second = PlaceBlock(1, 3, COL);
    // All slots are live; each hit empties the next one in slot order, so two hits empty slots 0
    // and 1 and leave slot 2.
    for (int slot = 0; slot < MISSILES_B; ++slot) gMissilesB[2][slot].active = 1;
    Cell().hitBossMissile = 1;
    gPanelGrid[3][COL].hitBossMissile = 1;
    ResolveObjectHits(gP2, POOL_BLOCKS);
    EXPECT_EQ(first.durability, 240);
    EXPECT_EQ(second.durability, 240);
    EXPECT_EQ(gMissilesB[2][0].active, 0);  // one missile per hit, in slot order
    EXPECT_EQ(gMissilesB[2][1].active, 0);
    EXPECT_EQ(gMissilesB[2][2].active, 1);
    EXPECT_EQ(gPanelGrid[3][COL].explosionActive, 1);
}

TEST_F(ObjectHits, AMarkIsTakenByTheFirstObjectInPoolOrderOnly) {
    // Two block records on one panel (one broken and still placed).
    Block& broken = PlaceBlock(0, ROW, COL, 0);
    Block& standing = PlaceBlock(1, ROW, COL);
    Cell().hitBomb = 1;
    ResolveObjectHits(gP1, POOL_BLOCKS);
    EXPECT_EQ(broken.durability, -60);
    EXPECT_EQ(standing.durability, 300);
}

TEST_F(ObjectHits, APunchedBlockSlidesTheWayThePanelsPushDirSays) {
    // SetUp again for each direction. Direction 1 moves the block +20 in x over one battle frame,
    // and direction 2 moves it -20.
    for (int dir : {1, 2}) {
        SetUp();
        Block& block = PlaceBlock(0, 2, 3);
        gPanelGrid[2][3].hitSp1Kind2 = 1;
        gPanelGrid[2][3].pushDir = dir;
        ResolveObjectHits(gP1, POOL_BLOCKS);
        EXPECT_EQ(block.slideDir, dir);
        const int startX = block.x;
        StepBout();  // the battle frame slides it
        EXPECT_EQ(block.x, startX + (dir == 1 ? 20 : -20));
    }
}

TEST_F(ObjectHits, AShotThroughTheRealFrameStopsOnTheShootersOwnClone) {
    // Through the real frame: side 1 fires, and after 12 frames the clone has lost 1 durability,
    // the shot has ended, and the opponent's hp is untouched.
    PlaceClone(1, 2, 4);
    StepBout(BTN_A);
    StepBouts(12);
    EXPECT_EQ(gClones[1].durability, 299);
    EXPECT_EQ(gP1.shotActive, 0);
    EXPECT_EQ(gP2.hp, gP2.maxHp);  // the clone took the shot in the opponent's place
}

// The block takes the other side's shot for side 1, whose pass comes first:
// side 1's own shot, flying down another row, ends with it and must not
// leave its mark behind (it would hit whoever next stands there).
TEST_F(ObjectHits, AShotEndedByTheOtherSidesShotOnABlockLeavesNoMarkBehind) {
    // Side 1 fires down row 1 and side 2 down row 3, where the block stands at column 3.
    PlaceFighter(gP1, 1, 2);
    PlaceFighter(gP2, 3, 5);
    PlaceBlock(0, 3, 3);
    StepBout(BTN_A, BTN_A);
    for (int frame = 0; frame < 12; ++frame) {
        StepBout();
        // On every frame, each shot mark on the grid must sit at a live shot's row and mark
        // column; a mark left by side 1's ended shot fails here.
        for (int row = 0; row < GRID_ROWS; ++row)
            for (int col = 0; col < GRID_COLS; ++col) {
                if (gPanelGrid[row][col].hitShot == 0) continue;
                const bool side1 = gP1.shotActive && row == gP1.shotRow && col == gP1.shotMarkCol;
                const bool side2 = gP2.shotActive && row == gP2.shotRow && col == gP2.shotMarkCol;
                EXPECT_TRUE(side1 || side2) << "a shot mark on (" << row << ", " << col << ") at frame " << frame;
            }
    }
    EXPECT_EQ(gBlocks[0].durability, 299) << "the block took one shot";
    EXPECT_EQ(gP1.shotActive, 0);
}
