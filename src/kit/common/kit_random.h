// The random generator behind GetRand, shared by both kit backends so that a
// seed gives the same sequence everywhere.
#pragma once

void KitRandomSeed(unsigned int seed);
int KitRandomNext(int n);  // uniform over 0..n, both included; 0 when n <= 0
// The generator's state as it stands, and back; 0 restarts the unseeded sequence.
unsigned long long KitRandomState();
void KitRandomRestore(unsigned long long state);
