// Hits on the field objects: blocks and clones.
#pragma once

struct Fighter;

enum ObjectPool { POOL_BLOCKS, POOL_CLONES };

void ResolveObjectHits(Fighter& attacker, ObjectPool pool);
