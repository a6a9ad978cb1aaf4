// The boss's travelling attacks: the beam with the wave it sends on, the
// missiles and the burst.
#include "combat/projectile_parts.h"

// Built with the boss.
void FireBossBeam(Fighter&) {}
void MoveBossWave(Fighter&) {}
void MoveBossMissiles(Fighter&) {}
void MoveBossBurst(Fighter&) {}
