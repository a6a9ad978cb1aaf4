#include "invariants.h"

#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "screens/opening.h"
#include "screens/select.h"
#include "screens/title.h"
#include "shell/shell.h"

void CheckFighterInvariants(const Fighter& f, int side) {
    EXPECT_GE(f.charId, 0);
    EXPECT_LE(f.charId, CHAR_BOSS);
    EXPECT_GE(f.controlType, CONTROL_KEYBOARD);
    EXPECT_LE(f.controlType, CONTROL_CONFUSED);
    EXPECT_GE(f.selectedControlType, CONTROL_KEYBOARD);
    EXPECT_LE(f.selectedControlType, CONTROL_CONFUSED);
    if (gScene != SCENE_BATTLE) return;
    ASSERT_TRUE(f.gridX >= 1 && f.gridX <= 6 && f.gridY >= 1 && f.gridY <= 3) << "side " << side;
    if (f.isBoss == 0 && f.warpState == 0) {  // a warp strike stands on the opponent's half a while
        EXPECT_EQ(gPanelSide[f.gridY][f.gridX], side - 1) << "side " << side;
    }
    EXPECT_GE(f.hp, 0);
    EXPECT_LE(f.hp, f.maxHp);
    EXPECT_GE(f.sp, 0);
    EXPECT_LE(f.sp, 50);
    EXPECT_GE(f.superGauge, 0);
    EXPECT_LE(f.superGauge, 100);
    EXPECT_GE(f.action, 0);
    EXPECT_LE(f.action, 9);
}

void CheckShellInvariants() {
    ASSERT_GE(gScene, SCENE_LOADING);
    ASSERT_LE(gScene, SCENE_OPENING);
    EXPECT_GE(gFadeAlpha, 0);
    EXPECT_LE(gFadeAlpha, 255);
    EXPECT_GE(gMenuCursor, 0);
    EXPECT_LE(gMenuCursor, 2);
    EXPECT_GE(gTitleCursor, 0);
    EXPECT_LE(gTitleCursor, 2);
    EXPECT_GE(gHowToPage, 0);
    EXPECT_LE(gHowToPage, 2);
    EXPECT_GE(gSelectStep, 0);
    EXPECT_LE(gSelectStep, 4);
    EXPECT_GE(gStageCursor, 0);
    EXPECT_LE(gStageCursor, 7);
    EXPECT_GE(gArcadeStage, 0);
    EXPECT_LE(gArcadeStage, 6);
    if (gScene == SCENE_BATTLE) {
        EXPECT_GE(gStageKind, 0);
        EXPECT_LE(gStageKind, STAGE_RANDOM_PANELS);
        EXPECT_GE(gBackgroundKind, 0);
        EXPECT_LE(gBackgroundKind, 5);
    }
}
