#include "bench_support.h"

#include <cstdlib>

#include "bout/battle_state.h"
#include "bout_view/bout_pictures.h"
#include "bout/bout_step.h"
#include "bout_view/bout_view.h"
#include "kit/kit.h"
#include "screens/loading.h"
#include "services/asset_catalogue.h"
#include "services/assets.h"
#include "services/input.h"
#include "screens/scene_machine.h"

bool StartBenchKit() {
    static bool started = false;  // one window for every benchmark of the run
    if (started) return true;
    // A program that started the game itself (the start-up benchmark) has
    // loaded the catalogue already.
    if (*kImageCatalogue[0].handles > 0) {
        started = true;
        return true;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (DxLib_Init() == -1) return false;
    SetWaitVSyncFlag(FALSE);  // measure the work, not the pacing
    // As the loading scene does, then everything decoded before measuring.
    gScene = SCENE_LOADING;
    gLoadFrame = 0;
    RunLoadingScene();
    WaitHandleASyncLoadAll();
    started = true;
    return true;
}

void StartBenchBout(int p1Char, int p2Char, int stageKind, int backgroundKind) {
    // The bout's pictures are made resident as the game does, which needs the
    // catalogue loaded: without it every row would count as failed.
    StartBenchKit();
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = CONTROL_CPU;
    gP2.selectedControlType = CONTROL_CPU;
    gStageKind = stageKind;
    if (backgroundKind >= 0) gBackgroundKind = backgroundKind;
    else gBackgroundKind = stageKind == STAGE_RANDOM_PANELS ? 0 : stageKind;
    BoutStart start;
    start.seed = GetRandState();
    SetUpBout(start);
    EnterBoutView();
    PrepareBoutPictures();
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
    gBout.fade = 0;
    gUiTopY = 0;
    gUiBottomY = 0;
    gScene = SCENE_BATTLE;
    gFadeAlpha = 0;
    gFadingOut = 0;
}

void StartBenchBossBout(int p1Char) {
    gP2.isBoss = 1;
    gP2.bossForm = 0;
    StartBenchBout(p1Char, CHAR_BOSS, 0);
}

void UpdateBoutFrame() { StepBout(BoutInput()); }
