/*
 * Holds the battle's shared state: both fighters, the panel grid with its ownership map, the
 * effect pools and the phase and interface counters, with a few small queries over them.
 */
#include "battle/battle_state.h"

Fighter gP1;
Fighter gP2;

PanelCell gPanelGrid[GRID_ROWS][GRID_COLS];
// -1 marks border cells, 0 the left half and 1 the right half. InitPanelGrid restores the interior
// at each bout.
int gPanelSide[GRID_ROWS][GRID_COLS] = {
    {-1, -1, -1, -1, -1, -1, -1, -1},
    {-1, 0, 0, 0, 1, 1, 1, -1},
    {-1, 0, 0, 0, 1, 1, 1, -1},
    {-1, 0, 0, 0, 1, 1, 1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1},
};
int gPanelTypes[GRID_ROWS][GRID_COLS];

Block gBlocks[BLOCK_COUNT];
Clone gClones[3];
MissileSlot gMissilesA[3][MISSILES_A];
MissileSlot gMissilesB[3][MISSILES_B];
Meteor gMeteors[METEOR_COUNT];
KoPiece gKoPieces[3][KO_PIECES];

int gBattlePhase;
int gPhaseTimer;
int gReadyCount;
int gPaused;
int gSuperPhase;
int gSuperTimer;
int gBattleFrame;
int gStageKind;
int gBackgroundKind;
int gBgScroll;
int gBgFrame;
int gBgScrollY;
int gUiTopY, gUiBottomY;
int gStartBannerX, gStartBannerY;
int gEndBannerX;
int gPauseLeft, gPauseRight, gPauseTop, gPauseBottom;
int gPauseCursorY;
int gStealStep;

// Starting HP indexed by charId 0..12, read by StartingHp.
const int CHARACTER_MAX_HP[13] = {1000, 1000, 800, 1400, 1000, 1000, 1000, 800, 1000, 800, 800, 800, 1000};

// Any side other than 2 gives gP1.
Fighter& FighterOfSide(int side) { return side == 2 ? gP2 : gP1; }

int ForwardStep(const Fighter& f) { return f.side == 2 ? -1 : 1; }

// False while paused, during any super phase, or outside the fight phase.
bool BattleRunning() { return gPaused == 0 && gSuperPhase == SUPER_NONE && gBattlePhase == PHASE_FIGHT; }
