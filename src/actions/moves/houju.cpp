// 放受, move kind 12: the absorb, the charged shot, ノンエスケープサイクロン and
// ダークストレート. The charged shot charges while C is held and is released
// with its level when C is let go.
#include "actions/moves/moves.h"

namespace {

constexpr int KIND = CHAR_HOUJU + 1;
constexpr int ACCUM_CHARGE_COST = 30;  // needed to charge, paid on release
constexpr int ACCUM_LEVEL_TIME = 40;   // frames per charge level
constexpr int ACCUM_TOP_LEVEL = 3;

// The released shot by charge level 1..3.
struct AccumLevel {
    int damage;
    int gain;
    int stun;
    int selfHitStun;  // keeps the fighter's own action from ending
};
constexpr AccumLevel ACCUM_LEVELS[ACCUM_TOP_LEVEL + 1] = {
    {0, 0, 0, 0}, {50, 10, 15, 30}, {100, 20, 20, 40}, {200, 30, 30, 60}};

void AbsorbSteps(Fighter&, Fighter&) {}  // built with the special attacks

bool AccumChargeAllowed(const Fighter& self) { return self.sp >= ACCUM_CHARGE_COST; }

// The press only readies the charge; the fighter keeps its action.
void StartAccumCharge(Fighter& self) {
    self.chargeLevel = 0;
    self.chargeLevelFrames = 0;
}

void ReleasedChargeSteps(Fighter&, Fighter&) {}  // built with the special attacks
void NonEscapeCycloneSteps(Fighter&, Fighter&) {}  // built with the super moves
void DarkStraightSteps(Fighter&, Fighter&) {}  // built with the super moves

void ContinueAccumCharge(Fighter& self) {
    if (BattleRunning()) self.chargeLevelFrames += 1;
    if (self.chargeLevel == 0) self.chargeLevel = 1;
    self.chargeTime = self.hasteTimer > 0 ? ACCUM_LEVEL_TIME / 2 : ACCUM_LEVEL_TIME;
    if (self.chargeLevelFrames == self.chargeTime) self.chargeEffectFrame = self.chargeLevel == 1 ? 18 : 27;
    if (self.chargeLevelFrames >= self.chargeTime && self.chargeLevel < ACCUM_TOP_LEVEL) {
        self.chargeLevel += 1;
        self.chargeLevelFrames = 0;
    }
}

void ReleaseAccumCharge(Fighter& self) {
    if (self.chargeLevel != 0) {
        const int level = self.chargeLevel > ACCUM_TOP_LEVEL ? ACCUM_TOP_LEVEL : self.chargeLevel;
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

}  // namespace

// The charge runs while C is held (and no charged attack is out), and goes
// on through a step; letting go releases it.
bool ChargeAccumulation(Fighter& self, const Fighter& opponent) {
    const bool holding = self.special2Kind == KIND && self.heldC == 1 && self.heldA == 0 &&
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

const MoveKind HOUJU_MOVES = {
    .special1 = {.steps = AbsorbSteps},
    .special2 = {.allowed = AccumChargeAllowed,
                 .start = StartAccumCharge,
                 .opening = SPECIAL_OPENS_CHARGING,
                 .steps = ReleasedChargeSteps},
    .super1 = {.steps = NonEscapeCycloneSteps},
    .super2 = {.steps = DarkStraightSteps},
};
