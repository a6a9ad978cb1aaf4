// Hit resolution: marks on the defender's panel become damage and effects.
#pragma once

#include "bout/battle_state.h"

enum HitClass {
    HIT_SHOT,    // the basic shot
    HIT_NORMAL,  // charge shots, specials, projectiles, boss attacks
    HIT_SUPER,   // super moves
    HIT_STEADY,  // the cyclone: no flinch, no attacker gain
};

constexpr int HIT_CLASSES = 4;

// ApplyHit records each hit that lands as an EVENT_HIT of the frame (the
// attacker's side, its HitClass, the hit points it took): the lab counts them.

void ResolveFighterHits(Fighter& defender, Fighter& attacker);
void ApplyHit(HitClass hitClass, Fighter& attacker, Fighter& defender, int damage, int gaugeGain,
              int comboGain, int hitStun);
void BlockHit(Fighter& attacker, Fighter& defender);
void AbsorbHit(int amount, Fighter& defender, int hitStun);
bool FindMarkOnBossBody(HitMark mark, Fighter& defender);
