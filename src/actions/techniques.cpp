#include "actions/techniques.h"

// The special attacks are not built yet: no special does anything.
void RunSpecialAttackSteps(Fighter&, Fighter&) {}
void BreakOffSpecials(Fighter&) {}
bool WarpCollides(Fighter&, Fighter&) { return false; }
