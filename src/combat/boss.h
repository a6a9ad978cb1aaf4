// The arcade boss.
#pragma once

struct Fighter;

void BossStartActions(Fighter& boss, Fighter& opponent);
// Unlike its neighbours, takes the opponent first, the boss second.
void UpdateBossAi(Fighter& opponent, Fighter& boss);
void UpdateBossActions(Fighter& boss, Fighter& opponent);
