// The action state machine, the shot, the charge shot, the super freeze
// start and the panel change.
#pragma once

#include "bout/battle_words.h"

// The direction step (battle movement), then the action starts. Only in the
// fight outside a super freeze, and not while water-locked or paralysed.
void ControlFighter(Fighter& self, Fighter& opponent);
void StartFighterActions(Fighter& self, Fighter& opponent);
void UpdateFighterActions(Fighter& self, Fighter& opponent);
void MoveShots(Fighter& self, Fighter& opponent);
// The one way a panel's type changes during a bout.
void PanelChange(int column, int row, int newType, Fighter& owner);
