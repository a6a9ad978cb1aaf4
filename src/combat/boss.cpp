#include "combat/boss.h"

#include "battle/battle_state.h"

// The boss's own moves and control are not built yet.
void BossStartActions(Fighter&, Fighter&) {}
void UpdateBossAi(Fighter&, Fighter&) {}
void UpdateBossActions(Fighter&, Fighter&) {}

bool BossMissilesIdle(const Fighter& f) {
    for (const MissileSlot& slot : gMissilesB[f.side == 2 ? 2 : 1])
        if (slot.active) return false;
    return true;
}
