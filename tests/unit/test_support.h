// Shared set-up for the unit tests: the fake kit, fresh game globals and a
// loaded catalogue (every handle valid), so a test starts from program start.
#pragma once

#include "kit/fake/fake_kit.h"

// Resets the fake kit and every global of the game to its program-start
// value, then loads every picture and sound through the fake kit.
void ResetGame();

// Runs n frame passes of the main loop.
void RunFrames(int n);

// Sets the kit bits of one source (DX_INPUT_KEY / DX_INPUT_PAD1 / DX_INPUT_PAD2).
void Hold(int source, int bits);
void ReleaseAll();
