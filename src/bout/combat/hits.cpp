// Hit resolution: the marks on the defender's panel, read in a fixed order,
// become damage, reactions, gauge and combo changes and status effects.
#include "bout/combat/hits.h"

#include "bout/actions/actions.h"
#include "bout/bout_events.h"
#include "bout/combat/charge_effects.h"
#include "bout/combat/mark_tables.h"
#include "bout/moves/moves.h"

namespace {

constexpr int SUPER_HIT_DEFENDER_GAIN = 20;
constexpr int SUPER_HIT_INVINCIBILITY = 60;
constexpr int COMBO_SLIDE = 100;
constexpr int TIME_BOMB_TIME = 80;

// How a row reads the defender's panel.
enum MarkTest {
    TEST_PLAIN,  // exactly 1
    TEST_SIDE,   // the attacker's side
};

// When a mark may hit at all.
enum Gate {
    GATE_NONE,
    GATE_SHOT,          // the attacker's shot is in flight
    GATE_CHARGE_SHOT,   // the attacker's charge shot is in flight
    GATE_MISSILE,       // one of the attacker's two missiles is in flight
    GATE_WAVE,          // 波転's wave is out and armed
    GATE_WAVE2,         // 双刃's charge wave is out and armed
    GATE_TREE,          // 竹風's tree stands and is armed
    GATE_REAPER,        // the sickle has not hit this defender yet
    GATE_ASSAULT,       // アサルトバスター has not hit this defender yet (own panel only)
};

// Where the damage, gauge, combo and stun come from when not fixed.
enum Amount {
    AMOUNT_FIXED,
    AMOUNT_CHARGE,   // the charge shot's damage and combo
    AMOUNT_ACCUM,    // 放受's released charge
    AMOUNT_CYCLONE,  // attacker's combo + 30
    AMOUNT_SUPER,    // 300 + twice the attacker's combo; 50 for the cannon supers' blast
};

enum Response {
    RESPONSE_STANDARD,    // guard, else absorb, else hit
    RESPONSE_NO_ABSORB,   // guard, else hit
    RESPONSE_SUPER_GUARD, // the super guard rule
};

// What else happens when the mark is found, and after a hit.
enum Extra {
    EXTRA_NONE,
    EXTRA_SHOT,           // the shot ends
    EXTRA_CHARGE_SHOT,    // the charge shot ends; its kind's effect after a hit
    EXTRA_TIME_BOMB,      // the bomb sticks to the defender
    EXTRA_ORB,            // the boss orb ends
    EXTRA_BOSS_WAVE,      // the boss wave ends
    EXTRA_ACCUM,          // the released charge ends
    EXTRA_MISSILE,        // explosion, the attacker's missile on the panel is removed
    EXTRA_CANNON,         // 大砲's cannonball is spent
    EXTRA_WAVE,           // 波転's wave is spent
    EXTRA_WAVE2,          // 双刃's charge wave is spent
    EXTRA_TREE,           // 竹風's tree is spent
    EXTRA_REAPER,         // the sickle hits each fighter once
    EXTRA_RAPID_FIRE,     // 狙溜's rapid-fire bullet is spent
    EXTRA_SUPER,          // a super hit's knock-back, poison and one-hit flag
};

struct MarkRule {
    HitMark mark;
    Gate gate;
    MarkTest test;
    bool body;        // the boss is also searched over its whole body
    HitClass hitClass;
    Amount amount;
    int damage, gauge, combo, stun;
    Response response;
    bool clearDanger;
    Extra extra;
};

// The marks in the order they are read. The boss's missiles, read once per
// missile slot, come between these two lists (see ResolveFighterHits).
constexpr MarkRule MARK_RULES_BEFORE_BOSS_MISSILES[] = {
    {&PanelCell::hitShot, GATE_SHOT, TEST_PLAIN, true, HIT_SHOT, AMOUNT_FIXED, 1, 1, 1, 0, RESPONSE_STANDARD, false, EXTRA_SHOT},
    {&PanelCell::hitChargeShot, GATE_CHARGE_SHOT, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_CHARGE, 0, 5, 0, 20, RESPONSE_STANDARD, false, EXTRA_CHARGE_SHOT},
    {&PanelCell::hitTimeBomb, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 0, 0, 0, 0, RESPONSE_NO_ABSORB, true, EXTRA_TIME_BOMB},
    {&PanelCell::hitBomb, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitBossShot, GATE_NONE, TEST_SIDE, false, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, false, EXTRA_ORB},
    {&PanelCell::hitBossBeam, GATE_NONE, TEST_SIDE, false, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitBossWave, GATE_NONE, TEST_SIDE, false, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, false, EXTRA_BOSS_WAVE},
    {&PanelCell::hitBossBurst, GATE_NONE, TEST_PLAIN, false, HIT_NORMAL, AMOUNT_FIXED, 50, 10, 1, 20, RESPONSE_STANDARD, false, EXTRA_NONE},
    {&PanelCell::hitBossCore, GATE_NONE, TEST_SIDE, false, HIT_NORMAL, AMOUNT_FIXED, 100, 10, 1, 20, RESPONSE_STANDARD, false, EXTRA_NONE},
    {&PanelCell::hitSp2Kind12, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_ACCUM, 0, 0, 1, 0, RESPONSE_STANDARD, false, EXTRA_ACCUM},
    {&PanelCell::hitSp2Kind9, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitCyclone, GATE_NONE, TEST_SIDE, true, HIT_STEADY, AMOUNT_CYCLONE, 0, 6, 1, 0, RESPONSE_STANDARD, false, EXTRA_NONE},
    {&PanelCell::hitSp1Kind4, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind2, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 80, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind3, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 5, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitMissile, GATE_MISSILE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_MISSILE},
};

constexpr MarkRule BOSS_MISSILE_RULE = {&PanelCell::hitBossMissile, GATE_NONE, TEST_PLAIN, false, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE};

constexpr MarkRule MARK_RULES_AFTER_BOSS_MISSILES[] = {
    {&PanelCell::hitSp1Kind6, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_CANNON},
    {&PanelCell::hitSp1Kind7, GATE_WAVE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 30, RESPONSE_STANDARD, true, EXTRA_WAVE},
    {&PanelCell::hitChargeKind10, GATE_WAVE2, TEST_SIDE, true, HIT_NORMAL, AMOUNT_CHARGE, 0, 5, 0, 20, RESPONSE_STANDARD, true, EXTRA_WAVE2},
    {&PanelCell::hitSp2Kind3, GATE_TREE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_TREE},
    {&PanelCell::hitSp2Kind8, GATE_REAPER, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_REAPER},
    {&PanelCell::hitSp1Kind9, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind13, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind13, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitTimeBombBlast, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 40, 10, 1, 20, RESPONSE_STANDARD, false, EXTRA_NONE},
    {&PanelCell::hitSp2Kind1, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp1Kind8, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 60, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind7, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 30, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitWarpSlash, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 30, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind2, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 60, 10, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind4, GATE_NONE, TEST_PLAIN, true, HIT_NORMAL, AMOUNT_FIXED, 3, 1, 1, 15, RESPONSE_STANDARD, true, EXTRA_RAPID_FIRE},
    {&PanelCell::hitSp1Kind11, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 40, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSp2Kind11, GATE_NONE, TEST_SIDE, true, HIT_NORMAL, AMOUNT_FIXED, 40, 5, 1, 20, RESPONSE_STANDARD, true, EXTRA_NONE},
    {&PanelCell::hitSamidare, GATE_NONE, TEST_SIDE, true, HIT_SUPER, AMOUNT_FIXED, 200, 20, 0, 0, RESPONSE_SUPER_GUARD, true, EXTRA_NONE},
    {&PanelCell::hitRequiem, GATE_NONE, TEST_PLAIN, false, HIT_SUPER, AMOUNT_FIXED, 500, 20, 0, 0, RESPONSE_SUPER_GUARD, false, EXTRA_NONE},
    {&PanelCell::hitSuper, GATE_ASSAULT, TEST_PLAIN, true, HIT_SUPER, AMOUNT_SUPER, 0, 20, 0, 0, RESPONSE_SUPER_GUARD, false, EXTRA_SUPER},
};

bool IsBoss(const Fighter& f) { return f.isBoss == 1 || f.charId == CHAR_BOSS; }

// The defender's own panel: for the boss its anchor panel.
PanelCell& DefenderPanel(const Fighter& defender) { return OwnPanel(defender); }

// Whether the mark may hit at all. `onOwnPanel` is false for the boss's body search.
bool GateOpen(Gate gate, const Fighter& attacker, const Fighter& defender, bool onOwnPanel) {
    switch (gate) {
        case GATE_SHOT: return attacker.shotActive == 1;
        case GATE_CHARGE_SHOT: return attacker.chargeShotActive == 1;
        case GATE_MISSILE: return !MissilesAFree(attacker);
        case GATE_WAVE: return attacker.waveActive == 1 && attacker.waveArmed == 1;
        case GATE_WAVE2: return attacker.wave2Active == 1 && attacker.wave2Armed == 1;
        case GATE_TREE: return attacker.treeActive == 1 && attacker.treeArmed == 1;
        case GATE_REAPER: return defender.hitByReaperWave == 0;
        case GATE_ASSAULT: return !onOwnPanel || defender.hitByAssaultBuster == 0;
        case GATE_NONE: return true;
    }
    return true;
}

bool MarkMatches(const MarkRule& rule, const PanelCell& cell, const Fighter& attacker) {
    const int value = cell.*rule.mark;
    return rule.test == TEST_PLAIN ? value == 1 : value == attacker.side;
}

// Finds and consumes the row's mark. True when found. The gate has no side
// effects, so the cheap mark test goes first: most rows find no mark.
bool TakeMark(const MarkRule& rule, Fighter& attacker, Fighter& defender) {
    PanelCell& own = DefenderPanel(defender);
    if (MarkMatches(rule, own, attacker) && GateOpen(rule.gate, attacker, defender, true)) {
        own.*rule.mark = 0;
        if (rule.clearDanger) own.danger = 0;
        return true;
    }
    return rule.body && defender.isBoss == 1 && GateOpen(rule.gate, attacker, defender, false) &&
           FindMarkOnBossBody(rule.mark, defender);
}

struct HitAmount {
    int damage, gauge, combo, stun;
};

// The record of the super a fighter runs at a level, or null.
const SuperMove* SuperRecord(const Fighter& f, int level) {
    return SuperOf(level == 2 ? f.super2Kind : f.super1Kind, level);
}

// A super mark's damage: the running super's own, or 300 + 2 × the combo.
int SuperDamage(const Fighter& attacker) {
    for (int level : {1, 2})
        if (const SuperMove* move = SuperRecord(attacker, level); move && move->damage) return move->damage(attacker);
    return 300 + 2 * attacker.comboCount;
}

HitAmount AmountOf(const MarkRule& rule, const Fighter& attacker) {
    switch (rule.amount) {
        case AMOUNT_CHARGE: return {attacker.chargeDamage, rule.gauge, attacker.chargeCombo, rule.stun};
        case AMOUNT_ACCUM: return {attacker.accumDamage, attacker.accumGain, rule.combo, attacker.accumStun};
        case AMOUNT_CYCLONE: return {attacker.comboCount + 30, rule.gauge, rule.combo, rule.stun};
        case AMOUNT_SUPER: return {SuperDamage(attacker), rule.gauge, rule.combo, rule.stun};
        case AMOUNT_FIXED: break;
    }
    return {rule.damage, rule.gauge, rule.combo, rule.stun};
}

// Removes the attacker's missile standing on the panel: the first slot if it matches, else the second.
void RemoveMissileOn(const Fighter& attacker, const Fighter& defender) {
    MissileSlot* slots = gMissilesA[SideSlot(attacker)];
    for (int i = 0; i < MISSILES_A; ++i)
        if (slots[i].col == defender.gridX && slots[i].row == defender.gridY) {
            slots[i].active = 0;
            return;
        }
}

void Explode(PanelCell& cell) {
    cell.explosionActive = 1;
    PlaySound(SOUND_EXPLOSION);
}

// What finding the mark does, whether the hit then lands, is blocked or absorbed.
void OnConsume(Extra extra, Fighter& attacker, Fighter& defender) {
    switch (extra) {
        case EXTRA_SHOT: attacker.shotActive = 0; break;
        case EXTRA_CHARGE_SHOT:
            attacker.chargeShotActive = 0;
            if (attacker.chargeKind == CHAR_NINJA) attacker.shurikenActive = 0;
            break;
        case EXTRA_ORB: attacker.tardusActive = 0; break;
        case EXTRA_BOSS_WAVE: attacker.radius2Active = 0; break;
        case EXTRA_ACCUM: attacker.accumActive = 0; break;
        case EXTRA_MISSILE:
            Explode(DefenderPanel(defender));
            RemoveMissileOn(attacker, defender);
            break;
        case EXTRA_CANNON: attacker.cannonShotArmed = 0; break;
        case EXTRA_WAVE: attacker.waveArmed = 0; break;
        case EXTRA_WAVE2:
            attacker.wave2Armed = 0;
            attacker.chargeShotActive = 0;
            break;
        case EXTRA_TREE:
            attacker.treeActive = 0;
            attacker.treeArmed = 0;
            break;
        case EXTRA_REAPER: defender.hitByReaperWave = 1; break;
        case EXTRA_RAPID_FIRE: attacker.rapidFireBulletAlive = 0; break;
        default: break;
    }
}

// 大砲's beam throws the defender to the back column of its half.
void ThrowToBackColumn(Fighter& attacker, Fighter& defender) {
    defender.slideKind = 2;
    if (defender.side == 2) {
        defender.slideTargetX = defender.posX + PANEL_W * (6 - defender.gridX);
    } else {
        defender.slideTargetX = defender.posX - PANEL_W * (defender.gridX - 1);
    }
    OwnPanel(defender).occupant = 0;
    defender.gridX = defender.side == 2 ? 6 : 1;
    defender.knockedBack = 1;
    attacker.cannonBeamDone = 1;
    attacker.cannonBeamActive = 0;
}

// What a hit that lands adds: only when ApplyHit ran.
void AfterHit(Extra extra, Fighter& attacker, Fighter& defender) {
    switch (extra) {
        case EXTRA_CHARGE_SHOT: ApplyChargeShotEffect(attacker, defender); break;
        case EXTRA_TIME_BOMB:
            defender.timeBombAttached = 1;
            defender.timeBombTimer = TIME_BOMB_TIME;
            attacker.bomb2Active = 0;
            attacker.chargeShotActive = 0;
            break;
        case EXTRA_SUPER:
            if (IsBoss(defender)) break;
            if (attacker.cannonBeamActive == 1) ThrowToBackColumn(attacker, defender);
            break;
        default: break;
    }
}

// The guard up is one that stops every hit but a super's (殴反's special 2).
bool GuardLetsSupersThrough(const Fighter& defender) {
    const SpecialMove* move = SpecialOf(defender.special2Kind, true);
    return move != nullptr && move->guardLetsSupersThrough;
}

// Guard, absorb or hit; true when ApplyHit ran.
bool Respond(const MarkRule& rule, const HitAmount& amount, Fighter& attacker, Fighter& defender) {
    if (rule.response == RESPONSE_SUPER_GUARD) {
        if (defender.guardActive == 1 && !GuardLetsSupersThrough(defender)) {
            BlockHit(attacker, defender);
            return false;
        }
        const bool counterGuardUp = GuardLetsSupersThrough(defender) && defender.action == ACTION_SPECIAL2;
        if (defender.guardActive == 0 || counterGuardUp) {
            ApplyHit(rule.hitClass, attacker, defender, amount.damage, amount.gauge, amount.combo, amount.stun);
            return true;
        }
        return false;  // lost
    }
    if (defender.guardActive == 1) {
        BlockHit(attacker, defender);
        return false;
    }
    if (rule.response == RESPONSE_STANDARD && defender.absorbReady == 1) {
        const bool shot = rule.hitClass == HIT_SHOT;
        AbsorbHit(shot ? 1 : amount.damage / 2, defender, shot ? 0 : amount.stun);
        return false;
    }
    ApplyHit(rule.hitClass, attacker, defender, amount.damage, amount.gauge, amount.combo, amount.stun);
    return true;
}

void ResolveRule(const MarkRule& rule, Fighter& attacker, Fighter& defender) {
    if (!TakeMark(rule, attacker, defender)) return;
    // Read before the hit: ApplyHit resets the attacker's combo for supers.
    const HitAmount amount = AmountOf(rule, attacker);
    OnConsume(rule.extra, attacker, defender);
    const bool landed = Respond(rule, amount, attacker, defender);
    if (landed) AfterHit(rule.extra, attacker, defender);
    if (rule.extra != EXTRA_SUPER) return;
    for (int level : {1, 2})
        if (const SuperMove* move = SuperRecord(attacker, level); move && move->onMark)
            move->onMark(attacker, defender, landed);
}

// The boss's missiles: each of the attacker's missiles in flight reads the mark in turn.
void ResolveBossMissiles(Fighter& attacker, Fighter& defender) {
    MissileSlot* slots = gMissilesB[SideSlot(attacker)];
    for (int i = 0; i < MISSILES_B; ++i) {
        if (slots[i].active == 0) continue;
        PanelCell& own = DefenderPanel(defender);
        if (own.hitBossMissile != 1) continue;
        own.hitBossMissile = 0;
        own.danger = 0;
        Explode(own);
        slots[i].active = 0;
        slots[i].col = 0;
        slots[i].row = 0;
        const HitAmount amount = AmountOf(BOSS_MISSILE_RULE, attacker);
        Respond(BOSS_MISSILE_RULE, amount, attacker, defender);
    }
}

// Light and dark panels of the defender's own half change the damage.
bool OnOwnPanelImage(const Fighter& defender, int leftImage) {
    return DefenderPanel(defender).panelImage == leftImage + (defender.side == 2 ? 1 : 0);
}

void TakeDamage(HitClass hitClass, Fighter& defender, int damage) {
    if (hitClass == HIT_SHOT) {
        if (defender.barrierActive == 1) {
            defender.barrierHp -= damage;
        } else if (defender.decoyState == 1) {
            defender.decoyHp -= damage;
        } else {
            defender.hp -= damage;
        }
        return;
    }
    if (defender.barrierActive == 1 && defender.decoyState != 1) {
        defender.barrierHp -= damage;
    } else if (OnOwnPanelImage(defender, 2 * PANEL_LIGHT) || defender.damageHalvedOnce == 1) {
        defender.hp -= damage / 2;
        defender.damageHalvedOnce = 0;
    } else if (OnOwnPanelImage(defender, 2 * PANEL_DARK)) {
        defender.hp -= 2 * damage;
    } else if (defender.decoyState == 1) {
        defender.decoyHp -= damage;
    } else {
        defender.hp -= damage;
    }
}

bool AttackerGains(const Fighter& attacker) {
    return attacker.decoyState != 1 && attacker.barrierActive == 0 && attacker.hasteTimer == 0;
}

bool DefenderGains(const Fighter& defender) { return defender.decoyState != 1 && defender.barrierActive == 0; }

void AddCombo(Fighter& attacker, int comboGain) {
    attacker.comboCount += comboGain;
    attacker.comboSlide = attacker.side == 2 ? COMBO_SLIDE : -COMBO_SLIDE;
}

void SuperHitGains(Fighter& attacker, Fighter& defender, int damage) {
    if (DefenderGains(defender)) defender.superGauge += SUPER_HIT_DEFENDER_GAIN;
    attacker.comboCount = 0;
    attacker.poisoned = 0;
    for (int level : {1, 2})
        if (const SuperMove* move = SuperRecord(attacker, level); move && move->onHit) move->onHit(attacker, defender, damage);
}

}  // namespace

void ApplyHit(HitClass hitClass, Fighter& attacker, Fighter& defender, int damage, int gaugeGain, int comboGain,
              int hitStun) {
    const int hpBefore = defender.hp;
    TakeDamage(hitClass, defender, damage);
    if (attacker.side == 1 || attacker.side == 2) RecordHit(attacker.side, hitClass, hpBefore - defender.hp);
    if (hitClass != HIT_SHOT && hitClass != HIT_STEADY && defender.decoyState != 1 && defender.isBoss == 0) {
        defender.animFrame = 0;
        defender.action = ACTION_FLINCH;
        if (hitClass == HIT_SUPER && attacker.cannonBeamActive != 1)
            defender.invincibleTimer = SUPER_HIT_INVINCIBILITY;
    }
    if (hitClass == HIT_SUPER) {
        SuperHitGains(attacker, defender, damage);
    } else {
        if (hitClass != HIT_STEADY && AttackerGains(attacker)) attacker.superGauge += gaugeGain;
        if (hitClass != HIT_SHOT && DefenderGains(defender)) defender.superGauge += gaugeGain / 2;
        AddCombo(attacker, comboGain);
    }
    const PanelCell& panel = DefenderPanel(defender);
    defender.comboCount = 0;
    defender.hitSparkActive = 1;
    defender.hitSparkX = panel.x + 48;
    defender.hitSparkY = panel.y - 14;
    defender.hitStun = hitStun;
}

void BlockHit(Fighter& attacker, Fighter& defender) {
    // A super's guard may answer the block while the super's action runs.
    const int level = defender.action == ACTION_SUPER1 ? 1 : (defender.action == ACTION_SUPER2 ? 2 : 0);
    if (level != 0)
        if (const SuperMove* move = SuperRecord(defender, level); move && move->onBlock) move->onBlock(defender, attacker);
    defender.guardActive = 0;
    defender.counterWaveOffset = 0;
    defender.counterWaveActive = 1;
    attacker.rapidFireActive = 0;
}

void AbsorbHit(int amount, Fighter& defender, int hitStun) {
    defender.hp += amount;
    defender.absorbReady = 0;
    defender.healEffectActive = 1;
    defender.healEffectFrame = 0;
    if (BattleRunning()) PlaySound(SOUND_HEAL);
    defender.hitStun = hitStun;
}

bool FindMarkOnBossBody(HitMark mark, Fighter& defender) {
    if (defender.isBoss != 1) return false;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            PanelCell& cell = gPanelGrid[row][col];
            if (cell.occupant != defender.side || cell.*mark == 0) continue;
            cell.*mark = 0;
            if (mark != &PanelCell::hitMissile) {
                cell.danger = 0;
                return true;
            }
            for (auto& side : gMissilesA)
                for (MissileSlot& slot : side)
                    if (slot.active && slot.col == col && slot.row == row) slot.active = 0;
            return true;
        }
    return false;
}


void ResolveFighterHits(Fighter& defender, Fighter& attacker) {
    // A fighter (the boss aside, whose whole body is searched) on a panel
    // without a mark of the table finds none in any row: the common case.
    if (defender.isBoss == 0 &&
        !AnyTableMark<MARK_RULES_BEFORE_BOSS_MISSILES, MARK_RULES_AFTER_BOSS_MISSILES>(DefenderPanel(defender)))
        return;
    for (const MarkRule& rule : MARK_RULES_BEFORE_BOSS_MISSILES) ResolveRule(rule, attacker, defender);
    ResolveBossMissiles(attacker, defender);
    for (const MarkRule& rule : MARK_RULES_AFTER_BOSS_MISSILES) ResolveRule(rule, attacker, defender);
}
