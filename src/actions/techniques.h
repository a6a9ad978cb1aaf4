// The 26 special attacks, plugged into the action machine.
#pragma once

struct Fighter;

void RunSpecialAttackSteps(Fighter& self, Fighter& opponent);
void BreakOffSpecials(Fighter& self);
bool WarpCollides(Fighter& self, Fighter& opponent);
