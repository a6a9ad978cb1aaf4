#include "actions/super_moves.h"

// The super moves are not built yet: a super only runs its freeze.
void RunSuperMoveSteps(Fighter&, Fighter&) {}
void BreakOffSupers(Fighter&, Fighter&) {}
