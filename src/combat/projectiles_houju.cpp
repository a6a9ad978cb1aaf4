// 放受's projectiles: the time-bomb charge shot, the release shot of its
// special 2 and the cyclone of its level-1 super.
#include "combat/projectile_parts.h"

// Built with the special attacks. Until then the time bomb fizzles at once,
// rather than standing in front of its fighter and blocking its charge for
// the rest of the bout.
void MoveTimeBombShot(Fighter& owner) {
    if (owner.bomb2Active == 0) return;
    owner.bomb2Active = 0;
    owner.chargeShotActive = 0;
}

void MoveReleaseShot(Fighter&) {}  // built with the special attacks
void MoveCyclone(Fighter&) {}      // built with the super moves
