#include "combat/projectiles.h"

// The travelling projectiles are not built yet.
void UpdateProjectiles(Fighter&, Fighter&) {}
