// The one bout fixture of the battle tests: a versus bout entered the way the
// scene machine enters it, with the fade already finished.
#pragma once

#include "bout/battle_state.h"

// Resets the game, sets up the bout (P1 keyboard, P2 pad 1; the boss as the
// arcade prepares it) on a stage kind, seeded from the kit's generator, and
// switches to the battle scene with the screen clear, at the start of the
// countdown.
void EnterBout(int stageKind, int p1Char = CHAR_BAKUZAN, int p2Char = CHAR_OUHAN);
// Skips the countdown: the fight begins, each fighter marked on its panel as
// the countdown's frames would have left it.
void SkipToFight();
// Gives one playable cell a panel type; its picture follows the owner colour.
void SetPanelType(int row, int col, int type);
// Places a fighter on a cell (grid and pixels) and marks the cell as its own.
void PlaceFighter(Fighter& f, int row, int col);
