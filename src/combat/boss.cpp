#include "combat/boss.h"

#include "battle/battle_state.h"

// The boss's own moves and control are not built yet.
void BossStartActions(Fighter&, Fighter&) {}
void UpdateBossAi(Fighter&, Fighter&) {}
void UpdateBossActions(Fighter&, Fighter&) {}
