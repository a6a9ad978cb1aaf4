// 双刃, move kind 11: the slash, the double slash, サミダレ and
// パワーインクリメント.
#include "actions/moves/moves.h"

namespace {

void SlashSteps(Fighter&, Fighter&) {}  // built with the special attacks
void DoubleSlashSteps(Fighter&, Fighter&) {}  // built with the special attacks
void SamidareSteps(Fighter&, Fighter&) {}  // built with the super moves
void PowerIncrementSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind SOUHA_MOVES = {
    .special1 = {.steps = SlashSteps},
    .special2 = {.steps = DoubleSlashSteps},
    .super1 = {.steps = SamidareSteps},
    .super2 = {.steps = PowerIncrementSteps},
};
