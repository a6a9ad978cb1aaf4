// 使魔, move kind 13: the thrust, the burst, ホーリーパネル and ライフモーイング.
#include "actions/moves/moves.h"

namespace {

// The thrust waits until its last effect has ended.
bool ThrustAllowed(const Fighter& self) { return self.absorbFxActive == 0; }

void ThrustSteps(Fighter&, Fighter&) {}  // built with the special attacks
void BurstSteps(Fighter&, Fighter&) {}  // built with the special attacks
void HolyPanelSteps(Fighter&, Fighter&) {}  // built with the super moves
void LifeMowingSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind SHIMA_MOVES = {
    .special1 = {.allowed = ThrustAllowed, .steps = ThrustSteps},
    .special2 = {.steps = BurstSteps},
    .super1 = {.steps = HolyPanelSteps},
    .super2 = {.steps = LifeMowingSteps},
};
