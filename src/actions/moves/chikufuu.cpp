// 竹風, move kind 3: the whirlwinds, the big tree, 竹槍 and 超竹槍.
#include "actions/moves/moves.h"

namespace {

void WhirlwindsSteps(Fighter&, Fighter&) {}  // built with the special attacks

// One tree at a time.
bool BigTreeAllowed(const Fighter& self) { return self.treeActive == 0; }

void BigTreeSteps(Fighter&, Fighter&) {}  // built with the special attacks
void BambooSpearsSteps(Fighter&, Fighter&) {}  // built with the super moves
void GreatBambooSpearsSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind CHIKUFUU_MOVES = {
    .special1 = {.steps = WhirlwindsSteps},
    .special2 = {.allowed = BigTreeAllowed, .steps = BigTreeSteps},
    .super1 = {.steps = BambooSpearsSteps},
    .super2 = {.steps = GreatBambooSpearsSteps},
};
