#include "combat/cpu.h"

// The computer opponent is not built yet: a computer side stands still.
void UpdateCpuOpponent(Fighter&, Fighter&) {}
void UpdateConfusedWalker(Fighter&) {}
