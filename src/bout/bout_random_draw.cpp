// The bout's draws, from its own generator. Every program links this but
// the unit tests, whose own version answers lined-up numbers first.
#include "bout/battle_state.h"
#include "bout/bout_random.h"

int BoutRand(int n) { return NextRandom(gBout.randState, n); }
