// The 26 super moves, plugged into the action machine.
#pragma once

struct Fighter;

void RunSuperMoveSteps(Fighter& self, Fighter& opponent);
void BreakOffSupers(Fighter& self, Fighter& opponent);
