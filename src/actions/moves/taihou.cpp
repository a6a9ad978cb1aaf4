// 大砲, move kind 6: the cannonball, the darkening bomb, アッドキャノン and
// アディショナルキャノン.
#include "actions/moves/moves.h"
#include "shell/assets.h"

namespace {

// The cannon is loaded on the press and fires later in the action.
void StartCannonball(Fighter& self) {
    self.cannonShotArmed = 0;
    PlayWhileRunning(gSndCannonReady);
}

void CannonballSteps(Fighter&, Fighter&) {}  // built with the special attacks
void DarkeningBombSteps(Fighter&, Fighter&) {}  // built with the special attacks

// Both cannon supers fire their shot once, later in the action.
void StartCannonBeam(Fighter& self) { self.cannonBeamActive = 0; }

void AddCannonSteps(Fighter&, Fighter&) {}  // built with the super moves
void AdditionalCannonSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind TAIHOU_MOVES = {
    .special1 = {.start = StartCannonball, .steps = CannonballSteps},
    .special2 = {.steps = DarkeningBombSteps},
    .super1 = {.start = StartCannonBeam, .steps = AddCannonSteps},
    .super2 = {.start = StartCannonBeam, .steps = AdditionalCannonSteps},
};
