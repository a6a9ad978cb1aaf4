// Turning this frame's button presses into a new action: the shot, the two
// special attacks with their costs, the super start, the charge of the shot
// button, the charged special 2 of 放受 and the release of 狙溜's aim.
#include "actions/action_common.h"
#include "kit/kit.h"
#include "shell/assets.h"

namespace {

constexpr int ACCUM_CHARGE_COST = 30;  // 放受's charged special 2, paid on release
constexpr int ACCUM_LEVEL_TIME = 40;   // frames per charge level of that move

// Special-point cost of each move kind 1..13 (index 0 unused).
struct SpecialCost {
    int special1;
    int special2;
};
constexpr SpecialCost SPECIAL_COST[14] = {
    {0, 0},
    {10, 20},  // 1 爆斬
    {10, 20},  // 2 殴反
    {10, 20},  // 3 竹風
    {10, 10},  // 4 狙溜
    {10, 10},  // 5 双隕
    {20, 20},  // 6 大砲
    {10, 30},  // 7 波転
    {20, 30},  // 8 大鎌
    {10, 10},  // 9 斧槍
    {30, 30},  // 10 忍者
    {10, 10},  // 11 双刃
    {30, 0},   // 12 放受: the charge of special 2 costs 30 on release
    {10, 10},  // 13 使魔
};

// Released charge of 放受 by level 1..3.
struct AccumLevel {
    int damage;
    int gain;
    int stun;
    int selfHitStun;
};
constexpr AccumLevel ACCUM_LEVELS[4] = {{0, 0, 0, 0}, {50, 10, 15, 30}, {100, 20, 20, 40}, {200, 30, 30, 60}};

// The kind of a move: the own character's, or a random one for 圧縮, whose
// timing row for the action then becomes that character's.
int DrawMoveKind(const Fighter& self, int action) {
    if (self.charId != CHAR_ASSHUKU) return self.charId + 1;
    const int kind = 1 + GetRand(12);
    gActionTiming[CHAR_ASSHUKU][action] = gActionTiming[kind - 1][action];
    return kind;
}

int SpecialCostOf(int kind, bool second) {
    if (kind < 1 || kind > 13) return SP_MAX + 1;  // never affordable
    return second ? SPECIAL_COST[kind].special2 : SPECIAL_COST[kind].special1;
}

void SavePosition(Fighter& self) {
    self.warpSavedPosX = self.posX;
    self.warpSavedPosY = self.posY;
    self.warpSavedGridX = self.gridX;
    self.warpSavedGridY = self.gridY;
}

// The extra conditions of the cost table; false refuses the move.
bool Special1Allowed(const Fighter& self, int kind) {
    switch (kind) {
        case 5: return MissilesAFree(self);
        case 7: return self.waveActive == 0;
        case 13: return self.absorbFxActive == 0;
        default: return true;
    }
}

bool Special2Allowed(const Fighter& self, int kind) {
    switch (kind) {
        case 3: return self.treeActive == 0;
        case 5: return MissilesAFree(self);
        case 8: return self.ritasizeActive == 0;
        case 12: return self.sp >= ACCUM_CHARGE_COST;
        default: return true;
    }
}

// Step b. Returns false when the press is refused (stop).
bool StartSpecial1(Fighter& self) {
    const int kind = DrawMoveKind(self, ACTION_SPECIAL1);
    if (self.charId == CHAR_ASSHUKU) self.special1Kind = kind;
    if (self.sp < SpecialCostOf(kind, false) || !Special1Allowed(self, kind)) return false;
    self.special1Kind = kind;
    switch (kind) {
        case 2: self.smashOffsetX = 0; break;
        case 4:
            self.aimHeld = 1;
            self.aimTick = 0;
            self.aimColumn = 1;
            break;
        case 6:
            self.cannonShotArmed = 0;
            PlayWhileRunning(gSndCannonReady);
            break;
        case 10: SavePosition(self); break;
        default: break;
    }
    self.animFrame = 0;
    if (kind == 10) {
        self.action = ACTION_MOVE;  // the vanish
        self.warpState = 1;
    } else {
        self.action = ACTION_SPECIAL1;
    }
    self.sp -= SpecialCostOf(kind, false);
    return true;
}

// Step c. Returns false when the press is refused (stop).
bool StartSpecial2(Fighter& self) {
    const int kind = DrawMoveKind(self, ACTION_SPECIAL2);
    if (self.charId == CHAR_ASSHUKU) self.special2Kind = kind;
    if (self.sp < SpecialCostOf(kind, true) || !Special2Allowed(self, kind)) return false;
    self.special2Kind = kind;
    if (kind == 7 || kind == 10) SavePosition(self);
    switch (kind) {
        case 2:
            self.guardActive = 1;
            self.guardTime = 8 * FramesPerImage(self, ACTION_SPECIAL2) - 1;
            self.action = ACTION_SPECIAL2;
            PlayWhileRunning(gSndCounter);
            break;
        case 7:
        case 10:
            self.warpState = 1;
            self.action = ACTION_MOVE;
            break;
        case 12:
            // Stays idle: the charged special 2 takes over.
            self.chargeLevel = 0;
            self.chargeLevelFrames = 0;
            break;
        default: self.action = ACTION_SPECIAL2; break;
    }
    self.animFrame = 0;
    self.sp -= SpecialCostOf(kind, true);
    return true;
}

void SetSuperStartValues(Fighter& self, int level, int kind) {
    if (level == 2) {
        if (kind == 1) {
            self.runActive = 1;
            self.runOffset = 0;
        } else if (kind == 6) {
            self.cannonBeamActive = 0;
        } else if (kind == 10) {
            self.decoyTimer = 600;
        }
        return;
    }
    if (kind == 6) {
        self.cannonBeamActive = 0;
    } else if (kind == 7 || kind == 10) {
        self.runActive = 1;
        self.runOffset = 0;
    } else if (kind == 9) {
        self.savedPosXForSuper = self.posX;
    }
}

enum SuperCheck { SUPER_VALID, SUPER_INVALID, SUPER_STOP };

SuperCheck CheckSuper(Fighter& self, const Fighter& opponent, int level, int kind) {
    if (level == 2 && kind == 7) {
        const PanelCell* twoAhead = PanelAhead(self, 2);
        const bool threeOnField = OnField(self.gridY, self.gridX + 3 * ForwardStep(self));
        return threeOnField && twoAhead && twoAhead->blocker == 0 && twoAhead->occupant == 0 ? SUPER_VALID
                                                                                              : SUPER_INVALID;
    }
    if (level == 2 && kind == 8) {
        const int col = self.gridX + 3 * ForwardStep(self);
        if (!OnField(self.gridY, col)) return SUPER_INVALID;
        const PanelCell& target = gPanelGrid[self.gridY][col];
        self.guillotineActive = 1;
        self.guillotineAlpha = 0;
        self.guillotine1X = target.x - 10;
        self.guillotine1Y = target.y - 125;
        self.guillotine2X = target.x + 10;
        self.guillotine2Y = target.y - 125;
        self.guillotineStopY = target.y + 5;
        return SUPER_VALID;
    }
    if (level == 2 && kind == 2) {
        const PanelCell* ahead = PanelAhead(self, 1);
        if (opponent.isBoss == 1 && ahead && ahead->occupant > 0) return SUPER_STOP;
        const bool ownColumns = self.side == 1 ? self.gridX <= 3 : self.gridX >= 4;
        return ownColumns ? SUPER_VALID : SUPER_INVALID;
    }
    if (level == 1 && kind == 4) return self.invincibleTimer < 1 ? SUPER_VALID : SUPER_INVALID;
    if (level == 1 && kind == 2) {
        const PanelCell* ahead = PanelAhead(self, 1);
        return ahead && ahead->blocker == 0 ? SUPER_VALID : SUPER_INVALID;
    }
    return SUPER_VALID;
}

// パリフレクション: the parry stance starts at once, without a freeze.
void StartParry(Fighter& self) {
    const PanelCell& own = OwnPanel(self);
    self.hitSparkActive = 1;
    self.hitSparkX = own.x + 48;
    self.hitSparkY = own.y - 14;
    self.guardActive = 1;
    self.guardTime = 30;
    self.action = ACTION_SUPER1;
    PlayWhileRunning(gSndCounter);
}

void StartFreeze(Fighter& self, Fighter& opponent) {
    self.superActive = 1;
    gSuperPhase = SUPER_CUTIN;
    self.action = ACTION_IDLE;
    opponent.framesD -= 1;  // an opponent pressing D on this frame cannot start a super too
    gSuperTimer = SUPER_CUTIN_FRAMES;
    if (gPaused == 0) PlayOnce(gSndBlackout);
}

// Step d. Returns false when the press is refused (stop).
bool StartSuper(Fighter& self, Fighter& opponent) {
    if (self.superGauge < SUPER_GAUGE_LEVEL1) {
        if (self.decoyState == 1) self.decoyHp = 0;  // sets off the decoy's counter
        return true;
    }
    const int level = self.superGauge >= SUPER_GAUGE_MAX ? 2 : 1;
    const int kind = DrawMoveKind(self, level == 2 ? ACTION_SUPER2 : ACTION_SUPER1);
    self.superTier = level;
    if (level == 2) {
        self.super2Kind = kind;
    } else {
        self.super1Kind = kind;
    }
    SetSuperStartValues(self, level, kind);
    const SuperCheck check = CheckSuper(self, opponent, level, kind);
    if (check == SUPER_STOP) return false;
    self.superValid = check == SUPER_VALID ? 1 : 0;
    if (check != SUPER_VALID) return true;
    if (level == 1 && kind == 4) {
        StartParry(self);
    } else {
        StartFreeze(self, opponent);
    }
    if (level == 1) {
        self.superGauge -= SUPER_GAUGE_LEVEL1;
    } else {
        self.superGauge = 0;
    }
    self.animFrame = 0;
    self.sp = 0;
    return true;
}

// The charge of the shot button (and of 放受's special 2) is stopped while
// one of the fighter's charged attacks is still out.
bool ChargedAttackOut(const Fighter& self, const Fighter& opponent) {
    return self.chargeShotActive || self.shurikenActive || self.wave2Active || self.bomb2Active ||
           opponent.timeBombAttached || self.accumActive;
}

void ContinueShotCharge(Fighter& self, const Fighter& opponent) {
    if (BattleRunning()) {
        self.chargeFrames += 1;
        if (self.chargeFrames == 1) {
            // The kind is fixed on the first frame; a flinching opponent keeps the last one.
            if (self.charId == CHAR_ASSHUKU) {
                self.chargeKind = GetRand(11);
            } else if (opponent.action != ACTION_FLINCH) {
                self.chargeKind = self.charId;
            }
        }
    }
    self.charging = 1;
    self.chargeTime = ChargeTimeOf(self.chargeKind);
    if (self.hasteTimer > 0) self.chargeTime /= 2;
    if (self.chargeFrames >= self.chargeTime) {
        self.chargeReady = 1;
        if (self.chargeFrames == self.chargeTime) self.chargeEffectFrame = 9;
    }
}

void ReleaseShotCharge(Fighter& self) {
    if (self.chargeReady == 1) {
        self.animFrame = 0;
        self.action = ACTION_CHARGE_SHOT;
        self.chargeShotPending = 1;
        self.chargeCombo = self.chargeKind == 0 ? 5 : (self.chargeKind == 4 ? 2 : 1);
        self.chargeDamage = self.chargeKind == 4 ? 80 : 40;
    }
    self.charging = 0;
    self.chargeReady = 0;
}

// Step e.
void ChargeShotButton(Fighter& self, const Fighter& opponent) {
    const bool blocked = self.heldC || ChargedAttackOut(self, opponent);
    if (self.heldA == 1 && !blocked) {
        ContinueShotCharge(self, opponent);
    } else if (self.heldA == 0 && self.action == ACTION_MOVE && self.chargeReady == 1) {
        ContinueShotCharge(self, opponent);  // a release during a step waits for its end
    } else {
        ReleaseShotCharge(self);
    }
}

void ContinueAccumCharge(Fighter& self) {
    if (BattleRunning()) self.chargeLevelFrames += 1;
    if (self.chargeLevel == 0) self.chargeLevel = 1;
    self.chargeTime = self.hasteTimer > 0 ? ACCUM_LEVEL_TIME / 2 : ACCUM_LEVEL_TIME;
    if (self.chargeLevelFrames == self.chargeTime) self.chargeEffectFrame = self.chargeLevel == 1 ? 18 : 27;
    if (self.chargeLevelFrames >= self.chargeTime && self.chargeLevel < 3) {
        self.chargeLevel += 1;
        self.chargeLevelFrames = 0;
    }
}

void ReleaseAccumCharge(Fighter& self) {
    if (self.chargeLevel != 0) {
        const int level = self.chargeLevel > 3 ? 3 : self.chargeLevel;
        self.animFrame = 0;
        self.action = ACTION_SPECIAL2;
        self.accumDamage = ACCUM_LEVELS[level].damage;
        self.accumGain = ACCUM_LEVELS[level].gain;
        self.accumStun = ACCUM_LEVELS[level].stun;
        self.hitStun = ACCUM_LEVELS[level].selfHitStun;
        self.sp -= ACCUM_CHARGE_COST;
        self.accumLevel = level;
    }
    self.chargeLevel = 0;
    self.chargeLevelFrames = 0;
}

// Step f. Returns false when it stops StartFighterActions.
bool ChargeAccumulation(Fighter& self, const Fighter& opponent) {
    const bool holding = self.special2Kind == 12 && self.heldC == 1 && self.heldA == 0 &&
                         !ChargedAttackOut(self, opponent);
    const bool steppingWithCharge = self.heldC == 0 && self.action == ACTION_MOVE && self.chargeLevel != 0;
    if (!holding && !steppingWithCharge) {
        ReleaseAccumCharge(self);
        return true;
    }
    if (self.sp < ACCUM_CHARGE_COST) return false;
    if (self.action == ACTION_IDLE || self.action == ACTION_MOVE) ContinueAccumCharge(self);
    return true;
}

// Step g.
void ReleaseAim(Fighter& self) {
    if (self.aimHeld == 1 && self.heldB == 0) {
        self.aimHeld = 0;
        self.animFrame = 5 * FramesPerImage(self, self.action);
    }
}

// Steps a..d may start an action only from standing. ControlFighter runs
// its direction step first, so a fighter that stepped on this very frame
// (a move action at frame 0) was standing too.
bool WasStanding(const Fighter& self) {
    if (self.slideKind != 0) return false;
    if (self.action == ACTION_IDLE) return true;
    return self.action == ACTION_MOVE && self.animFrame == 0 && self.warpState == 0 && self.decoyState < 2;
}

// Steps a..d; false when a press was refused (stop).
bool StartFromStanding(Fighter& self, Fighter& opponent) {
    if (self.framesA == 1) {
        self.animFrame = 0;
        self.action = ACTION_SHOT;
    }
    if (self.framesB == 1 && !StartSpecial1(self)) return false;
    if (self.framesC == 1 && !StartSpecial2(self)) return false;
    if (self.framesD == 1 && self.sp == SP_MAX && !StartSuper(self, opponent)) return false;
    return true;
}

}  // namespace

void StartFighterActions(Fighter& self, Fighter& opponent) {
    if (WasStanding(self) && !StartFromStanding(self, opponent)) return;
    ChargeShotButton(self, opponent);
    if (!ChargeAccumulation(self, opponent)) return;
    ReleaseAim(self);
}
