#include "screens/result.h"

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "services/input.h"
#include "services/screen_boxes.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"

ResultScreen gResult;

namespace {

constexpr int MENU_ITEMS = 3;
constexpr int ITEM_NEXT = 0;    // rematch, or the next arcade stage
constexpr int ITEM_TITLE = 2;
constexpr int CURSOR_TOP_Y = 115;
constexpr int CURSOR_ROW_HEIGHT = 85;
constexpr int CURSOR_X = 80;
constexpr int ALPHA_STEP = 20;
constexpr int SLIDE_STEP = 50;
constexpr int PORTRAIT_STOP = 350;
constexpr int PORTRAIT_Y = 80;
constexpr int OUTCOME_X = 125;
constexpr int OUTCOME_Y = 400;
constexpr int CLEAR_TEXT_SHOWN = 30;  // the last-result text shows while the counter is at most this
constexpr int CLEAR_TEXT_CYCLE = 60;  // frames of one blink: the counter runs 1..60
constexpr int WARNING_FRAMES = 90;
constexpr int WARNING_BANDS_STEP = 40;
constexpr int WARNING_BLINK_STEP = 10;
constexpr int WARNING_SCROLL_STEP = 3;
constexpr int NO_OUTCOME = -1;

// The outcome text cell from the two `won` flags: player 1, player 2, both
// (a double knock-out); none when neither has won.
int OutcomeCell() {
    if (gP1.won == 1 && gP2.won == 1) return 2;
    if (gP1.won == 1) return 0;
    if (gP2.won == 1) return 1;
    return NO_OUTCOME;
}

// The winner, when exactly one side has won.
const Fighter* Winner() {
    if (gP1.won == 1 && gP2.won != 1) return &gP1;
    if (gP2.won == 1 && gP1.won != 1) return &gP2;
    return nullptr;
}

bool ArcadePlayerWon() { return gArcadeMode == 1 && Winner() == &gP1; }

// After the boss is beaten the run is over: only the way to the title is left.
bool CursorForcedToTitle() { return gArcadeMode == 1 && gArcadeStage == ARCADE_BOSS_STAGE && gP2.won != 1; }

// Stage 5 won and the run goes on: the boss is announced first. Only a win
// of player 1 alone leads on to the boss (a double knock-out replays the
// stage), so only that win is announced.
bool BossWarningDue() {
    return gArcadeMode == 1 && gArcadeStage == ARCADE_BOSS_STAGE - 1 && gMenuCursor == ITEM_NEXT &&
           Winner() == &gP1;
}

void MoveCursor(bool up, bool down) {
    if (up) {
        gMenuCursor = WrapPrev(gMenuCursor, MENU_ITEMS);
        PlayOnce(gSndSelect);
    } else if (down) {
        gMenuCursor = WrapNext(gMenuCursor, MENU_ITEMS);
        PlayOnce(gSndSelect);
    }
}

// A versus rematch starts with the battle fanfare; everything else is a plain decide.
void ConfirmMenu() {
    gFadingOut = 1;
    PlayOnce(gMenuCursor == ITEM_NEXT && gArcadeMode == 0 ? gSndBattleStart : gSndDecide);
}

bool BothComputers() {
    const auto computer = [](const Fighter& f) { return f.controlType == CONTROL_CPU || f.controlType == CONTROL_CONFUSED; };
    return computer(gP1) && computer(gP2);
}

void DrawWithAlpha(int alpha, int x, int y, int picture) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawGraph(x, y, picture, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Stage 6 won: once the outcome has zoomed, the clear picture replaces the menu.
bool ArcadeClearShown() { return gResultZoomPhase == 0 && ArcadePlayerWon() && gArcadeStage == ARCADE_BOSS_STAGE; }

// The clear picture and the blinking last-result text.
void DrawArcadeClear() {
    DrawWithAlpha(gClearAlpha, gClearX, 0, gImgArcadeClear);
    if (gClearBlink <= CLEAR_TEXT_SHOWN) DrawGraph(100, 310, gImgLastResultText, TRUE);
}

void DrawMenuPanels(int firstPanel, const int* cursors) {
    DrawWithAlpha(gResultPanel1Alpha, gResultPanel1X, 0, firstPanel);
    DrawWithAlpha(gResultPanel2Alpha, gResultPanel2X, 0, gImgResult2);
    DrawWithAlpha(gResultPanel3Alpha, gResultPanel3X, 0, gImgResult3);
    if (gResultPanel3X == 0) DrawGraph(CURSOR_X, gResultCursorY, cursors[ClampIndex(gMenuCursor, MENU_ITEMS)], TRUE);
}

// The screen after the zoom: portrait, bars, panels or the clear picture, outcome.
void DrawResultMenu() {
    const Fighter* winner = Winner();
    if (winner != nullptr) {
        DrawWithAlpha(gResultPortraitAlpha, gResultPortraitX, PORTRAIT_Y, gImgResultChar[ClampIndex(winner->charId, 18)]);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gResultBarsAlpha);
    DrawGraph(gResultTopX, 0, gImgResultTop, TRUE);
    DrawGraph(gResultBottomX, 0, gImgResultBottom, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    if (ArcadeClearShown()) DrawArcadeClear();
    else if (ArcadePlayerWon()) DrawMenuPanels(gImgResult1Arcade, gImgArcadeResultCursor);
    else DrawMenuPanels(gImgResult1Normal, gImgResultCursor);
    const int outcome = OutcomeCell();
    if (gResultBottomX == 0 && outcome != NO_OUTCOME) DrawGraph(OUTCOME_X, OUTCOME_Y, gImgResultText[outcome], TRUE);
}

void DrawZoomingOutcome() {
    const int outcome = OutcomeCell();
    if (outcome == NO_OUTCOME) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gResultZoomAlpha);
    DrawRotaGraph(320 + gResultZoomShift, 240, gResultZoom, 0.0, gImgResultText[outcome], TRUE, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawBossWarning() {
    DarkenScreen();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gWarningBandsAlpha);
    DrawGraph(-gWarningScroll, 153, gImgWarning2, TRUE);
    DrawGraph(SCREEN_W - gWarningScroll, 153, gImgWarning2, TRUE);
    DrawGraph(gWarningScroll, 303, gImgWarning2, TRUE);
    DrawGraph(gWarningScroll - SCREEN_W, 303, gImgWarning2, TRUE);
    DrawGraph(0, 195, gImgWarning1[0], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gWarningBlinkAlpha);
    DrawGraph(0, 195, gImgWarning1[1], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// One panel's slide: alpha up, x toward 0.
void SlidePanel(int& x, int& alpha) {
    alpha = StepAlpha(alpha, true, ALPHA_STEP);
    x = StepToward(x, 0, SLIDE_STEP);
}

}  // namespace

void EnterResultScreen() {
    gResultZoom = 5.0;
    gResultZoomPhase = 1;
    gResultZoomShift = 0;
    gResultZoomAlpha = 255;
    gResultZoomFadeIn = 1;
    gWarningScroll = 0;
    gWarningBandsAlpha = 0;
    gWarningBlinkAlpha = 0;
    gWarningBlinkRising = 1;
    gResultBarsAlpha = 0;
    gResultTopX = -300;
    gResultBottomX = 300;
    gResultPanel1X = gResultPanel2X = gResultPanel3X = -300;
    gResultPanel1Alpha = gResultPanel2Alpha = gResultPanel3Alpha = 0;
    gResultPortraitX = 650;
    gResultPortraitAlpha = 0;
    gClearX = -300;
    gClearAlpha = 0;
    gScene = SCENE_RESULT;
}

void RunResultScreen() {
    // The last-result text's blink steps on the frames the clear picture is
    // drawn, before the drawing, which shows its new value.
    if (ArcadeClearShown()) gClearBlink = gClearBlink >= CLEAR_TEXT_CYCLE ? 1 : gClearBlink + 1;
    DrawResultScreen();
    if (gArcadeWarning == 1) {
        UpdateBossWarning();
    } else {
        if (gResultPanel3X == 0 && gFadeAlpha <= 0) {
            if (BothComputers()) {
                ResultMenuPadInput();
            } else {
                ResultSideInput(&gP1);
                // A confirm by player 1 ends the menu: player 2 cannot move
                // the cursor that the transition is about to read.
                if (gFadingOut == 0 && gArcadeWarning == 0) ResultSideInput(&gP2);
            }
        }
        LoopUnlessPlaying(gBgmResult);
    }
    gResultCursorY = gMenuCursor * CURSOR_ROW_HEIGHT + CURSOR_TOP_Y;
    UpdateResultZoom();
    if (gResultZoomPhase == 0) UpdateResultSlide();
}

void DrawResultScreen() {
    DrawGraph(0, 0, gImgResultBack, TRUE);
    if (gResultZoomPhase == 0) DrawResultMenu();
    if (gResultZoomPhase == 1) DrawZoomingOutcome();
    if (gArcadeWarning == 1) DrawBossWarning();
}

void ResultSideInput(Fighter* f) {
    if (f->controlType == CONTROL_CPU) return;
    if (CursorForcedToTitle()) gMenuCursor = ITEM_TITLE;
    else MoveCursor(f->framesUp == 1, f->framesDown == 1);
    if (!SideConfirmPressed(*f)) return;
    if (BossWarningDue()) StartBossWarning();
    else ConfirmMenu();
}

void ResultMenuPadInput() {
    ReadMenuPad();
    MoveCursor((gMenuPadPressed & PAD_INPUT_UP) != 0, (gMenuPadPressed & PAD_INPUT_DOWN) != 0);
    if (gMenuPadPressed & PAD_INPUT_10) ConfirmMenu();
}

void EndBossWarning() {
    gArcadeWarning = 0;
    gWarningBandsAlpha = 0;
    gWarningBandsShown = 0;
}

void StartBossWarning() {
    gArcadeWarning = 1;
    gWarningBandsShown = 1;
    gWarningTimer = WARNING_FRAMES;
    gWarningScroll = 0;
    PlayOnce(gSndBossStormed);
}

void UpdateBossWarning() {
    gWarningTimer -= 1;
    if (gWarningTimer <= 0) {
        gFadingOut = 1;
        if (gWarningTimer == 0) PlayOnce(gSndBattleStart);
    }
    gWarningBandsAlpha = StepAlpha(gWarningBandsAlpha, gWarningBandsShown == 1, WARNING_BANDS_STEP);
    gWarningBlinkAlpha = StepAlpha(gWarningBlinkAlpha, gWarningBlinkRising == 1, WARNING_BLINK_STEP);
    if (gWarningBlinkAlpha >= 255) gWarningBlinkRising = 0;
    else if (gWarningBlinkAlpha <= 0) gWarningBlinkRising = 1;
    gWarningScroll += WARNING_SCROLL_STEP;
    if (gWarningScroll >= SCREEN_W) gWarningScroll = 0;
}

void UpdateResultZoom() {
    if (gResultZoomPhase == 1) {
        const bool faded = gResultZoomAlpha == 0;
        gResultZoom -= gResultZoom > 2.0 ? 0.3 : 0.01;
        if (gResultZoom <= 1.5) {
            gResultZoomShift += 15;
            gResultZoomFadeIn = 0;
        }
        if (faded) gResultZoomPhase = 0;
    }
    gResultZoomAlpha = StepAlpha(gResultZoomAlpha, gResultZoomFadeIn == 1, ALPHA_STEP);
}

void UpdateResultSlide() {
    gResultBarsAlpha = StepAlpha(gResultBarsAlpha, true, ALPHA_STEP);
    gResultTopX = StepToward(gResultTopX, 0, SLIDE_STEP);
    gResultBottomX = StepToward(gResultBottomX, 0, SLIDE_STEP);
    if (gResultTopX != 0) return;
    SlidePanel(gResultPanel1X, gResultPanel1Alpha);
    if (gResultPanel1X == 0) SlidePanel(gResultPanel2X, gResultPanel2Alpha);
    if (gResultPanel2X == 0) SlidePanel(gResultPanel3X, gResultPanel3Alpha);
    gResultPortraitAlpha = StepAlpha(gResultPortraitAlpha, true, ALPHA_STEP);
    gResultPortraitX = StepToward(gResultPortraitX, PORTRAIT_STOP, SLIDE_STEP);
    gClearAlpha = StepAlpha(gClearAlpha, true, ALPHA_STEP);
    gClearX = StepToward(gClearX, 0, SLIDE_STEP);
}
