// Helpers shared by the action machine, the basic attacks and the statuses.
#pragma once

#include "actions/actions.h"
#include "battle/battle_state.h"

// Plays a sound once from its start, only while the bout is running.
void PlayWhileRunning(int handle);
// Plays a sound once from its start.
void PlayOnce(int handle);

// Runs the panel steal of the charge shot of kind 4 while rowAttackActive.
void UpdatePanelSteal(Fighter& self, Fighter& opponent);

// Charge time of a charge kind before the haste halving.
int ChargeTimeOf(int chargeKind);
