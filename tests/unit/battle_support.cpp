/*
 * Test helpers that write bout globals directly. EnterBout comes first, SkipToFight then starts
 * the fight, and the others edit cells afterwards.
 */
#include "battle_support.h"

#include "bout/bout_step.h"
#include "bout_view/bout_view.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "test_support.h"

void EnterBout(int stageKind, int p1Char, int p2Char) {
    ResetGame();
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = CONTROL_KEYBOARD;
    gP2.selectedControlType = CONTROL_PAD;
    if (p2Char == CHAR_BOSS) {
        gP2.isBoss = 1;
        gP2.bossForm = 0;
    }
    gStageKind = stageKind;
    // Random-panel stages use background kind 0; any other stage kind doubles as its background.
    gBackgroundKind = stageKind == STAGE_RANDOM_PANELS ? 0 : stageKind;
    BoutStart start;
    start.seed = GetRandState();
    SetUpBout(start);
    EnterBoutView();
    gBout.fade = 0;
    gScene = SCENE_BATTLE;
    gFadeAlpha = 0;
    FakeClearCalls();
}

void SkipToFight() {
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
    gPhaseTimer = 0;
    OwnPanel(gP1).occupant = 1;
    OwnPanel(gP2).occupant = 2;
}

void SetPanelType(int row, int col, int type) {
    PanelCell& cell = gPanelGrid[row][col];
    gPanelTypes[row][col] = type;
    // Unowned cells get even images and owned cells odd ones: type 3 on an owned cell gives image
    // 7.
    cell.panelImage = 2 * type + (cell.shownOwner == 0 ? 0 : 1);
}

void PlaceFighter(Fighter& f, int row, int col) {
    OwnPanel(f).occupant = 0;
    // Shifts by 96 pixels per column and 60 per row, so the fighter keeps its offset inside the
    // cell.
    f.posX += 96 * (col - f.gridX);
    f.posY += 60 * (row - f.gridY);
    f.gridX = col;
    f.gridY = row;
    gPanelGrid[row][col].occupant = f.side;
}
