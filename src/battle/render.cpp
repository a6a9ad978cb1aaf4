#include "battle/render.h"

// The battle drawing comes with the battle flow; empty until then.
void DrawBattle() {}
void DrawFighter(const Fighter&) {}
