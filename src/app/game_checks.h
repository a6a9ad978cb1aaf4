// The invariants of the whole game on every frame: the scene machine's
// values and every screen's cursor, and in a bout the bout's own
// (bout/bout_checks.h). Shared by the random-input tests.
#pragma once

#include "bout/bout_checks.h"

// The training scene's settings, recording and histories are in range.
const char* BrokenTrainingInvariant();
// The scene machine's values and every screen's cursor are in range (the
// training scene's among them).
const char* BrokenShellInvariant();
// The shell's, then both sides' choices, and in a bout scene the bout's.
const char* BrokenGameInvariant(Watch& watch);
