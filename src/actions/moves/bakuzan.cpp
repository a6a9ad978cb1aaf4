// 爆斬, move kind 1: the thrown bomb, the double slash, ロングソード and
// グロウグランディング.
#include "actions/moves/moves.h"

namespace {

void ThrownBombSteps(Fighter&, Fighter&) {}  // built with the special attacks
void DoubleSlashSteps(Fighter&, Fighter&) {}  // built with the special attacks
void LongSwordSteps(Fighter&, Fighter&) {}  // built with the super moves

// グロウグランディング: the slash runs along the row from the fighter on.
void StartGlowGrounding(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

void GlowGroundingSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind BAKUZAN_MOVES = {
    .special1 = {.steps = ThrownBombSteps},
    .special2 = {.steps = DoubleSlashSteps},
    .super1 = {.steps = LongSwordSteps},
    .super2 = {.start = StartGlowGrounding, .steps = GlowGroundingSteps},
};
