// The projectiles that step one panel per animation cycle: 波転's wave,
// 双刃's charge-shot wave and 竹風's tree.
#include "combat/projectile_parts.h"

// Built with the special attacks. Until then 双刃's charge-shot wave fizzles
// at once, rather than standing in front of its fighter and blocking its
// charge for the rest of the bout.
void MoveSteppingProjectiles(Fighter& owner) {
    if (owner.wave2Active == 0) return;
    owner.wave2Active = 0;
    owner.wave2Armed = 0;
    owner.chargeShotActive = 0;
}
