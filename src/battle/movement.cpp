#include "battle/movement.h"

#include "battle/battle_state.h"

// Movement and panel effects come with the battle flow; empty until then.
void ControlFighter(Fighter&, Fighter&) {}
void TickPanelEffects(Fighter&) {}
void UpdatePanelOwnership(Fighter&) {}
void UpdateFighterUpkeep(Fighter&, Fighter&) {}
void UpdateForcedSlide(Fighter&) {}

bool MissilesAFree(const Fighter& self) {
    for (const MissileSlot& slot : gMissilesA[self.side == 2 ? 2 : 1])
        if (slot.active) return false;
    return true;
}
