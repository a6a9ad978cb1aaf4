#include "battle/blocks.h"

// Block upkeep and sliding come with the battle flow; empty until then.
void UpdateBlocks() {}
void SlideBlocks() {}
