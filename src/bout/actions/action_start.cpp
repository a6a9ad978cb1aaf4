// Turning this frame's button presses into a new action: the shot, the two
// special attacks with their costs, the super start, the charge of the shot
// button, the charged special 2 of 放受 and the release of 狙溜's aim.
#include "bout/actions/action_common.h"
#include "bout/bout_random.h"
#include "bout/movement.h"
#include "bout/moves/moves.h"

namespace {

// The kind of a move: the own character's, or a random one for 圧縮, whose
// own timing for the action then becomes that character's.
int DrawMoveKind(Fighter& self, int action) {
    if (self.charId != CHAR_ASSHUKU) return MoveKindOf(self.charId);
    const int kind = MOVE_BAKUZAN + BoutRand(MOVE_KIND_COUNT - 1);
    self.drawnTiming[action] = gActionTiming[CharacterOfKind(kind)][action];
    return kind;
}

// Special 1 (B) or special 2 (C, `second`). Returns false when the press is
// refused: too little sp, or the move's own condition fails.
bool StartSpecial(Fighter& self, bool second) {
    const int action = second ? ACTION_SPECIAL2 : ACTION_SPECIAL1;
    int& kindField = second ? self.special2Kind : self.special1Kind;
    const int kind = DrawMoveKind(self, action);
    if (self.charId == CHAR_ASSHUKU) kindField = kind;  // written even when refused
    const SpecialMove* move = SpecialOf(kind, second);
    const int cost = SpecialCost(kind, second);
    if (!move || self.sp < cost || (move->allowed && !move->allowed(self))) return false;
    kindField = kind;
    if (move->start) move->start(self);
    self.animFrame = 0;
    switch (move->opening) {
        case SPECIAL_OPENS_IN_ACTION: self.action = action; break;
        case SPECIAL_OPENS_WITH_VANISH:
            self.warpState = 1;
            self.action = ACTION_MOVE;
            break;
        case SPECIAL_OPENS_CHARGING: break;
    }
    self.sp -= cost;
    return true;
}

void StartFreeze(Fighter& self, Fighter& opponent) {
    self.superActive = 1;
    gSuperPhase = SUPER_CUTIN;
    self.action = ACTION_IDLE;
    opponent.framesD -= 1;  // an opponent pressing D on this frame cannot start a super too
    gSuperTimer = SUPER_CUTIN_FRAMES;
    if (gPaused == 0) PlaySound(SOUND_BLACKOUT);
}

// The super (D with a full sp): its level comes from the gauge. Returns
// false when the press is refused with a stop.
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
    const SuperMove* move = SuperOf(kind, level);
    if (move && move->start) move->start(self);
    const SuperCheck check = move && move->check ? move->check(self, opponent) : SUPER_VALID;
    if (check == SUPER_STOP) return false;
    self.superValid = check == SUPER_VALID ? 1 : 0;
    if (check != SUPER_VALID) return true;
    if (move && move->arm) move->arm(self);
    if (move && move->opening == SUPER_OPENS_AT_ONCE) {
        self.action = level == 2 ? ACTION_SUPER2 : ACTION_SUPER1;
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

void ContinueShotCharge(Fighter& self, const Fighter& opponent) {
    if (BattleRunning()) {
        self.chargeFrames += 1;
        if (self.chargeFrames == 1) {
            // The kind is fixed on the first frame; a flinching opponent keeps the last one.
            if (self.charId == CHAR_ASSHUKU) {
                self.chargeKind = BoutRand(11);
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
        self.chargeCombo = self.chargeKind == CHAR_BAKUZAN ? 5 : (self.chargeKind == CHAR_SOUIN ? 2 : 1);
        self.chargeDamage = self.chargeKind == CHAR_SOUIN ? 80 : 40;
    }
    self.charging = 0;
    self.chargeReady = 0;
}

// A vanish already under way from an earlier frame: a warp's or the decoy
// counter's (one started by this frame's press is still replaced by a
// released charge, as any special is).
bool VanishUnderWay(const Fighter& self) {
    return self.action == ACTION_MOVE && self.animFrame > 0 && (self.warpState != 0 || self.decoyState >= 2);
}

// The shot button: held, it charges; let go with a ready charge, it fires
// the charge shot.
void ChargeShotButton(Fighter& self, const Fighter& opponent) {
    const bool blocked = self.heldC || ChargedAttackOut(self, opponent);
    if (self.heldA == 1 && !blocked) {
        ContinueShotCharge(self, opponent);
    } else if (self.heldA == 0 && self.action == ACTION_MOVE && self.chargeReady == 1) {
        ContinueShotCharge(self, opponent);  // a release during a step waits for its end
    } else if (VanishUnderWay(self) && self.chargeReady == 1) {
        // Kept ready: a charge shot taking over the vanish would leave its
        // warp or decoy counter without an end.
    } else {
        ReleaseShotCharge(self);
    }
}

// The shot, the specials and the super start only from standing.
// ControlFighter runs its direction step first, so a fighter that stepped on
// this very frame (a move action at frame 0) was standing too.
bool WasStanding(const Fighter& self) {
    if (self.slideKind != 0) return false;
    if (self.action == ACTION_IDLE) return true;
    return self.action == ACTION_MOVE && self.animFrame == 0 && self.warpState == 0 && self.decoyState < 2;
}

// The presses of A, B, C and D in this order, each replacing the action the
// one before it set; false when a press was refused (stop).
bool StartFromStanding(Fighter& self, Fighter& opponent) {
    if (self.framesA == 1) {
        self.animFrame = 0;
        self.action = ACTION_SHOT;
    }
    if (self.framesB == 1 && !StartSpecial(self, false)) return false;
    if (self.framesC == 1 && !StartSpecial(self, true)) return false;
    if (self.framesD == 1 && self.sp == SP_MAX && !StartSuper(self, opponent)) return false;
    return true;
}

}  // namespace

void ControlFighter(Fighter& self, Fighter& opponent) {
    if (self.action == ACTION_IDLE && self.slideKind == 0) StepByDirection(self, opponent);
    StartFighterActions(self, opponent);
}

void StartFighterActions(Fighter& self, Fighter& opponent) {
    if (WasStanding(self) && !StartFromStanding(self, opponent)) return;
    ChargeShotButton(self, opponent);
    if (!ChargeAccumulation(self, opponent)) return;
    ReleaseAim(self);
}
