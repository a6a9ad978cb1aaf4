// 殴反, move kind 2: the punch, the guard with its counter wave, オンブロック
// and エリアスチール.
#include "actions/moves/moves.h"
#include "shell/assets.h"

namespace {

// The punch: the drawn fist starts at the fighter.
void StartPunch(Fighter& self) { self.smashOffsetX = 0; }

void PunchSteps(Fighter&, Fighter&) {}  // built with the special attacks

// The guard goes up on the press, for eight images less one frame.
void StartGuard(Fighter& self) {
    self.guardActive = 1;
    self.guardTime = 8 * FramesPerImage(self, ACTION_SPECIAL2) - 1;
    PlayWhileRunning(gSndCounter);
}

void GuardSteps(Fighter&, Fighter&) {}  // built with the special attacks

// オンブロック needs a panel ahead without a block.
SuperCheck CheckOnBlock(const Fighter& self, const Fighter&) {
    const PanelCell* ahead = PanelAhead(self, 1);
    return ahead && ahead->blocker == 0 ? SUPER_VALID : SUPER_INVALID;
}

void OnBlockSteps(Fighter&, Fighter&) {}  // built with the super moves

// エリアスチール is taken from the fighter's own starting half only. Against
// the boss, a press with the panel ahead taken stops the frame's starts.
SuperCheck CheckAreaSteal(const Fighter& self, const Fighter& opponent) {
    const PanelCell* ahead = PanelAhead(self, 1);
    if (opponent.isBoss == 1 && ahead && ahead->occupant > 0) return SUPER_STOP;
    const bool ownColumns = self.side == 1 ? self.gridX <= 3 : self.gridX >= 4;
    return ownColumns ? SUPER_VALID : SUPER_INVALID;
}

void AreaStealSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind OUHAN_MOVES = {
    .special1 = {.start = StartPunch, .steps = PunchSteps},
    .special2 = {.start = StartGuard, .steps = GuardSteps},
    .super1 = {.check = CheckOnBlock, .steps = OnBlockSteps},
    .super2 = {.check = CheckAreaSteal, .steps = AreaStealSteps},
};
