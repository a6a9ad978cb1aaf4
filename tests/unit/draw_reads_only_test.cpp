// Drawing only reads: each scene's drawing routine, run on a scene in the
// middle of its animations, leaves every record of the game as it found it.
// Timers and blinks step in the scenes' updates.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout_view/render.h"
#include "bout_driver.h"
#include "kit/kit.h"
#include "screens/arcade_vs.h"
#include "screens/opening.h"
#include "screens/result.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/assets.h"
#include "services/input.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

struct Everything {
    SceneMachine scene = gSceneMachine;
    LoadingScreen loading = gLoading;
    MenuPad menuPad = gMenuPad;
    Bout bout = gBout;
    TitleScreen title = gTitle;
    SelectScreen select = gSelect;
    ArcadeVersusScreen versus = gArcadeVersus;
    ResultScreen result = gResult;
    HowToScreen howTo = gHowTo;
};

// Runs the drawing and checks that no record changed.
template <typename Draw>
void ExpectDrawingOnlyReads(const char* name, Draw draw) {
    SCOPED_TRACE(name);
    const Everything before;
    FakeClearCalls();
    draw();
    EXPECT_FALSE(FakeCalls().empty()) << "it drew";
    const Everything after;
    EXPECT_TRUE(after.scene == before.scene);
    EXPECT_TRUE(after.loading == before.loading);
    EXPECT_TRUE(after.menuPad == before.menuPad);
    EXPECT_TRUE(after.bout == before.bout);
    EXPECT_TRUE(after.title == before.title);
    EXPECT_TRUE(after.select == before.select);
    EXPECT_TRUE(after.versus == before.versus);
    EXPECT_TRUE(after.result == before.result);
    EXPECT_TRUE(after.howTo == before.howTo);
}

TEST(Drawing, EveryScenesDrawingOnlyReads) {
    ResetGame();
    EnterTitleScreen();
    gFadeAlpha = 0;
    RunFrames(70);  // the PRESS START blink has wrapped
    ExpectDrawingOnlyReads("title", [] { DrawTitle(); });
    gTitleMenuOpen = 1;
    gTitleMenuFadeIn = 1;
    RunFrames(3);
    ExpectDrawingOnlyReads("title menu", [] { DrawTitle(); });

    ResetGame();
    EnterSelectScreen();
    gFadeAlpha = 0;
    RunFrames(30);
    ExpectDrawingOnlyReads("selection", [] { DrawSelectScreen(); });

    ResetGame();
    gArcadeMode = 1;
    gArcadeStage = 2;
    gP2.charId = CHAR_SOUHA;
    EnterArcadeVersus();
    gFadeAlpha = 0;
    RunFrames(65);  // the prompt's blink has wrapped
    ExpectDrawingOnlyReads("arcade versus", [] { DrawArcadeVersus(); });

    // The boss beaten: the clear picture and its blinking text after the zoom.
    ResetGame();
    gArcadeMode = 1;
    gArcadeStage = ARCADE_BOSS_STAGE;
    gP1.won = 1;
    EnterResultScreen();
    gFadeAlpha = 0;
    RunFrames(120);
    ASSERT_EQ(gResultZoomPhase, 0);
    ExpectDrawingOnlyReads("arcade clear", [] { DrawResultScreen(); });
    gArcadeStage = ARCADE_BOSS_STAGE - 1;
    StartBossWarning();
    RunFrames(10);
    ExpectDrawingOnlyReads("boss warning", [] { DrawResultScreen(); });

    // A bout under way, paused with the window open.
    EnterBout(PANEL_FIRE, CHAR_BAKUZAN, CHAR_SOUIN);
    SkipToFight();
    StepBouts(30, BTN_A, BTN_UP);
    StepBouts(10, BTN_B, BTN_C);
    gPaused = 1;
    StepBouts(15);
    ExpectDrawingOnlyReads("bout", [] { DrawBattle(); });
}

}  // namespace
