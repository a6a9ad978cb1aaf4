// Random numbers come from the generator shared with the fake kit, so a seed
// gives the same sequence under both.
#include "kit/common/kit_random.h"
#include "kit/kit.h"

int GetRand(int n) { return KitRandomNext(n); }

int SRand(int seed) {
    KitRandomSeed(static_cast<unsigned int>(seed));
    return 0;
}

unsigned long long GetRandState() { return KitRandomState(); }

void SetRandState(unsigned long long state) { KitRandomRestore(state); }
