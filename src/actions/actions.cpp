#include "actions/actions.h"

// The action machine and the basic attacks come with the actions; empty until then.
void StartFighterActions(Fighter&, Fighter&) {}
void UpdateFighterActions(Fighter&, Fighter&) {}
void MoveShots(Fighter&, Fighter&) {}
void PanelChange(int, int, int, Fighter&) {}
