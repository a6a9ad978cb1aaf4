// The computer opponent and the confused random walker.
#pragma once

struct Fighter;

void UpdateCpuOpponent(Fighter& self, Fighter& opponent);
void UpdateConfusedWalker(Fighter& f);
