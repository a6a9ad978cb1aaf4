// The random hands of the mashing runs and the invariants every frame of
// such a run must keep, shared by the runs over random pairings and the
// runs of one fighter against every opponent.
#pragma once

#include <random>

#include "bout/bout_checks.h"  // Watch, LONGEST_ACTION

struct Fighter;

// No fighter leaves the grid or (outside a warp) its half, sticks in an
// action or pushes a gauge or a shot out of range. Fatal failures: wrap the
// call in ASSERT_NO_FATAL_FAILURE.
void CheckFighter(const Fighter& f, Watch& watch);

// One side's random hand. Each button flips with a small chance per frame,
// so presses, holds and releases all happen; the attack buttons are stickier
// so that the specials leave time for shots. Now and then the shot button is
// held long enough for a charge shot.
struct Hand {
    int buttons = 0;
    int chargeFrames = 0;  // frames the shot button stays held for a charge
};

// This frame's buttons of a hand (BTN_ bits of the bout driver).
int NextButtons(Hand& hand, std::mt19937& rng);
