#include "battle/flow.h"

#include "battle/battle_state.h"

// The battle frame is built with the battle flow; until then a bout shows nothing.
void BattleScene() {}
void UpdateReadyAndEnd() {}
void UpdateBattle() {}
void UpdateSuperPhase(Fighter&, Fighter&) {}
void HandlePauseInput(Fighter&) {}
void HandlePauseInputKeyboard() {}
