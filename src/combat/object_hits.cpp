#include "combat/object_hits.h"

// Hits on blocks and clones are not built yet.
void ResolveObjectHits(Fighter&, ObjectPool) {}
