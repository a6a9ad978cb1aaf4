#include "screens/select.h"

#include <algorithm>
#include <initializer_list>

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/online_state.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"

SelectScreen gSelect;

bool OneSideChoosesControl() { return gArcadeMode == 1 || gTrainingMode == 1; }

void EnterSelectScreen() {
    gSelectStep = SELECT_P1_CONTROL;
    gSelectPanelShown = 1;
    for (Fighter* f : {&gP1, &gP2}) {
        f->decided = 0;
        f->flashRecharge = 1;
        f->flashAlpha = 0;
        f->controlType = CONTROL_KEYBOARD;
        f->selectedControlType = CONTROL_KEYBOARD;
    }
    gLayerX1 = gLayerX2 = gLayerX3 = gLayerX4 = gLayerX5 = -300;
    gMenuLayerY = -100;
    gP1BannerX = -100;
    gP2BannerX = 100;
    gTipsFrameY = 480;
    gLayerAlpha = 0;
    gMenuLayerAlpha = 0;
    gStageCursor = 0;
    gStageKind = 0;
    gCtrlPanelX1 = gStagePanelX1 = PANEL_CLOSED_X1;
    gCtrlPanelY1 = gStagePanelY1 = PANEL_CLOSED_Y1;
    gCtrlPanelX2 = gStagePanelX2 = PANEL_CLOSED_X2;
    gCtrlPanelY2 = gStagePanelY2 = PANEL_CLOSED_Y2;
    gTipIndex = GetRand(TIP_COUNT - 1);
    gTipTimer = 0;
    gScene = SCENE_SELECT;
}

void EnterOnlineSelection() {
    EnterSelectScreen();
    Fighter& self = gOnline.localSide == 0 ? gP1 : gP2;
    self.controlType = self.selectedControlType = gOnline.localComputer ? CONTROL_CPU : CONTROL_KEYBOARD;
    EnterCharacterStep();
}

namespace {

// The character grid: pointer (top-left) ranges of its columns and rows,
// bounds inclusive, and the slot each cell holds.
struct Span {
    int low, high;
};
constexpr Span SLOT_COLUMNS[3] = {{202, 278}, {282, 358}, {362, 438}};
constexpr Span SLOT_ROWS[5] = {{80, 140}, {144, 204}, {208, 268}, {272, 332}, {336, 396}};
constexpr int RANDOM_SLOT = -1;
constexpr int NO_SLOT = -2;
constexpr int SLOT_CHARACTERS[5][3] = {
    {CHAR_BAKUZAN, CHAR_OUHAN, CHAR_CHIKUFUU},
    {CHAR_SODAME, CHAR_SOUIN, CHAR_TAIHOU},
    {CHAR_HATEN, RANDOM_SLOT, CHAR_OOKAMA},
    {CHAR_FUSOU, CHAR_NINJA, CHAR_SOUHA},
    {CHAR_HOUJU, CHAR_SHIMA, CHAR_ASSHUKU},
};
constexpr Span BACK_X = {0, 100};
constexpr Span BACK_Y = {0, 60};
// Arcade difficulty icons 1..3, tested with player 1's pointer.
constexpr Span DIFFICULTY_X = {501, 579};
constexpr Span DIFFICULTY_Y[3] = {{170, 230}, {270, 330}, {370, 430}};

constexpr int CONTROL_MARK_Y = 175;
constexpr int STAGE_MARK_STEP = 80;
constexpr int PANEL_STEP = 20;  // the control-type and stage panels open 20 pixels per update

bool Inside(const Span& span, int v) { return v >= span.low && v <= span.high; }

int SlotAt(int x, int y) {
    for (int row = 0; row < 5; ++row) {
        if (!Inside(SLOT_ROWS[row], y)) continue;
        for (int column = 0; column < 3; ++column)
            if (Inside(SLOT_COLUMNS[column], x)) return SLOT_CHARACTERS[row][column];
    }
    return NO_SLOT;
}

int DifficultyAt(const Fighter& f) {
    if (!Inside(DIFFICULTY_X, f.cursorX)) return 0;
    for (int i = 0; i < 3; ++i)
        if (Inside(DIFFICULTY_Y[i], f.cursorY)) return i + 1;
    return 0;
}

// The control-type steps put the mark on the chosen control type; the
// character step keeps the free pointer on the screen.
void PlacePointer(Fighter& self) {
    if (gSelectStep == SELECT_P1_CONTROL || gSelectStep == SELECT_P2_CONTROL) {
        if (OneSideChoosesControl()) {
            self.cursorX = gP1.controlType * 200 + 180;
        } else {
            gP1.cursorX = gP1.controlType * 120 + 160;
            gP2.cursorX = gP2.controlType * 120 + 160;
        }
        self.cursorY = CONTROL_MARK_Y;
    } else if (gSelectStep == SELECT_CHARACTERS) {
        self.cursorX = std::clamp(self.cursorX, 0, SELECT_POINTER_MAX_X);
        self.cursorY = std::clamp(self.cursorY, 0, SELECT_POINTER_MAX_Y);
    } else if (gSelectStep == SELECT_STAGE) {
        gStageMarkX = gStageCursor * STAGE_MARK_STEP;
    }
}

bool Playable(int charId) { return charId >= 0 && charId < PLAYABLE_CHARACTERS; }

// The random slot re-draws the id every third count of gSelectFrame until the
// side confirms, so the confirmed id is the one drawn last. An id that is not
// a playable one (the boss, left from an arcade run) is replaced at once, so
// the slot can never hand it on.
void HoverSlot(Fighter& self) {
    const int slot = SlotAt(self.cursorX, self.cursorY);
    if (slot >= 0) {
        self.charId = slot;
        self.portrait = slot;
        self.onCharacter = 1;
    } else if (slot == RANDOM_SLOT) {
        self.onCharacter = 1;
        self.portrait = RANDOM_SLOT_PORTRAIT;
        const bool drawing = gSelectStep == SELECT_CHARACTERS && self.decided == 0;
        if (drawing && (gSelectFrame % 3 == 0 || !Playable(self.charId))) self.charId = GetRand(PLAYABLE_CHARACTERS - 1);
    } else {
        self.onCharacter = 0;
    }
}

// The layers slide in one after another, then the menu layer and banners,
// then the control-type panel opens; the stage panel opens in the stage step.
void AnimateIntro() {
    gLayerAlpha = StepAlpha(gLayerAlpha, true, 20);
    int* layers[5] = {&gLayerX1, &gLayerX2, &gLayerX3, &gLayerX4, &gLayerX5};
    for (int* x : layers) {
        *x = StepToward(*x, 0, 50);
        if (*x != 0) break;
    }
    if (gLayerX5 == 0) {
        gMenuLayerAlpha = StepAlpha(gMenuLayerAlpha, true, 10);
        gMenuLayerY = StepToward(gMenuLayerY, 0, 5);
        gP1BannerX = StepToward(gP1BannerX, 0, 5);
        gP2BannerX = StepToward(gP2BannerX, 0, 5);
        gTipsFrameY = StepToward(gTipsFrameY, 400, 5);
    }
    if (gP1BannerX == 0) {
        gCtrlPanelX1 = StepToward(gCtrlPanelX1, 0, PANEL_STEP);
        gCtrlPanelX2 = StepToward(gCtrlPanelX2, 640, PANEL_STEP);
        if (gCtrlPanelX1 == 0) {
            gCtrlPanelY1 = StepToward(gCtrlPanelY1, 0, PANEL_STEP);
            gCtrlPanelY2 = StepToward(gCtrlPanelY2, 480, PANEL_STEP);
        }
    }
    if (gSelectStep == SELECT_STAGE) {
        gStagePanelX1 = StepToward(gStagePanelX1, 0, PANEL_STEP);
        gStagePanelX2 = StepToward(gStagePanelX2, 640, PANEL_STEP);
        if (gStagePanelX1 == 0) {
            gStagePanelY1 = StepToward(gStagePanelY1, 0, PANEL_STEP);
            gStagePanelY2 = StepToward(gStagePanelY2, 480, PANEL_STEP);
        }
    }
}

// The side input of the character and stage steps runs only once the panel
// in question has finished fading, and stops as soon as an input has moved
// the step on.
bool SideInputOpen(int step) {
    if (gSelectStep != step) return false;
    if (step == SELECT_CHARACTERS) return gSelectPanelAlpha == 0;
    if (step == SELECT_STAGE) return gSelectPanelAlpha == 255 && gStagePanelX1 == 0 && gStagePanelY1 == 0;
    return false;
}

void RunSelectInput() {
    const int step = gSelectStep;
    if (gOnline.active == 1) {
        if (SideInputOpen(step)) SelectOnlineInput();
        return;
    }
    if (step == SELECT_P1_CONTROL || step == SELECT_P2_CONTROL) {
        if (gSelectPanelAlpha == 255 && gCtrlPanelX1 == 0 && gCtrlPanelY1 == 0) SelectMenuInput();
        return;
    }
    if (!SideInputOpen(step)) return;
    SelectMenuInput();
    // Rechecked before each side: when player 1's input has already moved the
    // step on, player 2's buttons wait for the next panel.
    if (SideInputOpen(step)) SelectSideInput(&gP1, &gP2);
    if (SideInputOpen(step)) SelectSideInput(&gP2, &gP1);
}

}  // namespace

void RunSelectScreen() {
    DrawSelectScreen();
    if (gFadeAlpha <= 0) RunSelectInput();
    UpdateSelectSide(&gP1);
    UpdateSelectSide(&gP2);
    LoopUnlessPlaying(gBgmCharacterSelect);
}

// Runs once per side, so the shared animation below steps twice a frame.
void UpdateSelectSide(Fighter* self) {
    gSelectFrame += 1;
    gSelectPanelAlpha = StepAlpha(gSelectPanelAlpha, gSelectPanelShown == 1, 20);
    PlacePointer(*self);
    HoverSlot(*self);
    self->onBack = Inside(BACK_X, self->cursorX) && Inside(BACK_Y, self->cursorY) ? 1 : 0;
    // Versus play has no difficulty icons: a hover left from an arcade visit
    // must not turn a versus confirm into a difficulty choice.
    gDifficultyHover = gArcadeMode == 1 ? DifficultyAt(gP1) : 0;
    if (gFadeAlpha <= 0) AnimateIntro();
    self->flashAlpha = StepAlpha(self->flashAlpha, self->flashRecharge == 1, 20);
    if (gSelectStep == SELECT_CHARACTERS) {
        gTipTimer += 1;
        if (gTipTimer >= TIP_FRAMES) {
            gTipIndex = GetRand(TIP_COUNT - 1);
            gTipTimer = 0;
        }
    }
}
