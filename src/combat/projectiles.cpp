#include "combat/projectiles.h"

#include "battle/battle_state.h"

// The travelling projectiles are built later. Until then the two charge shots
// that fly as projectiles of their own (双刃's wave and 放受's time bomb) fizzle
// at once, rather than standing in front of their fighter and blocking its
// charge for the rest of the bout.
void UpdateProjectiles(Fighter& owner, Fighter&) {
    if (owner.wave2Active == 0 && owner.bomb2Active == 0) return;
    owner.wave2Active = 0;
    owner.wave2Armed = 0;
    owner.bomb2Active = 0;
    owner.chargeShotActive = 0;
}
