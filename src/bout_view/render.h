// Drawing one battle frame. Reads the battle state, changes nothing.
#pragma once

struct Fighter;

void DrawBattle();
void DrawFighter(const Fighter& f);
