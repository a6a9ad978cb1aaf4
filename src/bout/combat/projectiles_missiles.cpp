// 双隕's missiles: both slots of the owner's side fly as every missile does.
#include "bout/battle_words.h"
#include "bout/combat/projectile_parts.h"

void MoveMissiles(Fighter& owner) {
    for (MissileSlot& slot : gMissilesA[SideSlot(owner)]) FlyMissile(slot, owner.side, &PanelCell::hitMissile);
}
