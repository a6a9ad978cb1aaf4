// 双隕's missiles.
#include "combat/projectile_parts.h"

void MoveMissiles(Fighter&) {}  // built with the special attacks
