#include "combat/hits.h"

// Hit resolution comes with the actions; until then marks hit nobody.
void ResolveFighterHits(Fighter&, Fighter&) {}
void ApplyHit(HitClass, Fighter&, Fighter&, int, int, int, int) {}
void BlockHit(Fighter&, Fighter&) {}
void AbsorbHit(int, Fighter&, int) {}
bool FindMarkOnBossBody(HitMark, Fighter&) { return false; }
