// The whole game from its first frame with random keys and pad buttons on
// every source: it must never leave a scene, a cursor or a fighter in an
// impossible state, whatever is pressed. Bouts are ended by knocking a
// fighter out now and then, so the run passes through every scene.
#include <gtest/gtest.h>

#include <random>

#include "battle/battle_state.h"
#include "kit/kit.h"
#include "screens/opening.h"
#include "screens/select.h"
#include "screens/title.h"
#include "shell/main_loop.h"
#include "shell/shell.h"
#include "test_support.h"

namespace {

// Keys players actually use, weighted toward confirm so the run moves on.
const int kKeyChoices[] = {
    PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_10, PAD_INPUT_10, PAD_INPUT_10,
    PAD_INPUT_3,  PAD_INPUT_2,    PAD_INPUT_1,    PAD_INPUT_5,     PAD_INPUT_9,  PAD_INPUT_4,  0,
};

struct Visits {
    int frames[8] = {};
};

void CheckFighter(const Fighter& f, int side) {
    EXPECT_GE(f.charId, 0);
    EXPECT_LE(f.charId, CHAR_BOSS);
    EXPECT_GE(f.controlType, CONTROL_KEYBOARD);
    EXPECT_LE(f.controlType, CONTROL_CONFUSED);
    EXPECT_GE(f.selectedControlType, CONTROL_KEYBOARD);
    EXPECT_LE(f.selectedControlType, CONTROL_CONFUSED);
    if (gScene != SCENE_BATTLE) return;
    ASSERT_TRUE(f.gridX >= 1 && f.gridX <= 6 && f.gridY >= 1 && f.gridY <= 3) << "side " << side;
    if (f.isBoss == 0) {
        EXPECT_EQ(gPanelSide[f.gridY][f.gridX], side - 1) << "side " << side;
    }
    EXPECT_GE(f.hp, 0);
    EXPECT_LE(f.hp, f.maxHp);
    EXPECT_GE(f.sp, 0);
    EXPECT_LE(f.sp, 50);
    EXPECT_GE(f.action, 0);
    EXPECT_LE(f.action, 9);
}

void CheckShell() {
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

}  // namespace

TEST(GameFuzz, RandomInputThroughEveryScene) {
    ResetGame();
    std::mt19937 random(20261213);
    Visits visits;
    int heldBits[3] = {};
    int holdFrames = 0;
    int battleFrames = 0;
    for (int frame = 0; frame < 60000 && !HasFatalFailure(); ++frame) {
        if (holdFrames-- <= 0) {
            // A new mix on every source, held for a few frames (or tapped).
            for (int& bits : heldBits) {
                bits = kKeyChoices[random() % std::size(kKeyChoices)];
                if (random() % 4 == 0) bits |= kKeyChoices[random() % std::size(kKeyChoices)];
            }
            holdFrames = static_cast<int>(random() % 12);
        }
        FakeSetInput(DX_INPUT_KEY, heldBits[0]);
        FakeSetInput(DX_INPUT_PAD1, heldBits[1]);
        FakeSetInput(DX_INPUT_PAD2, heldBits[2]);
        // Random bouts hardly ever end by themselves: knock someone out.
        battleFrames = gScene == SCENE_BATTLE ? battleFrames + 1 : 0;
        if (battleFrames > 0 && battleFrames % 900 == 0) FighterOfSide(1 + static_cast<int>(random() % 2)).hp = 0;
        RunFramePass();
        visits.frames[gScene] += 1;
        CheckShell();
        CheckFighter(gP1, 1);
        CheckFighter(gP2, 2);
    }
    // The run went everywhere a player can go.
    for (int scene : {SCENE_OPENING, SCENE_TITLE, SCENE_SELECT, SCENE_BATTLE, SCENE_RESULT, SCENE_ARCADE_VS,
                      SCENE_HOWTO}) {
        EXPECT_GT(visits.frames[scene], 0) << "never reached scene " << scene;
    }
}
