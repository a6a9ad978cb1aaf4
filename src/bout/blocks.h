// Blocks standing on, sliding across and exploding on panels.
#pragma once

void UpdateBlocks();
void SlideBlocks();
