// The pieces of UpdateProjectiles, one group of projectiles per file, and the
// mark rules they share. Every piece steps one owner's projectiles of its
// kind and is called on every unpaused frame outside a super freeze, in the
// order UpdateProjectiles gives.
#pragma once

#include "bout/battle_state.h"

// projectiles_bombs.cpp: the thrown bomb (爆斬's blast bomb, 大砲's darkening bomb).
void MoveThrownBomb(Fighter& owner, Fighter& other);
// projectiles_houju.cpp: 放受's time-bomb charge shot, its release shot and
// the cyclone of its level-1 super.
void MoveTimeBombShot(Fighter& owner);
void MoveReleaseShot(Fighter& owner);
void MoveCyclone(Fighter& owner);
// projectiles_missiles.cpp: 双隕's missiles.
void MoveMissiles(Fighter& owner);
// projectiles_stepping.cpp: the projectiles that step one panel per
// animation cycle: 波転's wave, 双刃's charge-shot wave, 竹風's tree.
void MoveSteppingProjectiles(Fighter& owner);
// projectiles_sickle.cpp: 大鎌's sickle.
void MoveSickle(Fighter& owner);
// projectiles_boss.cpp: the boss's beam, its wave, its missiles and its burst.
void FireBossBeam(Fighter& owner);
void MoveBossWave(Fighter& owner);
void MoveBossMissiles(Fighter& owner);
void MoveBossBurst(Fighter& owner);

// Shared rules (projectiles.cpp).

// A projectile keeps at most one mark of its own: when more than one panel of
// the grid holds `mark` == side, all of them are cleared. On the frame it
// crosses into a new column both panels are marked, so it has no mark for
// that frame. Its mark stands only on field panels: only those are read.
void KeepSingleMark(HitMark mark, int side);
// Clears every panel's `mark` that equals `side`: what a projectile leaves
// once it is gone (on the field panels, the only ones it marks).
void SweepOwnMarks(HitMark mark, int side);
// One frame of a missile's flight (双隕's and the boss's fly alike): 20
// pixels a frame toward the other side until it leaves the screen, then the
// panel under its nose gets `mark` = 1 (0 on a border panel) and the panels
// beside it lose theirs. Runs also on the frame the missile ends.
void FlyMissile(MissileSlot& slot, int side, HitMark mark);
