// 大鎌's sickle.
#include "combat/projectile_parts.h"

void MoveSickle(Fighter&) {}  // built with the special attacks
