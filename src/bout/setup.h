// Preparing a bout: fighters, hit points, the panel grid and every pool.
#pragma once

struct Fighter;

// Per-fighter set-up followed by the shared reset; called for gP1, then gP2.
// Both start from a default record and apply their own values.
void SetUpBattle(Fighter& self);
// Writes the start value of every field of all 40 cells and restores the side table.
void InitPanelGrid();
// Fills gPanelTypes, panelImage and shownOwner from gStageKind and gPanelSide.
void AssignPanelTypes();
// Clears every field of every placed block whose durability is <= 0 (a
// record not in use is blank already).
void FreeDeadBlocks();
// Clears all 10 meteors.
void ClearMeteors();
