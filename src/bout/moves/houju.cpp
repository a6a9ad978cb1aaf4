// 放受, move kind 12: the absorb, the charged shot, ノンエスケープサイクロン and
// ダークストレート. The charged shot charges while C is held and is released
// with its level when C is let go.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_HOUJU;
constexpr int ACCUM_CHARGE_COST = 30;  // needed to charge, paid on release
constexpr int ACCUM_LEVEL_TIME = 40;   // frames per charge level
constexpr int ACCUM_TOP_LEVEL = 3;
constexpr int ABSORB_FROM_IMAGE = 5;   // the stance holds from fpi x 5 to the end of the action
constexpr int RELEASE_IMAGE = 5;       // the charged shot leaves at fpi x 5
constexpr int RELEASE_OFFSET_X = 50;   // drawn centred this far into the panel in front
constexpr int RELEASE_OFFSET_Y = -14;
constexpr int CYCLONE_IMAGE = 5;       // ノンエスケープサイクロン sets off at fpi x 5
constexpr int DARK_STRAIGHT_IMAGE = 6; // ダークストレート darkens at fpi x 6

// The released shot by charge level 1..3.
struct AccumLevel {
    int damage;
    int gain;
    int stun;
    int selfHitStun;  // keeps the fighter's own action from ending
};
constexpr AccumLevel ACCUM_LEVELS[ACCUM_TOP_LEVEL + 1] = {
    {0, 0, 0, 0}, {50, 10, 15, 30}, {100, 20, 20, 40}, {200, 30, 30, 60}};

// Special 1: from its fifth image to the end of the action the next hit
// heals instead of hurting. The flag follows the move every frame, whatever
// the action, so it drops as soon as the stance is over.
void AbsorbSteps(Fighter& self, Fighter&) {
    const bool stance =
        InSpecial1(self, KIND) && self.animFrame >= ABSORB_FROM_IMAGE * FramesPerImage(self, ACTION_SPECIAL1);
    self.absorbReady = stance ? 1 : 0;
}

bool AccumChargeAllowed(const Fighter& self) { return self.sp >= ACCUM_CHARGE_COST; }

// The press only readies the charge; the fighter keeps its action.
void StartAccumCharge(Fighter& self) {
    self.chargeLevel = 0;
    self.chargeLevelFrames = 0;
}

// The shot of the released charge leaves from the panel in front; its
// flight is the projectile's.
void LaunchReleaseShot(Fighter& self) {
    const int col = ColumnAhead(self, 1);
    const PanelCell* front = CellAt(self.gridY, col);
    if (!front) return;
    self.accumX = front->x + RELEASE_OFFSET_X;
    self.accumY = front->y + RELEASE_OFFSET_Y;
    self.accumCol = col;
    self.accumRow = self.gridY;
    self.accumActive = 1;
    self.accumFrame = 0;
    PlayWhileRunning(SOUND_CHARGE_SHOT);
}

// Two released shots in the same row on the same or neighbouring columns
// cancel each other out, whoever fired them.
void ClashReleaseShots(Fighter& self, Fighter& opponent) {
    if (self.accumActive != 1 || opponent.accumActive != 1 || self.accumRow != opponent.accumRow) return;
    const int apart = self.accumCol - opponent.accumCol;
    if (apart < -1 || apart > 1) return;
    self.accumActive = 0;
    opponent.accumActive = 0;
}

// Special 2, once released (the charge and its release are the start's):
// the level sounds stop, and the shot leaves on the fifth image.
void ReleasedChargeSteps(Fighter& self, Fighter& opponent) {
    if (InSpecial2(self, KIND)) {
        if (self.animFrame == 1) {
            StopSound(SOUND_CHARGE_SPECIAL1);
            StopSound(SOUND_CHARGE_SPECIAL2);
            StopSound(SOUND_CHARGE_SPECIAL3);
        }
        if (self.animFrame == RELEASE_IMAGE * FramesPerImage(self, ACTION_SPECIAL2)) LaunchReleaseShot(self);
    }
    ClashReleaseShots(self, opponent);
}

// A hit or paralysis drops a charge in progress.
void BreakOffAccumCharge(Fighter& self) {
    if (self.special2Kind != KIND) return;
    self.chargeLevel = 0;
    self.chargeLevelFrames = 0;
}

// ノンエスケープサイクロン: the cyclone sets off from the panel in front and
// crawls along the row on its own.
void NonEscapeCycloneSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != CYCLONE_IMAGE * FramesPerImage(self, ACTION_SUPER1)) return;
    self.kogarashiActive = 1;
    self.kogarashiFrame = 0;
    self.kogarashiTicks = 0;
    self.kogarashiCol = ColumnAhead(self, 1);
    self.kogarashiRow = self.gridY;
    self.kogarashiX = self.kogarashiCol * 96 - 51;
    self.kogarashiY = self.kogarashiRow * 62 + 27;
    PlayInFight(SOUND_TORNADO);
}

// ダークストレート: every panel of the opponent's half in the fighter's row
// turns dark, within the opponent's limit of three changed panels.
void DarkStraightSteps(Fighter& self, Fighter& opponent) {
    if (!InSuper2(self, KIND) || self.animFrame != DARK_STRAIGHT_IMAGE * FramesPerImage(self, ACTION_SUPER2)) return;
    const int theirHalf = opponent.side - 1;
    for (int col = 0; col < GRID_COLS; ++col)
        if (gPanelSide[self.gridY][col] == theirHalf) PanelChange(col, self.gridY, PANEL_DARK, opponent);
}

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

// A warp or the decoy's counter under way (but one pressed on this very
// frame, which a release replaces as it does any special): a release taking
// its action over would leave the fighter wherever the warp took it, on the
// opponent's half, with nothing to bring it back.
bool WarpUnderWay(const Fighter& self) {
    const bool pressedNow = self.action == ACTION_MOVE && self.animFrame == 0 && self.warpState == 1;
    return (self.warpState != 0 || self.decoyState >= 2) && !pressedNow;
}

}  // namespace

// The charge runs while C is held (and no charged attack is out), and goes
// on through a step; letting go releases it, once a warp under way is over
// (圧縮 can hold 放受's charge while it warps with another kind's special).
bool ChargeAccumulation(Fighter& self, const Fighter& opponent) {
    const bool holding = self.special2Kind == KIND && self.heldC == 1 && self.heldA == 0 &&
                         !ChargedAttackOut(self, opponent);
    const bool steppingWithCharge = self.heldC == 0 && self.action == ACTION_MOVE && self.chargeLevel != 0;
    if (!holding && self.chargeLevel != 0 && WarpUnderWay(self)) return true;  // kept until the warp is over
    if (!holding && !steppingWithCharge) {
        ReleaseAccumCharge(self);
        return true;
    }
    if (self.sp < ACCUM_CHARGE_COST) return false;
    if (self.action == ACTION_IDLE || self.action == ACTION_MOVE) ContinueAccumCharge(self);
    return true;
}

const KindMoves HOUJU_MOVES = {
    .special1 = {.steps = AbsorbSteps},
    .special2 = {.allowed = AccumChargeAllowed,
                 .start = StartAccumCharge,
                 .opening = SPECIAL_OPENS_CHARGING,
                 .steps = ReleasedChargeSteps,
                 .breakOff = BreakOffAccumCharge},
    .super1 = {.steps = NonEscapeCycloneSteps},
    .super2 = {.steps = DarkStraightSteps},
};
