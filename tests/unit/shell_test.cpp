// The frame pass, the fades and the scene transitions.
#include <gtest/gtest.h>

#include <vector>

#include "bout/battle_state.h"
#include "bout/setup.h"
#include "kit/kit.h"
#include "screens/network_menu.h"
#include "screens/opening.h"
#include "screens/result.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/assets.h"
#include "services/title_menu.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

// Puts the machine in a scene with the screen fully faded in, with a bout
// prepared so that the battle scene has two standing fighters.
void EnterScene(int scene) {
    ResetGame();
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gScene = scene;
    gFadeAlpha = 0;
    gFadingOut = 0;
}

std::vector<int> FadeSequence(int frames) {
    std::vector<int> alphas;
    for (int i = 0; i < frames; ++i) {
        UpdateFadeAndTransitions();
        alphas.push_back(gFadeAlpha);
    }
    return alphas;
}

}  // namespace

TEST(Fade, OutTakesThirteenFramesAndInTakesThirteen) {
    EnterScene(SCENE_HOWTO);
    gFadingOut = 1;
    const std::vector<int> out = FadeSequence(13);
    EXPECT_EQ(out, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255}));
    EXPECT_EQ(gScene, SCENE_OPENING);  // the transition ran in the 13th frame
    EXPECT_EQ(gFadingOut, 0);
    const std::vector<int> in = FadeSequence(13);
    EXPECT_EQ(in, (std::vector<int>{235, 215, 195, 175, 155, 135, 115, 95, 75, 55, 35, 15, 0}));
}

TEST(Fade, AskingToLeaveDuringAFadeInTurnsAroundAtOnce) {
    EnterScene(SCENE_HOWTO);
    gFadeAlpha = 95;  // part-way through a fade-in
    gFadingOut = 1;
    const std::vector<int> alphas = FadeSequence(8);
    EXPECT_EQ(alphas, (std::vector<int>{115, 135, 155, 175, 195, 215, 235, 255}));
    EXPECT_EQ(gScene, SCENE_OPENING);
}

TEST(FramePass, ButtonsAreReadOnlyOnceTheScreenIsClear) {
    EnterScene(SCENE_HOWTO);
    gFadeAlpha = 40;
    Hold(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    gHowToPage = 0;
    RunFramePass();  // alpha 20: still fading, no read
    EXPECT_EQ(gP1.framesRight, 0);
    RunFramePass();  // alpha reaches 0 in this pass: the buttons are read at its end
    EXPECT_EQ(gP1.framesRight, 1);
}

TEST(FramePass, AButtonHeldThroughASceneChangeReadsAsAFreshPress) {
    EnterScene(SCENE_HOWTO);
    gP1.controlType = gP1.selectedControlType = CONTROL_KEYBOARD;
    Hold(DX_INPUT_KEY, PAD_INPUT_DOWN);
    RunFrames(3);
    EXPECT_EQ(gP1.framesDown, 3);
    gFadingOut = 1;
    for (int i = 0; i < 13; ++i) RunFramePass();  // fade-out: counters frozen, cleared at the end
    EXPECT_EQ(gP1.framesDown, 0);
    EXPECT_EQ(gP1.heldDown, 0);
    for (int i = 0; i < 12; ++i) RunFramePass();
    EXPECT_EQ(gP1.framesDown, 0);  // still fading in
    RunFramePass();
    EXPECT_EQ(gP1.framesDown, 1);
}

TEST(FramePass, DrawsTheFadeBoxAfterTheSceneInWhiteOrBlack) {
    struct Case {
        int scene, selectStep, arcade, phase, cursor;
        unsigned int color;
    };
    const unsigned int white = GetColor(255, 255, 255), black = GetColor(0, 0, 0);
    const Case cases[] = {
        {SCENE_SELECT, SELECT_DONE, 0, 0, 0, white},     // versus going into its bout
        {SCENE_SELECT, SELECT_DONE, 1, 0, 0, black},     // arcade goes to the versus screen
        {SCENE_SELECT, SELECT_STAGE, 0, 0, 0, black},
        {SCENE_BATTLE, 0, 0, PHASE_READY, 0, white},
        {SCENE_BATTLE, 0, 0, PHASE_END, 0, white},
        {SCENE_BATTLE, 0, 0, PHASE_FIGHT, 2, black},     // abandoned from the pause menu
        {SCENE_RESULT, 0, 0, 0, 0, white},               // versus rematch
        {SCENE_RESULT, 0, 1, 0, 0, black},
        {SCENE_RESULT, 0, 0, 0, 1, black},
        {SCENE_ARCADE_VS, 0, 1, 0, 0, white},
        {SCENE_TITLE, 0, 0, 0, 0, black},
    };
    for (const Case& c : cases) {
        EnterScene(c.scene);
        gSelectStep = c.selectStep;
        gArcadeMode = c.arcade;
        gBattlePhase = c.phase;
        gMenuCursor = c.cursor;
        gFadeAlpha = 0;
        gFadingOut = 1;  // keep the state from being changed by an input or a transition
        gBout.leaving = 1;  // the same for the bout, which keeps its own fade
        RunFramePass();
        const std::vector<FakeCall> boxes = FakeCallsOf(FakeOp::DrawBox);
        ASSERT_FALSE(boxes.empty());
        const FakeCall& box = boxes.back();
        EXPECT_EQ(box.color, c.color) << "scene " << c.scene;
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.y, 0);
        EXPECT_EQ(box.x2, 640);
        EXPECT_EQ(box.y2, 480);
        EXPECT_EQ(box.blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_EQ(box.blendParam, 20);
    }
}

TEST(FramePass, StopsMusicThatDoesNotBelongToTheScene) {
    struct Case {
        int scene, phase, warning;
        std::vector<int*> playingAfter;
    };
    const Case cases[] = {
        {SCENE_SELECT, 0, 0, {&gBgmCharacterSelect}},
        {SCENE_BATTLE, PHASE_FIGHT, 0, {&gBgmMain}},
        {SCENE_BATTLE, PHASE_END, 0, {}},
        {SCENE_ARCADE_VS, 0, 0, {&gBgmArcade, &gBgmBossArcade}},
        {SCENE_RESULT, 0, 0, {&gBgmResult}},
        {SCENE_RESULT, 0, 1, {}},  // the boss warning silences the result tune
        {SCENE_TITLE, 0, 0, {}},
    };
    int* const tunes[] = {&gBgmCharacterSelect, &gBgmMain, &gBgmArcade, &gBgmBossArcade, &gBgmResult};
    for (const Case& c : cases) {
        EnterScene(c.scene);
        gBattlePhase = c.phase;
        gArcadeWarning = c.warning;
        gFadingOut = 1;
        for (int* tune : tunes) PlaySoundMem(*tune, DX_PLAYTYPE_LOOP, TRUE);
        RunFramePass();
        for (int* tune : tunes) {
            bool expected = false;
            for (int* t : c.playingAfter) expected = expected || t == tune;
            EXPECT_EQ(CheckSoundMem(*tune), expected ? 1 : 0) << "scene " << c.scene;
        }
    }
}

// ---- transitions ----

namespace {
void FinishFadeOut() {
    gFadingOut = 1;
    gFadeAlpha = 240;
    // In the battle the bout keeps the fade: it asked to leave, and its
    // fade-out is complete.
    gBout.leaving = 1;
    gBout.fade = 255;
    UpdateFadeAndTransitions();
}
}  // namespace

TEST(Transition, OpeningLeadsToTheTitleWithItsEntryValues) {
    EnterScene(SCENE_OPENING);
    gTitleMenuOpen = 1;
    gTitleCursor = 2;
    gTitleMenuAlpha = 200;
    gTitleMenuX = 0;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_TITLE);
    EXPECT_EQ(gTitleMenuOpen, 0);
    EXPECT_EQ(gTitleCursor, 0);
    EXPECT_EQ(gTitleMenuAlpha, 0);
    EXPECT_EQ(gTitleMenuX, 50);
}

TEST(Transition, TitleItemsLeadToArcadeVersusHowToOrTraining) {
    struct Case {
        int cursor, scene, arcade, training;
    };
    for (const Case& c : {Case{TitleItemOf(TITLE_ARCADE), SCENE_SELECT, 1, 0},
                          Case{TitleItemOf(TITLE_VERSUS), SCENE_SELECT, 0, 0},
                          Case{TitleItemOf(TITLE_HOW_TO), SCENE_HOWTO, -1, 0},
                          Case{TitleItemOf(TITLE_NETWORK), SCENE_NETWORK, 0, 0},
                          Case{TitleItemOf(TITLE_TRAINING), SCENE_SELECT, 0, 1}}) {
        EnterScene(SCENE_TITLE);
        gArcadeMode = 7;
        gTrainingMode = 7;
        gHowToPage = 2;
        gTitleCursor = c.cursor;
        FinishFadeOut();
        EXPECT_EQ(gScene, c.scene);
        if (c.arcade >= 0) {
            EXPECT_EQ(gArcadeMode, c.arcade);
            EXPECT_EQ(gTrainingMode, c.training);
        } else {
            EXPECT_EQ(gHowToPage, 0);
        }
    }
}

// The network screen leads back to the title alone, whatever step it is at.
TEST(Transition, TheNetworkScreenLeavesForTheTitle) {
    for (int step : {NETWORK_MENU, NETWORK_ADDRESS, NETWORK_WAITING, NETWORK_NOTICE}) {
        EnterScene(SCENE_NETWORK);
        gNetworkMenu.step = step;
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_OPENING) << step;
    }
}

TEST(Transition, EveryWayBackToTheTitlePassesTheOpeningAndResetsControls) {
    struct Case {
        int scene, selectStep, menuCursor;
    };
    const Case cases[] = {
        {SCENE_SELECT, SELECT_P1_CONTROL, 0},  // backed out of the first step
        {SCENE_BATTLE, 0, 2},                  // pause menu: to the title
        {SCENE_RESULT, 0, 2},
    };
    for (const Case& c : cases) {
        EnterScene(c.scene);
        gSelectStep = c.selectStep;
        gMenuCursor = c.menuCursor;
        gBattlePhase = PHASE_FIGHT;
        gP1.controlType = gP1.selectedControlType = CONTROL_PAD;
        gP2.controlType = gP2.selectedControlType = CONTROL_CPU;
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_OPENING) << "from scene " << c.scene;
        EXPECT_EQ(gOpeningTimer, 120);
        EXPECT_EQ(gP1.controlType, CONTROL_KEYBOARD);
        EXPECT_EQ(gP1.selectedControlType, CONTROL_KEYBOARD);
        EXPECT_EQ(gP2.controlType, CONTROL_KEYBOARD);
        EXPECT_EQ(gP2.selectedControlType, CONTROL_KEYBOARD);
    }
    EnterScene(SCENE_HOWTO);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_OPENING);
    EXPECT_EQ(gOpeningTimer, 120);
}

TEST(Transition, SelectionStepsOtherThanTheEndsFadeBackIn) {
    for (int step : {SELECT_P2_CONTROL, SELECT_CHARACTERS, SELECT_STAGE}) {
        EnterScene(SCENE_SELECT);
        gSelectStep = step;
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_SELECT);
        EXPECT_EQ(gSelectStep, step);
    }
}

TEST(Transition, VersusStageChoiceSetsThePanelsAndTheBackground) {
    struct Case {
        int stageCursor;
        std::vector<int> rand;  // scripted draws
        int stageKind, background;
    };
    const Case cases[] = {
        {0, {}, 0, 0}, {3, {}, 3, 3}, {5, {}, 5, 5},
        {6, {4}, 6, 4},  // "変": random panels, a drawn background
        {7, {2}, 2, 2},  // "ランダム": one draw for both
    };
    for (const Case& c : cases) {
        EnterScene(SCENE_SELECT);
        gArcadeMode = 0;
        gSelectStep = SELECT_DONE;
        gStageCursor = c.stageCursor;
        gP1.charId = 0;
        gP2.charId = 1;
        FakeScriptRand(c.rand);
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_BATTLE);
        EXPECT_EQ(gStageKind, c.stageKind) << "stage choice " << c.stageCursor;
        EXPECT_EQ(gBackgroundKind, c.background) << "stage choice " << c.stageCursor;
        EXPECT_EQ(gBattlePhase, PHASE_READY);
    }
}

TEST(Transition, ArcadeStartDrawsTheFirstOpponentForTheVersusScreen) {
    EnterScene(SCENE_SELECT);
    gArcadeMode = 1;
    gSelectStep = SELECT_DONE;
    FakeScriptRand({9});
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gArcadeStage, 1);
    EXPECT_EQ(gP2.charId, 9);
    EXPECT_EQ(gArcadeOpponents[0], 9);
}

// The selection screen starts again at its first step with both sides
// undecided, however its last visit ended.
TEST(Transition, PauseMenuToSelectionKeepsTheMode) {
    for (int arcade : {0, 1}) {
        EnterScene(SCENE_BATTLE);
        gSelectStep = SELECT_DONE;
        gP1.decided = gP2.decided = 1;
        gArcadeMode = arcade;
        gMenuCursor = 1;
        gBattlePhase = PHASE_FIGHT;
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_SELECT);
        EXPECT_EQ(gArcadeMode, arcade);
        EXPECT_EQ(gSelectStep, SELECT_P1_CONTROL);
        EXPECT_EQ(gP1.decided, 0);
        EXPECT_EQ(gP2.decided, 0);
    }
}

TEST(Transition, FinishedBoutOpensTheResultWithItsEntryValues) {
    EnterScene(SCENE_BATTLE);
    gBattlePhase = PHASE_END;
    gMenuCursor = 0;
    gPhaseTimer = 120;
    gP1.controlType = CONTROL_CONFUSED;
    gP1.selectedControlType = CONTROL_PAD;
    gResultZoom = 1.0;
    gResultZoomPhase = 0;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_RESULT);
    EXPECT_DOUBLE_EQ(gResultZoom, 5.0);
    EXPECT_EQ(gResultZoomPhase, 1);
    EXPECT_EQ(gResultZoomAlpha, 255);
    EXPECT_EQ(gPhaseTimer, 0);
    EXPECT_EQ(gP1.selectedControlType, CONTROL_CONFUSED);  // copied from the type in force
    EXPECT_EQ(gResultPortraitX, 650);
}

TEST(Transition, UnfinishedBoutWithoutAMenuChoiceStays) {
    EnterScene(SCENE_BATTLE);
    gBattlePhase = PHASE_FIGHT;
    gMenuCursor = 0;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
}

TEST(Transition, RematchKeepsTheFieldButStageSixDrawsANewBackground) {
    // Stage 7 resolved to 2 for the first bout; stage 6 redraws the background after set-up.
    for (int stageCursor : {7, 6}) {
        EnterScene(SCENE_RESULT);
        gArcadeMode = 0;
        gMenuCursor = 0;
        gStageCursor = stageCursor;
        gStageKind = stageCursor == 6 ? 6 : 2;
        gBackgroundKind = 2;
        gP1.charId = 3;
        gP2.charId = 4;
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_BATTLE);
        if (stageCursor == 7) {
            EXPECT_EQ(gStageKind, 2);
            EXPECT_EQ(gBackgroundKind, 2);
        } else {
            EXPECT_EQ(gStageKind, 6);
            // The last GetRand of the transition is the background's, after the 80 panel draws.
            const std::vector<int>& draws = FakeRandRequests();
            ASSERT_EQ(draws.size(), 81u);
            EXPECT_EQ(draws.back(), 5);
        }
    }
}

TEST(Transition, ArcadeLossRematchesTheSameOpponentWithoutTheVersusScreen) {
    EnterScene(SCENE_RESULT);
    gArcadeMode = 1;
    gArcadeStage = 3;
    gMenuCursor = 0;
    gP1.won = 0;
    gP2.won = 1;
    gP2.charId = 8;
    gStageKind = gBackgroundKind = 4;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gP2.charId, 8);
    EXPECT_EQ(gArcadeStage, 3);
    EXPECT_EQ(gStageKind, 4);
}

TEST(Transition, ArcadeWinDrawsAnOpponentNotMetYet) {
    EnterScene(SCENE_RESULT);
    gArcadeMode = 1;
    gArcadeStage = 3;
    gArcadeOpponents[0] = 5;
    gArcadeOpponents[1] = 7;
    gArcadeOpponents[2] = 1;
    gMenuCursor = 0;
    gP1.won = 1;
    gP2.won = 0;
    gArcadeWarning = 1;
    // 7 meets index 1, its redraw 5 meets index 0, the next redraw 1 meets
    // index 2; 12 is new. Each redraw restarts the comparison at index 0.
    FakeScriptRand({7, 5, 1, 12});
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gArcadeStage, 4);
    EXPECT_EQ(gP2.charId, 12);
    EXPECT_EQ(gArcadeOpponents[3], 12);
    EXPECT_EQ(gArcadeWarning, 0);
}

TEST(Transition, StageSixIsTheBossOnAFixedNormalField) {
    EnterScene(SCENE_RESULT);
    gArcadeMode = 1;
    gArcadeStage = 5;
    gMenuCursor = 0;
    gP1.won = 1;
    gP2.won = 0;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gP2.charId, CHAR_BOSS);
    EXPECT_EQ(gArcadeOpponents[5], CHAR_BOSS);

    FinishFadeOut();  // player 1 confirmed the versus screen
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gP2.isBoss, 1);
    EXPECT_EQ(gP2.bossForm, 0);
    EXPECT_EQ(gStageKind, 0);
    EXPECT_EQ(gBackgroundKind, 0);
    EXPECT_EQ(gP2.hp, 3000);
    EXPECT_EQ(gP2.posX, 474);
    EXPECT_EQ(gP2.posY, 200);
}

TEST(Transition, ArcadeVersusDrawsOneStageForPanelsAndBackground) {
    EnterScene(SCENE_ARCADE_VS);
    gArcadeMode = 1;
    gP2.charId = 2;
    FakeScriptRand({3});
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gStageKind, 3);
    EXPECT_EQ(gBackgroundKind, 3);
}

TEST(Transition, ResultMenuToSelection) {
    EnterScene(SCENE_RESULT);
    gMenuCursor = 1;
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_SELECT);
}

TEST(EntryPoint, ExitCodeTellsAFailedStartFromAClosedWindow) {
    struct Case {
        bool initFails;
        int exitCode;
    };
    // A closed window ends the loop before its first pass; a failed start
    // ends before the loop is reached. Neither draws a frame.
    const Case cases[] = {{true, -1}, {false, 0}};
    for (const Case& c : cases) {
        ResetGame();
        FakeSetInitFails(c.initFails);
        FakeCloseWindow();
        EXPECT_EQ(GameMain(), c.exitCode) << "init fails " << c.initFails;
        EXPECT_EQ(FakeFrameCount(), 0);
        EXPECT_TRUE(FakeCallsOf(FakeOp::ClearDrawScreen).empty());
    }
    ResetGame();  // the window opens again for the tests that follow
}
