// The invariants of the whole game that hold on every frame, whatever is
// pressed: the shared checks (bout/bout_checks.h, app/game_checks.h) as test failures, for the
// random-input runs.
#pragma once

struct Fighter;

// A fighter's choices are in range; in a bout it stands on its own half of
// the field (but during a warp) with its hit points, sp, gauge and action in
// range. A fatal failure when it is off the field.
void CheckFighterInvariants(const Fighter& f, int side);
// The scene machine's values and every screen's cursor are in range.
void CheckShellInvariants();
