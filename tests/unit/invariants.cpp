/*
 * Turns the shared checks' answers into gtest failures; a non-null answer is the message naming
 * the broken rule.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include "app/game_checks.h"
#include "screens/scene_machine.h"

void CheckFighterInvariants(const Fighter& f, int side) {
    const char* broken = IsBoutScene(gScene) ? BrokenFighterInvariant(f, side) : BrokenChoiceInvariant(f, side);
    if (broken) FAIL() << broken;
}

void CheckShellInvariants() {
    if (const char* broken = BrokenShellInvariant()) FAIL() << broken;
}
