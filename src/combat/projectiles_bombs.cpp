// The thrown bomb: 爆斬's blast bomb and 大砲's darkening bomb.
#include "combat/projectile_parts.h"

void MoveThrownBomb(Fighter&, Fighter&) {}  // built with the special attacks
