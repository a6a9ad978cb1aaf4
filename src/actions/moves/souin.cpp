// 双隕, move kind 5: two missiles, one missile, ボーリーメテオ and レイニーメテオ.
#include "actions/moves/moves.h"

namespace {

// Both missile specials wait until neither of the side's missiles flies.
bool MissilesAllowed(const Fighter& self) { return MissilesAFree(self); }

void TwinMissilesSteps(Fighter&, Fighter&) {}  // built with the special attacks
void OneMissileSteps(Fighter&, Fighter&) {}  // built with the special attacks
void VolleyMeteorSteps(Fighter&, Fighter&) {}  // built with the super moves
void RainyMeteorSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind SOUIN_MOVES = {
    .special1 = {.allowed = MissilesAllowed, .steps = TwinMissilesSteps},
    .special2 = {.allowed = MissilesAllowed, .steps = OneMissileSteps},
    .super1 = {.steps = VolleyMeteorSteps},
    .super2 = {.steps = RainyMeteorSteps},
};
