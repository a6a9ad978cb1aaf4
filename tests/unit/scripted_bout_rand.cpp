// The bout's draws in the unit tests: the numbers a test lined up with
// FakeScriptRand come first (and every draw is logged with the kit's), then
// the bout's own generator. Linked in place of bout/bout_random_draw.cpp,
// which the linker then leaves in the bout's library.
#include "bout/battle_state.h"
#include "bout/bout_random.h"
#include "kit/fake/fake_kit.h"

int BoutRand(int n) {
    int scripted = 0;
    if (FakeTakeScriptedRand(n, &scripted)) return scripted;
    return NextRandom(gBout.randState, n);
}
