// The random generator behind GetRand, shared by both kit backends so that a
// seed gives the same sequence everywhere.
#pragma once

void KitRandomSeed(unsigned int seed);
int KitRandomNext(int n);  // uniform over 0..n, both included; 0 when n <= 0
