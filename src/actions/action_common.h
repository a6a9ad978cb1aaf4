// Helpers shared by the action machine, the basic attacks and the statuses.
#pragma once

#include "actions/actions.h"
#include "battle/battle_state.h"

// The timing entry of a fighter's action; ids out of range read the idle entry.
const ActionTiming& TimingOf(const Fighter& f, int action);
// Frames per image of a fighter's action (never below 1).
int FramesPerImage(const Fighter& f, int action);

// The cell at (row, col), or null when that lies off the 5 x 8 grid.
PanelCell* CellAt(int row, int col);
// A playable panel: on the grid and not a border cell.
bool OnField(int row, int col);

// Plays a sound once from its start, only while the bout is running.
void PlayWhileRunning(int handle);
// Plays a sound once from its start.
void PlayOnce(int handle);

// Runs the panel steal of the charge shot of kind 4 while rowAttackActive.
void UpdatePanelSteal(Fighter& self, Fighter& opponent);

// Charge time of a charge kind before the haste halving.
int ChargeTimeOf(int chargeKind);
