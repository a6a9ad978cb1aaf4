#include "invariants.h"

#include <gtest/gtest.h>

#include "checks/invariants.h"

void CheckFighterInvariants(const Fighter& f, int side) {
    if (const char* broken = BrokenFighterInvariant(f, side)) FAIL() << broken;
}

void CheckShellInvariants() {
    if (const char* broken = BrokenShellInvariant()) FAIL() << broken;
}
