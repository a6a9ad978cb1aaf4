#include "screens/arcade_vs.h"

#include "battle/battle_state.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "shell/assets.h"
#include "shell/shell.h"

ArcadeVersusScreen gArcadeVersus;

namespace {

constexpr double kZoomStart = 5.0;
constexpr double kZoomEnd = 1.0;
constexpr double kZoomStep = 0.5;  // 5.0 reaches 1.0 in eight frames
constexpr int kP1Start = -260;
constexpr int kP1End = 10;
constexpr int kP2Start = 640;
constexpr int kP2End = 370;
constexpr int kSlideStep = 30;     // both portraits arrive after nine frames
constexpr int kPromptShown = 30;   // prompt shown while the counter is at most this
constexpr int kPromptCycle = 60;
constexpr int kPortraitY = 110;
constexpr int kNameRowX = 345;
constexpr int kNameRowStep = 30;
constexpr int kNameRowY = 10;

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
        DrawGraph(kNameRowX + kNameRowStep * i, kNameRowY, gImgArcadeCharName[id], TRUE);
    }
}

}  // namespace

void EnterArcadeVersus() {
    gVsZoom = kZoomStart;
    gVsP1X = kP1Start;
    gVsP2X = kP2Start;
    if (gArcadeStage >= 1 && gArcadeStage <= ARCADE_BOSS_STAGE) gArcadeOpponents[gArcadeStage - 1] = gP2.charId;
    gScene = SCENE_ARCADE_VS;
}

void RunArcadeVersus() {
    DrawArcadeVersus();
    if (gFadeAlpha <= 0) ArcadeVersusInput();
    const int music = gArcadeStage == ARCADE_BOSS_STAGE ? gBgmBossArcade : gBgmArcade;
    if (!SoundPlaying(music)) PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
    if (gVsZoom > kZoomEnd) gVsZoom -= kZoomStep;
    gVsP1X = StepToward(gVsP1X, kP1End, kSlideStep);
    gVsP2X = StepToward(gVsP2X, kP2End, kSlideStep);
}

void DrawArcadeVersus() {
    DrawGraph(0, 0, gImgResultBack, TRUE);
    DrawGraph(gVsP1X, kPortraitY, gImgResultChar[PortraitCell(gP1.charId)], TRUE);
    DrawGraph(gVsP2X, kPortraitY, gImgResultChar[PortraitCell(gP2.charId)], TRUE);
    DrawGraph(0, 0, gImgArcadeUi, TRUE);
    gVsBlink += 1;
    if (gVsBlink <= kPromptShown) DrawGraph(45, 425, gImgPressButton, TRUE);
    else if (gVsBlink >= kPromptCycle) gVsBlink = 0;
    DrawGraph(90, 15, gImgStageNumber[StageIndex()], TRUE);
    DrawOpponentRow();
    DrawRotaGraph(320, 240, gVsZoom, 0.0, gImgArcadeVs, TRUE, FALSE);
}

// Only player 1 answers; the computer opponent has no say.
void ArcadeVersusInput() {
    gP1.padPrev = gP1.padNow;
    gP1.padNow = GetJoypadInputState(gP1.padType);
    gP1.padPressed = gP1.padNow & ~gP1.padPrev;
    const bool confirm = (gP1.controlType == CONTROL_KEYBOARD && gP1.framesStart == 1) ||
                         (gP1.controlType == CONTROL_PAD && gP1.framesC == 1);
    if (!confirm) return;
    gFadingOut = 1;
    PlayEffect(gSndBattleStart);
}
