// 狙溜, move kind 4: the aimed blast, the rapid fire, パリフレクション and
// ドリームオーラ.
#include "actions/moves/moves.h"
#include "shell/assets.h"

namespace {

constexpr int PARRY_FRAMES = 30;

// The sight starts on the column in front and follows B while it is held.
void StartAim(Fighter& self) {
    self.aimHeld = 1;
    self.aimTick = 0;
    self.aimColumn = 1;
}

void AimedBlastSteps(Fighter&, Fighter&) {}  // built with the special attacks
void RapidFireSteps(Fighter&, Fighter&) {}  // built with the special attacks

// パリフレクション cannot start while the fighter is still invincible.
SuperCheck CheckParry(const Fighter& self, const Fighter&) {
    return self.invincibleTimer < 1 ? SUPER_VALID : SUPER_INVALID;
}

// The parry stance, raised at once without a freeze.
void RaiseParry(Fighter& self) {
    const PanelCell& own = OwnPanel(self);
    self.hitSparkActive = 1;
    self.hitSparkX = own.x + 48;
    self.hitSparkY = own.y - 14;
    self.guardActive = 1;
    self.guardTime = PARRY_FRAMES;
    PlayWhileRunning(gSndCounter);
}

void ParrySteps(Fighter&, Fighter&) {}  // built with the super moves
void DreamAuraSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

void ReleaseAim(Fighter& self) {
    if (self.aimHeld == 1 && self.heldB == 0) {
        self.aimHeld = 0;
        self.animFrame = 5 * FramesPerImage(self, self.action);
    }
}

const MoveKind SODAME_MOVES = {
    .special1 = {.start = StartAim, .steps = AimedBlastSteps},
    .special2 = {.steps = RapidFireSteps},
    .super1 = {.check = CheckParry, .arm = RaiseParry, .opening = SUPER_OPENS_AT_ONCE, .steps = ParrySteps},
    .super2 = {.steps = DreamAuraSteps},
};
