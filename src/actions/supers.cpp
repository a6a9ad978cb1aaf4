#include "actions/supers.h"

// The super moves are not built yet: a super only runs its freeze.
void RunSuperMoveSteps(Fighter&, Fighter&) {}
void BreakOffSupers(Fighter&, Fighter&) {}
