/*
 * Turns the bout checks into fatal test failures and steps a random hand one frame at a time from
 * the caller's generator.
 */
#include "mashing.h"

#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout_driver.h"

void CheckFighter(const Fighter& f, Watch& watch) {
    if (const char* broken = BrokenActionInvariant(f, watch)) FAIL() << broken;
}

int NextButtons(Hand& hand, std::mt19937& rng) {
    std::uniform_int_distribution<int> flip(0, 99);
    for (int bit = 0; bit < 8; ++bit) {
        // Flip chance per hundred: 5 for BTN_A, 20 for each lower bit, 2 for each higher one.
        const int percent = (1 << bit) == BTN_A ? 5 : ((1 << bit) < BTN_A ? 20 : 2);
        if (flip(rng) < percent) hand.buttons ^= 1 << bit;
    }
    if (hand.chargeFrames > 0) {
        hand.chargeFrames -= 1;
        hand.buttons |= BTN_A;
    } else if (flip(rng) == 0) {
        hand.chargeFrames = 120;
    }
    return hand.buttons;
}
