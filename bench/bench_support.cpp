#include "bench_support.h"

#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/bout_pictures.h"
#include "battle/flow.h"
#include "battle/panel_timers.h"
#include "battle/setup.h"
#include "kit/kit.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/shell.h"

bool StartBenchKit() {
    static bool started = false;  // one window for every benchmark of the run
    if (started) return true;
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
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = CONTROL_CPU;
    gP2.selectedControlType = CONTROL_CPU;
    gStageKind = stageKind;
    if (backgroundKind >= 0) gBackgroundKind = backgroundKind;
    else gBackgroundKind = stageKind == STAGE_RANDOM_PANELS ? 0 : stageKind;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    PrepareBoutPictures();
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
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

void UpdateBoutFrame() {
    ++gBattleFrame;
    UpdateBattle();
    UpdatePanelEffectTimers();
    UpdateButtons(&gP1);
    UpdateButtons(&gP2);
}
