// 斧槍, move kind 9: the slash at a distance, the spear thrust, アサルトバスター
// and ポイズンウェーブ.
#include "actions/moves/moves.h"

namespace {

void DistantSlashSteps(Fighter&, Fighter&) {}  // built with the special attacks
void SpearThrustSteps(Fighter&, Fighter&) {}  // built with the special attacks

// アサルトバスター rushes off the screen and comes back to where it started.
void StartAssaultBuster(Fighter& self) { self.savedPosXForSuper = self.posX; }

void AssaultBusterSteps(Fighter&, Fighter&) {}  // built with the super moves
void PoisonWaveSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind FUSOU_MOVES = {
    .special1 = {.steps = DistantSlashSteps},
    .special2 = {.steps = SpearThrustSteps},
    .super1 = {.start = StartAssaultBuster, .steps = AssaultBusterSteps},
    .super2 = {.steps = PoisonWaveSteps},
};
