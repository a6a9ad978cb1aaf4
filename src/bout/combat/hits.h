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

// What each side's hits took from the other, by hit class, counted by
// ApplyHit for the computer-versus-computer lab. It lives outside the bout
// and nothing in the game reads it, so it changes neither a bout nor its hash.
struct HitTally {
    int hits[3][HIT_CLASSES] = {};    // [attacker's side][HitClass]: hits that landed
    int damage[3][HIT_CLASSES] = {};  // hit points they took from the defender
};
extern HitTally gHitTally;

void ResolveFighterHits(Fighter& defender, Fighter& attacker);
void ApplyHit(HitClass hitClass, Fighter& attacker, Fighter& defender, int damage, int gaugeGain,
              int comboGain, int hitStun);
void BlockHit(Fighter& attacker, Fighter& defender);
void AbsorbHit(int amount, Fighter& defender, int hitStun);
bool FindMarkOnBossBody(HitMark mark, Fighter& defender);
