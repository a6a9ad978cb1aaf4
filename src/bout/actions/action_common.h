// Helpers shared by the action machine, the basic attacks and the statuses.
#pragma once

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout/bout_events.h"

// The action ends: back to standing at frame 0.
void EndAction(Fighter& self);
// Moves the fighter to a grid position, freeing the panel it leaves.
void PlaceAt(Fighter& self, int posX, int posY, int gridX, int gridY);

// The charge of the shot button (and of 放受's special 2) is stopped while
// one of the fighter's charged attacks is still out.
bool ChargedAttackOut(const Fighter& self, const Fighter& opponent);

// The fighter stands on the panel (for the boss: any panel of its body), or
// will come back to it from a warp strike or the decoy's counter.
bool StandsOn(const Fighter& f, int row, int col);
// The panel passes to self's half: taken from the opponent for 600 frames,
// or back for good when the opponent had taken it from self.
void TakePanel(const Fighter& self, const Fighter& opponent, int row, int col);

// Runs the panel steal of the charge shot of kind 4 while rowAttackActive.
void UpdatePanelSteal(Fighter& self, Fighter& opponent);

// Charge time of a charge kind before the haste halving.
int ChargeTimeOf(int chargeKind);
