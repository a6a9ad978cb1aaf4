// The HUD strips with names, gauges and numbers, the super move's name
// during the cut-in, the ready / start / end banners and the pause window.
#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout_view/bout_view.h"
#include "bout_view/move_names.h"
#include "bout_view/render_parts.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "services/screen_boxes.h"
#include "services/game_words.h"

namespace {

constexpr int SUPER_KINDS = 13;
constexpr int NAME_Y = 415;
constexpr int P1_NAME_X = 110;
constexpr int FONT_SIZE = 15;
constexpr int HP_GAUGE_W = 200;
constexpr int SP_GAUGE_W = 100;

// Where side 2 writes each super's name (right-aligned by hand), by kind
// 1..13: the level-1 supers, then the level-2 supers.
const int SUPER_NAME_P2_X[2][SUPER_KINDS] = {
    {425, 425, 485, 395, 410, 410, 395, 485, 395, 485, 470, 335, 410},
    {365, 410, 470, 410, 410, 350, 380, 395, 395, 485, 365, 395, 395},
};

constexpr int BOSS_SUPER_X = 425;

// The gauges divide by a step of the maximum; a maximum below one step
// would divide by zero, so the step is at least 1.
int GaugeWidth(int shown, int maximum, int width) {
    const int step = maximum / width;
    return shown / (step > 0 ? step : 1);
}

// Digits least significant first, `spacing` pixels further left each; at
// least one digit, so 0 shows a single zero.
template <int N>
void DrawNumber(int value, int rightX, int y, int spacing, const int (&digits)[N]) {
    int rest = value > 0 ? value : 0;
    int x = rightX;
    do {
        DrawPlain(x, y, Cell(digits, rest % 10));
        rest /= 10;
        x -= spacing;
    } while (rest > 0);
}

void DrawHpGauges() {
    const int w1 = GaugeWidth(gP1.hpShown, gP1.maxHp, HP_GAUGE_W);
    const int w2 = GaugeWidth(gP2.hpShown, gP2.maxHp, HP_GAUGE_W);
    // The source height follows the strip, so the gauge grows in as it slides.
    DrawRectGraph(80, gUiTopY + 20, w1 - HP_GAUGE_W, 0, HP_GAUGE_W, gUiTopY + 20, gImgHpGauge, TRUE, FALSE);
    DrawRectGraph(360, gUiTopY + 20, 0, 0, w2, gUiTopY + 20, gImgHpGauge, TRUE, TRUE);
}

void DrawHpNumber(const Fighter& f) { DrawNumber(f.hpShown, f.hpNumberX, OwnPanel(f).y + 51, 20, gImgDigitsHp); }

void DrawSuperGauges() {
    const int w1 = GaugeWidth(gP1.superGaugeShown, gP1.superGaugeMax, SP_GAUGE_W);
    const int w2 = GaugeWidth(gP2.superGaugeShown, gP2.superGaugeMax, SP_GAUGE_W);
    DrawRectGraph(100, 440, w1 - SP_GAUGE_W, 0, SP_GAUGE_W, 15, gImgSpGauge, TRUE, FALSE);
    DrawRectGraph(440, 440, 0, 0, w2, 15, gImgSpGauge, TRUE, TRUE);
}

void DrawSuperIcon(const Fighter& f, int x) {
    if (f.charId == CHAR_BOSS) {
        if (f.superGauge >= SUPER_GAUGE_MAX) DrawPlain(x, 398, gImgSpIcon[0]);
    } else if (f.superGauge >= SUPER_GAUGE_MAX) {
        DrawPlain(x, 398, gImgSpIcon[1]);
    } else if (f.superGauge >= SUPER_GAUGE_LEVEL1) {
        DrawPlain(x, 398, gImgSpIcon[0]);
    }
}

void DrawSpBar(const Fighter& f) {
    const PanelCell& own = OwnPanel(f);
    if (f.sp < SP_MAX) {
        DrawPlain(own.x + 23, own.y + 40, gImgCtg[0]);
        DrawRectGraph(own.x + 24, own.y + 40, 0, 0, f.sp, 7, gImgCtg[1], TRUE, TRUE);
    } else {
        DrawPlain(own.x + 23, own.y + 40, gImgCtg[2]);
    }
}

void DrawCombo(const Fighter& f) {
    if (f.comboCount < 2) return;
    const int x = f.comboShownX + f.comboSlide;
    DrawNumber(f.comboCount, x, 100, 30, gImgDigitsCombo);
    DrawPlain(x + 30, 110, gImgComboLabel);
}

// The running super's level (0 or 1) and kind, when it has a name.
bool RunningSuper(const Fighter& f, int* level, int* kind) {
    *kind = f.superTier == 2 ? f.super2Kind : f.super1Kind;
    *level = f.superTier - 1;
    return (f.superTier == 1 || f.superTier == 2) && *kind >= 1 && *kind <= SUPER_KINDS;
}

}  // namespace

void DrawHud() {
    DrawPlain(0, gUiTopY, gImgBattleUi1);
    DrawPlain(0, gUiBottomY, gImgBattleUi2);
    DrawPlain(12, gUiTopY + 20, Cell(gImgCharName, gP1.charId));
    DrawPlain(558, gUiTopY + 20, Cell(gImgCharName, 18 + gP2.charId));
    DrawHpGauges();
    DrawHpNumber(gP1);
    DrawHpNumber(gP2);
    DrawSuperGauges();
    DrawSuperIcon(gP1, 26);
    DrawSuperIcon(gP2, 554);
    DrawSpBar(gP1);
    DrawSpBar(gP2);
    DrawCombo(gP1);
    DrawCombo(gP2);
}

void DrawSuperName() {
    if (gSuperPhase != SUPER_CUTIN) return;
    SetFontSize(FONT_SIZE);
    int level = 0, kind = 0;
    if (gP1.superActive == 1 && RunningSuper(gP1, &level, &kind))
        DrawString(P1_NAME_X, NAME_Y, MoveName(kind, SLOT_SUPER1 + level), ColorWhite, 0);
    if (gP2.superActive == 1) {
        if (RunningSuper(gP2, &level, &kind))
            DrawString(SUPER_NAME_P2_X[level][kind - 1], NAME_Y, MoveName(kind, SLOT_SUPER1 + level), ColorWhite, 0);
        if (gP2.charId == CHAR_BOSS && gP2.bossForm == 0) DrawString(BOSS_SUPER_X, NAME_Y, BOSS_SUPER_NAME, ColorWhite, 0);
    }
}

void DrawBanners() {
    if (gBattlePhase == PHASE_READY && gReadyCount != 0) {
        DrawPlain(120, 170, gImgReady);
        DrawRectGraph(136, 290, 0, 0, gPhaseTimer, 15, gImgReadyGauge, TRUE, FALSE);
    } else if (gBattlePhase == PHASE_READY) {
        DrawPlain(gStartBannerX, 140, gImgBattleStart[0]);
        DrawPlain(320, gStartBannerY, gImgBattleStart[1]);
    } else if (gBattlePhase == PHASE_END) {
        DrawPlain(gEndBannerX, 175, gImgBattleEnd);
    }
}

void DrawPauseWindow() {
    if (gPaused != 1) return;
    DarkenScreen();
    DrawExtendGraph(gPauseLeft, gPauseTop, gPauseRight, gPauseBottom, gImgPauseBack, TRUE);
    if (PauseWindowOpen()) DrawPlain(200, gPauseCursorY, Cell(gImgPauseCursor, gMenuCursor));
}
