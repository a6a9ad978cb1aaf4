// The bout's random numbers: a generator whose whole state is the bout's
// randState, so a saved bout carries its future draws and two machines that
// start a bout from the same seed draw the same numbers, whatever menus they
// came through.
#pragma once

#include <cstdint>

// Uniform over 0..n, both included, from gBout's generator; 0 when n <= 0
// (which draws nothing). Defined apart from the generator, in
// bout_random_draw.cpp, so that the unit tests can link one that answers
// numbers they lined up first.
int BoutRand(int n);
// The generator itself, on any state: what BoutRand draws with.
int NextRandom(std::uint64_t& state, int n);
