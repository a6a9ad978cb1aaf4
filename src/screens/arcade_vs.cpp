#include "screens/arcade_vs.h"

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"

ArcadeVersusScreen gArcadeVersus;

namespace {

constexpr double ZOOM_START = 5.0;
constexpr double ZOOM_END = 1.0;
constexpr double ZOOM_STEP = 0.5;  // 5.0 reaches 1.0 in eight frames
constexpr int P1_START = -260;
constexpr int P1_END = 10;
constexpr int P2_START = 640;
constexpr int P2_END = 370;
constexpr int SLIDE_STEP = 30;     // both portraits arrive after nine frames
constexpr int PROMPT_SHOWN = 30;   // prompt shown while the counter is at most this
constexpr int PROMPT_CYCLE = 60;   // frames of one blink: the counter runs 1..60
constexpr int PORTRAIT_Y = 110;
constexpr int NAME_ROW_X = 345;
constexpr int NAME_ROW_STEP = 30;
constexpr int NAME_ROW_Y = 10;

int PortraitCell(int charId) { return charId >= 0 && charId < 18 ? charId : 0; }

// The stage number as an index into the run's tables, kept on them.
int StageIndex() {
    if (gArcadeStage < 1) return 0;
    return gArcadeStage > ARCADE_BOSS_STAGE ? ARCADE_BOSS_STAGE - 1 : gArcadeStage - 1;
}

void DrawOpponentRow() {
    for (int i = 0; i <= StageIndex(); ++i) {
        const int id = gArcadeOpponents[i];
        if (id < 0 || id > CHAR_BOSS) continue;
        DrawGraph(NAME_ROW_X + NAME_ROW_STEP * i, NAME_ROW_Y, gImgArcadeCharName[id], TRUE);
    }
}

}  // namespace

void EnterArcadeVersus() {
    gVsZoom = ZOOM_START;
    gVsP1X = P1_START;
    gVsP2X = P2_START;
    if (gArcadeStage >= 1 && gArcadeStage <= ARCADE_BOSS_STAGE) gArcadeOpponents[gArcadeStage - 1] = gP2.charId;
    gScene = SCENE_ARCADE_VS;
}

void RunArcadeVersus() {
    // The prompt's blink steps before the drawing, which shows its new value.
    gVsBlink = gVsBlink >= PROMPT_CYCLE ? 1 : gVsBlink + 1;
    DrawArcadeVersus();
    if (gFadeAlpha <= 0) ArcadeVersusInput();
    const int music = gArcadeStage == ARCADE_BOSS_STAGE ? gBgmBossArcade : gBgmArcade;
    LoopUnlessPlaying(music);
    if (gVsZoom > ZOOM_END) gVsZoom -= ZOOM_STEP;
    gVsP1X = StepToward(gVsP1X, P1_END, SLIDE_STEP);
    gVsP2X = StepToward(gVsP2X, P2_END, SLIDE_STEP);
}

void DrawArcadeVersus() {
    DrawGraph(0, 0, gImgResultBack, TRUE);
    DrawGraph(gVsP1X, PORTRAIT_Y, gImgResultChar[PortraitCell(gP1.charId)], TRUE);
    DrawGraph(gVsP2X, PORTRAIT_Y, gImgResultChar[PortraitCell(gP2.charId)], TRUE);
    DrawGraph(0, 0, gImgArcadeUi, TRUE);
    if (gVsBlink <= PROMPT_SHOWN) DrawGraph(45, 425, gImgPressButton, TRUE);
    DrawGraph(90, 15, gImgStageNumber[StageIndex()], TRUE);
    DrawOpponentRow();
    DrawRotaGraph(320, 240, gVsZoom, 0.0, gImgArcadeVs, TRUE, FALSE);
}

// Only player 1 answers; the computer opponent has no say.
void ArcadeVersusInput() {
    gP1.padPrev = gP1.padNow;
    gP1.padNow = GetJoypadInputState(gP1.padType);
    gP1.padPressed = gP1.padNow & ~gP1.padPrev;
    if (!SideConfirmPressed(gP1)) return;
    gFadingOut = 1;
    PlayOnce(gSndBattleStart);
}
