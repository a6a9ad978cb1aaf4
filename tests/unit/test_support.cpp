#include "test_support.h"

#include "battle/battle_state.h"
#include "kit/kit.h"
#include "screens/arcade_vs.h"
#include "screens/opening.h"
#include "screens/result.h"
#include "screens/select.h"
#include "screens/title.h"
#include "shell/input.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "shell/shell.h"

namespace {

// The screens' own globals, at their program-start values.
void ResetScreenGlobals() {
    gTitleMenuOpen = gTitleCursor = gTitleCursorY = gTitleMenuAlpha = gTitleMenuFadeIn = 0;
    gTitleMenuX = gPressStartBlink = 0;
    gHowToPage = 0;
    gMenuPadNow = gMenuPadPrev = gMenuPadPressed = 0;
    gArcadeDifficulty = 2;
    gDifficultyHover = gSelectPanelShown = gSelectPanelAlpha = gSelectFrame = 0;
    gTipIndex = gTipTimer = 0;
    gVsZoom = 0.0;
    gVsP1X = gVsP2X = gVsBlink = 0;
    gClearBlink = 0;
    gWarningBandsShown = gWarningTimer = 0;
}

}  // namespace

void ResetGame() {
    FakeKitReset();
    gBout = Bout();
    gScene = SCENE_LOADING;
    gFadeAlpha = 255;
    gFadingOut = 0;
    gArcadeMode = 0;
    gArcadeStage = 0;
    for (int& o : gArcadeOpponents) o = 0;
    gOpeningTimer = 0;
    gSelectStep = 0;
    gStageCursor = 0;
    gArcadeWarning = 0;
    ResetScreenGlobals();
    gLoadFrame = 0;
    LoadImages();
    LoadSounds();
    FakeClearCalls();
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFramePass();
}

void Hold(int source, int bits) { FakeSetInput(source, bits); }

void ReleaseAll() {
    FakeSetInput(DX_INPUT_KEY, 0);
    FakeSetInput(DX_INPUT_PAD1, 0);
    FakeSetInput(DX_INPUT_PAD2, 0);
}
