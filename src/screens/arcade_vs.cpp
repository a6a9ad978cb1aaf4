#include "screens/arcade_vs.h"

#include "battle/battle_state.h"
#include "shell/shell.h"

double gVsZoom;
int gVsP1X;
int gVsP2X;
int gVsBlink;

void EnterArcadeVersus() {
    gVsZoom = 5.0;
    gVsP1X = -260;
    gVsP2X = 640;
    if (gArcadeStage >= 1 && gArcadeStage <= 6) gArcadeOpponents[gArcadeStage - 1] = gP2.charId;
    gScene = SCENE_ARCADE_VS;
}

// Drawn and driven with the other screens; until then the screen is empty.
void RunArcadeVersus() {}
void DrawArcadeVersus() {}
void ArcadeVersusInput() {}
