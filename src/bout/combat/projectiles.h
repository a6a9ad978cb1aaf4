// Projectiles that travel across the field and mark the panels they cross.
#pragma once

struct Fighter;

void UpdateProjectiles(Fighter& owner, Fighter& other);
