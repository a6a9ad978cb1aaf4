// Hits on the field objects: the clones of 使魔 and the blocks of オンブロック.
// An object on a marked panel loses durability, shows a hit spark and breaks
// at 0 with an explosion; the mark it takes is gone for everyone else.
//
// Every row of the mark table is its own pass over the whole pool, so one
// mark is taken by the first object standing on it. The marks are read
// whichever side wrote them (a clone in its own side's path takes them too);
// the attacker is the fighter whose attack flags gate a row.
#include "bout/combat/object_hits.h"

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/combat/mark_tables.h"

namespace {

constexpr int DESTROY = -1;  // the damage of a row that destroys outright
constexpr int KILLING_SERVICE = 8;  // level-2 super kind under which any hit destroys

// How a row reads the object's panel.
enum MarkTest {
    TEST_ONE,      // exactly 1
    TEST_ANY,      // any value but 0
    TEST_SICKLE,   // 1 or 2, once per side and object for the whole bout
};

// When a row may hit at all: the attacker's attack must still be out.
enum Gate {
    GATE_NONE,
    GATE_SHOT,
    GATE_CHARGE_SHOT,
    GATE_ACCUM,
    GATE_ORB,
    GATE_BEAM,
    GATE_BOSS_WAVE,
    GATE_TIME_BOMB,
    GATE_CYCLONE,
    GATE_MISSILE,
    GATE_CANNON,
    GATE_WAVE,
    GATE_WAVE2,
    GATE_TREE,
    GATE_RAPID_FIRE,
};

// What the hit also does besides the damage.
enum Extra {
    EXTRA_NONE,
    EXTRA_SHOT,         // the shot ends
    EXTRA_CHARGE_SHOT,  // the charge shot ends (a shuriken with it)
    EXTRA_ACCUM,        // 放受's release shot ends
    EXTRA_ORB,          // the boss's orb ends
    EXTRA_BOSS_WAVE,    // the boss's wave ends
    EXTRA_TIME_BOMB,    // the time bomb is used up
    EXTRA_PUSH,         // a block takes the panel's pushDir as its slide
    EXTRA_MISSILE,      // explosion; the attacker's missile on the panel is removed
    EXTRA_CANNON,       // 大砲's cannonball is spent
    EXTRA_WAVE,         // 波転's wave hits no more
    EXTRA_WAVE2,        // 双刃's charge-shot wave hits no more
    EXTRA_TREE,         // 竹風's tree stops
    EXTRA_RAPID_FIRE,   // 狙溜's bullet is spent
};

struct ObjectRule {
    HitMark mark;
    Gate gate;
    MarkTest test;
    int damage;        // DESTROY for outright; 放受's release shot takes the attacker's accumDamage
    bool clearDanger;  // the panel's warning goes with the mark
    Extra extra;
};

// The marks in the order they are read. The boss missiles' row is read once
// per missile in flight and is handled on its own after 双隕's missiles.
constexpr ObjectRule RULES_BEFORE_BOSS_MISSILES[] = {
    {&PanelCell::hitShot, GATE_SHOT, TEST_ONE, 1, false, EXTRA_SHOT},
    {&PanelCell::hitChargeShot, GATE_CHARGE_SHOT, TEST_ONE, 40, false, EXTRA_CHARGE_SHOT},
    {&PanelCell::hitSp2Kind12, GATE_ACCUM, TEST_ANY, 0, false, EXTRA_ACCUM},
    {&PanelCell::hitBossShot, GATE_ORB, TEST_ANY, 60, false, EXTRA_ORB},
    {&PanelCell::hitBossBeam, GATE_BEAM, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitBossWave, GATE_BOSS_WAVE, TEST_ANY, 60, true, EXTRA_BOSS_WAVE},
    {&PanelCell::hitBossBurst, GATE_NONE, TEST_ANY, 50, true, EXTRA_NONE},
    {&PanelCell::hitBossCore, GATE_NONE, TEST_ANY, 100, false, EXTRA_NONE},
    {&PanelCell::hitTimeBomb, GATE_TIME_BOMB, TEST_ANY, 0, false, EXTRA_TIME_BOMB},
    {&PanelCell::hitCyclone, GATE_CYCLONE, TEST_ANY, 30, false, EXTRA_NONE},
    {&PanelCell::hitBomb, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind13, GATE_NONE, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind13, GATE_NONE, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind4, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    // Side-coded, but only the left side's marks (1) count here.
    {&PanelCell::hitSp2Kind9, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind2, GATE_NONE, TEST_ONE, 80, true, EXTRA_PUSH},
    {&PanelCell::hitSp1Kind3, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitMissile, GATE_MISSILE, TEST_ONE, 60, true, EXTRA_MISSILE},
};

constexpr ObjectRule BOSS_MISSILE_RULE = {&PanelCell::hitBossMissile, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE};

constexpr ObjectRule RULES_AFTER_BOSS_MISSILES[] = {
    {&PanelCell::hitSp1Kind6, GATE_CANNON, TEST_ONE, 60, true, EXTRA_CANNON},
    {&PanelCell::hitSp1Kind7, GATE_WAVE, TEST_ANY, 60, true, EXTRA_WAVE},
    {&PanelCell::hitChargeKind10, GATE_WAVE2, TEST_ANY, 40, true, EXTRA_WAVE2},
    {&PanelCell::hitSp2Kind3, GATE_TREE, TEST_ANY, 60, true, EXTRA_TREE},
    {&PanelCell::hitSp2Kind8, GATE_NONE, TEST_SICKLE, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind9, GATE_NONE, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind1, GATE_NONE, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind8, GATE_NONE, TEST_ANY, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind7, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitWarpSlash, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind2, GATE_NONE, TEST_ONE, 60, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind4, GATE_RAPID_FIRE, TEST_ONE, 3, true, EXTRA_RAPID_FIRE},
    {&PanelCell::hitSp1Kind11, GATE_NONE, TEST_ANY, 40, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind11, GATE_NONE, TEST_ANY, 40, true, EXTRA_NONE},
    {&PanelCell::hitSamidare, GATE_NONE, TEST_ANY, 200, true, EXTRA_NONE},
    {&PanelCell::hitRequiem, GATE_NONE, TEST_ONE, DESTROY, false, EXTRA_NONE},
    {&PanelCell::hitSuper, GATE_NONE, TEST_ONE, DESTROY, false, EXTRA_NONE},
};

// One object of either pool, seen through what the hits need of it.
struct ObjectView {
    int* durability;
    int* sickleHitBySide1;
    int* sickleHitBySide2;
    int* sparkActive;
    int* sparkX;
    int* sparkY;
    int* slideDir;  // null for a clone: clones are not pushed
    int* active;    // a clone's active flag; null for a block
    int row, col;
};

ObjectView ViewOf(Block& block) {
    return {&block.durability, &block.sickleHitBySide1, &block.sickleHitBySide2, &block.sparkActive,
            &block.sparkX,     &block.sparkY,           &block.slideDir,         nullptr,
            block.row,         block.col};
}

ObjectView ViewOf(Clone& clone) {
    return {&clone.durability, &clone.sickleHitBySide1, &clone.sickleHitBySide2, &clone.sparkActive,
            &clone.sparkX,     &clone.sparkY,           nullptr,                 &clone.active,
            clone.row,         clone.col};
}

void PlayExplosion() { PlaySound(SOUND_EXPLOSION); }

bool GateOpen(Gate gate, const Fighter& attacker) {
    switch (gate) {
        case GATE_NONE: return true;
        case GATE_SHOT: return attacker.shotActive == 1;
        case GATE_CHARGE_SHOT: return attacker.chargeShotActive == 1;
        case GATE_ACCUM: return attacker.accumActive == 1;
        case GATE_ORB: return attacker.tardusActive == 1;
        case GATE_BEAM: return attacker.radius1Active == 1;
        case GATE_BOSS_WAVE: return attacker.radius2Active == 1;
        case GATE_TIME_BOMB: return attacker.chargeShotActive == 1 && attacker.bomb2Active == 1;
        case GATE_CYCLONE: return attacker.kogarashiActive == 1;
        case GATE_MISSILE: return !MissilesAFree(attacker);
        case GATE_CANNON: return attacker.cannonShotArmed == 1;
        case GATE_WAVE: return attacker.waveActive == 1 && attacker.waveArmed == 1;
        case GATE_WAVE2: return attacker.wave2Active == 1 && attacker.wave2Armed == 1;
        case GATE_TREE: return attacker.treeActive == 1 && attacker.treeArmed == 1;
        case GATE_RAPID_FIRE: return attacker.rapidFireBulletAlive == 1;
    }
    return false;
}

// The sickle hits each object once per side for the whole bout.
int* SickleFlag(const ObjectView& object, int value) {
    if (value == 1) return object.sickleHitBySide1;
    if (value == 2) return object.sickleHitBySide2;
    return nullptr;
}

bool MarkMatches(const ObjectRule& rule, const PanelCell& cell, const ObjectView& object) {
    const int value = cell.*rule.mark;
    switch (rule.test) {
        case TEST_ONE: return value == 1;
        case TEST_ANY: return value != 0;
        case TEST_SICKLE: {
            const int* flag = SickleFlag(object, value);
            return flag && *flag == 0;
        }
    }
    return false;
}

// The damage, the break at 0 and the spark (DamageClone and DamageBlock in
// one: what breaking frees differs by pool).
void DamageObject(const ObjectView& object, PanelCell& cell, const Fighter& attacker, int damage) {
    if (damage == DESTROY || attacker.super2Kind == KILLING_SERVICE) {
        *object.durability = 0;
    } else {
        *object.durability -= damage;
    }
    if (*object.durability < 1) {
        cell.explosionActive = 1;
        PlayExplosion();
        if (object.active) {
            cell.occupant = 0;
            *object.active = 0;
            for (auto& row : gPanelGrid)
                for (PanelCell& any : row) any.danger = 0;
        } else {
            cell.blocker = 0;  // the record stays placed until the block upkeep retires it
        }
    }
    *object.sparkActive = 1;
    *object.sparkX = cell.x + 48;
    *object.sparkY = cell.y - 14;
}

// The attacker's 双隕 missile on the object's panel: the first slot if it
// matches, else the second.
void RemoveMissileOn(const Fighter& attacker, int row, int col) {
    for (MissileSlot& slot : gMissilesA[SideSlot(attacker)])
        if (slot.row == row && slot.col == col) {
            slot.active = 0;
            return;
        }
}

// The shot marks are not side-coded, so the mark an object takes for the
// attacker may be the other side's shot's. The attacker's own shot ends all
// the same and must not leave its mark standing where it flew.
void TakeOffOwnShotMark(const Fighter& attacker) {
    if (PanelCell* own = CellAt(attacker.shotRow, attacker.shotMarkCol)) own->hitShot = 0;
}

// The same for the charge shot: the panel its sweep marked last, or the one
// the shuriken is over.
void TakeOffOwnChargeShotMark(const Fighter& attacker) {
    if (attacker.chargeShotActive != 1) return;
    int col = -1;
    if (attacker.shurikenActive == 1) col = attacker.chargeShotTravel;
    else if (ChargeShotSweeps(attacker)) col = attacker.chargeShotMarkCol;
    if (PanelCell* own = CellAt(attacker.chargeShotRow, col)) own->hitChargeShot = 0;
}

void ApplyExtra(Extra extra, Fighter& attacker, const ObjectView& object, PanelCell& cell) {
    switch (extra) {
        case EXTRA_NONE: break;
        case EXTRA_SHOT:
            attacker.shotActive = 0;
            TakeOffOwnShotMark(attacker);
            break;
        case EXTRA_CHARGE_SHOT:
            TakeOffOwnChargeShotMark(attacker);
            attacker.chargeShotActive = 0;
            if (attacker.chargeKind == CHAR_NINJA) attacker.shurikenActive = 0;
            break;
        case EXTRA_ACCUM: attacker.accumActive = 0; break;
        case EXTRA_ORB: attacker.tardusActive = 0; break;
        case EXTRA_BOSS_WAVE: attacker.radius2Active = 0; break;
        case EXTRA_TIME_BOMB:
            attacker.chargeShotActive = 0;
            attacker.bomb2Active = 0;
            break;
        case EXTRA_PUSH:
            if (object.slideDir) *object.slideDir = cell.pushDir;
            break;
        case EXTRA_MISSILE:
            cell.explosionActive = 1;
            PlayExplosion();
            RemoveMissileOn(attacker, object.row, object.col);
            break;
        case EXTRA_CANNON: attacker.cannonShotArmed = 0; break;
        case EXTRA_WAVE: attacker.waveArmed = 0; break;
        case EXTRA_WAVE2: attacker.wave2Armed = 0; break;
        case EXTRA_TREE:
            attacker.treeActive = 0;
            attacker.treeArmed = 0;
            break;
        case EXTRA_RAPID_FIRE: attacker.rapidFireBulletAlive = 0; break;
    }
}

// One object against one row: true when it took the mark.
bool TryRule(const ObjectRule& rule, Fighter& attacker, const ObjectView& object) {
    PanelCell* cell = CellAt(object.row, object.col);
    if (!cell || !MarkMatches(rule, *cell, object) || !GateOpen(rule.gate, attacker)) return false;
    if (rule.test == TEST_SICKLE) *SickleFlag(object, cell->*rule.mark) = 1;
    const int damage = rule.extra == EXTRA_ACCUM ? attacker.accumDamage : rule.damage;
    cell->*rule.mark = 0;
    if (rule.clearDanger) cell->danger = 0;
    ApplyExtra(rule.extra, attacker, object, *cell);
    DamageObject(object, *cell, attacker, damage);
    return true;
}

// The objects of a pool that can be hit, in pool order: placed blocks
// (a broken block stays placed and is hit again) or active clones.
int ObjectsOf(ObjectPool pool, ObjectView (&out)[BLOCK_COUNT]) {
    int count = 0;
    if (pool == POOL_BLOCKS) {
        if (!AnyBlockPlaced()) return 0;
        for (Block& block : gBlocks)
            if (block.placed) out[count++] = ViewOf(block);
    } else {
        for (Clone& clone : gClones)
            if (clone.active) out[count++] = ViewOf(clone);
    }
    return count;
}

static_assert(BLOCK_COUNT >= 3, "the object list holds the three clone records too");

// A clone broken earlier in the same pass is gone.
bool StillThere(const ObjectView& object) { return !object.active || *object.active == 1; }

// One row as a pass over the pool's objects: the first object standing on
// the mark takes it.
void PassOverPool(const ObjectRule& rule, Fighter& attacker, ObjectView* objects, int count) {
    for (int i = 0; i < count; ++i)
        if (StillThere(objects[i])) TryRule(rule, attacker, objects[i]);
}

// The boss missiles' row, once per missile of the attacker in flight: a hit
// explodes on the panel and empties the missile tested.
void PassBossMissiles(Fighter& attacker, ObjectView* objects, int count) {
    for (MissileSlot& slot : gMissilesB[SideSlot(attacker)]) {
        for (int i = 0; i < count && slot.active; ++i) {
            if (!StillThere(objects[i])) continue;
            PanelCell* cell = CellAt(objects[i].row, objects[i].col);
            if (!cell || !MarkMatches(BOSS_MISSILE_RULE, *cell, objects[i])) continue;
            cell->hitBossMissile = 0;
            cell->danger = 0;
            cell->explosionActive = 1;
            PlayExplosion();
            slot.active = 0;
            DamageObject(objects[i], *cell, attacker, BOSS_MISSILE_RULE.damage);
        }
    }
}

// The listed objects standing on a marked panel, in pool order; how many.
int KeepMarkedObjects(ObjectView* objects, int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const PanelCell* cell = CellAt(objects[i].row, objects[i].col);
        if (cell && AnyTableMark<RULES_BEFORE_BOSS_MISSILES, RULES_AFTER_BOSS_MISSILES>(*cell))
            objects[kept++] = objects[i];
    }
    return kept;
}

}  // namespace

// The pool's objects are listed once: no pass places a block or a clone, nor
// takes a block away (a broken one stays placed), and a clone broken by an
// earlier pass is skipped as no longer there.
void ResolveObjectHits(Fighter& attacker, ObjectPool pool) {
    ObjectView objects[BLOCK_COUNT];
    const int count = KeepMarkedObjects(objects, ObjectsOf(pool, objects));
    if (count == 0) return;
    for (const ObjectRule& rule : RULES_BEFORE_BOSS_MISSILES) PassOverPool(rule, attacker, objects, count);
    PassBossMissiles(attacker, objects, count);
    for (const ObjectRule& rule : RULES_AFTER_BOSS_MISSILES) PassOverPool(rule, attacker, objects, count);
}
