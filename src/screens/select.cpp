#include "screens/select.h"

#include <initializer_list>

#include "battle/battle_state.h"
#include "kit/kit.h"
#include "shell/shell.h"

int gSelectStep;
int gStageCursor;
int gArcadeDifficulty = 2;
int gDifficultyHover;
int gSelectPanelShown;
int gSelectPanelAlpha;
int gCtrlPanelX1, gCtrlPanelY1, gCtrlPanelX2, gCtrlPanelY2;
int gStagePanelX1, gStagePanelY1, gStagePanelX2, gStagePanelY2;
int gStageMarkX;
int gSelectFrame;
int gTipIndex;
int gTipTimer;
int gLayerAlpha;
int gLayerX1, gLayerX2, gLayerX3, gLayerX4, gLayerX5;
int gMenuLayerAlpha;
int gMenuLayerY;
int gP1BannerX, gP2BannerX;
int gTipsFrameY;

void EnterSelectScreen() {
    gSelectPanelShown = 1;
    for (Fighter* f : {&gP1, &gP2}) {
        f->flashRecharge = 1;
        f->flashAlpha = 0;
        f->controlType = CONTROL_KEYBOARD;
        f->selectedControlType = CONTROL_KEYBOARD;
    }
    gLayerX1 = gLayerX2 = gLayerX3 = gLayerX4 = gLayerX5 = -300;
    gMenuLayerY = -100;
    gP1BannerX = -100;
    gP2BannerX = 100;
    gTipsFrameY = 480;
    gLayerAlpha = 0;
    gMenuLayerAlpha = 0;
    gStageCursor = 0;
    gStageKind = 0;
    gCtrlPanelX1 = gStagePanelX1 = 320;
    gCtrlPanelY1 = gStagePanelY1 = 237;
    gCtrlPanelX2 = gStagePanelX2 = 320;
    gCtrlPanelY2 = gStagePanelY2 = 243;
    gTipIndex = GetRand(29);
    gTipTimer = 0;
    gScene = SCENE_SELECT;
}

// The selection steps are built with the screens; until then the screen is empty.
void RunSelectScreen() {}
void DrawSelectScreen() {}
void SelectMenuInput() {}
void SelectSideInput(Fighter*, Fighter*) {}
void UpdateSelectSide(Fighter*) {}
