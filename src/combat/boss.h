// The arcade boss.
#pragma once

struct Fighter;

void BossStartActions(Fighter& boss, Fighter& opponent);
void UpdateBossAi(Fighter& opponent, Fighter& boss);
void UpdateBossActions(Fighter& boss, Fighter& opponent);
// True when none of the side's three gMissilesB slots is in flight.
bool BossMissilesIdle(const Fighter& f);
