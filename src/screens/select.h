// The selection screen: control types, characters (and arcade difficulty), stage.
#pragma once

struct Fighter;

// Steps of gSelectStep.
enum SelectStep {
    SELECT_P1_CONTROL = 0,
    SELECT_P2_CONTROL = 1,  // versus only
    SELECT_CHARACTERS = 2,
    SELECT_STAGE = 3,       // versus only
    SELECT_DONE = 4,        // fading out into the bout
};

// The character step's pointer stays within 0..SELECT_POINTER_MAX_X x 0..SELECT_POINTER_MAX_Y.
constexpr int SELECT_POINTER_MAX_X = 584;
constexpr int SELECT_POINTER_MAX_Y = 424;
constexpr int SELECT_POINTER_STEP = 10;  // pixels per frame per held direction
constexpr int RANDOM_SLOT_PORTRAIT = 17; // portrait cell of the random slot
constexpr int TIP_COUNT = 30;
// A closed panel is a thin bar at the screen's centre; it opens to 0..640 x 0..480.
constexpr int PANEL_CLOSED_X1 = 320;
constexpr int PANEL_CLOSED_Y1 = 237;
constexpr int PANEL_CLOSED_X2 = 320;
constexpr int PANEL_CLOSED_Y2 = 243;
constexpr int TIP_FRAMES = 300;          // counted twice per frame: a new tip every 150 frames

extern int gSelectStep;
extern int gStageCursor;       // 0..7
extern int gArcadeDifficulty;  // 1..3
extern int gDifficultyHover;   // 0 none, 1..3
extern int gSelectPanelShown;
extern int gSelectPanelAlpha;
extern int gCtrlPanelX1, gCtrlPanelY1, gCtrlPanelX2, gCtrlPanelY2;
extern int gStagePanelX1, gStagePanelY1, gStagePanelX2, gStagePanelY2;
extern int gStageMarkX;
extern int gSelectFrame;
extern int gTipIndex;
extern int gTipTimer;
extern int gLayerAlpha;
extern int gLayerX1, gLayerX2, gLayerX3, gLayerX4, gLayerX5;
extern int gMenuLayerAlpha;
extern int gMenuLayerY;
extern int gP1BannerX, gP2BannerX;
extern int gTipsFrameY;

void EnterSelectScreen();
void RunSelectScreen();
void DrawSelectScreen();
void SelectMenuInput();
void SelectSideInput(Fighter* self, Fighter* other);
void UpdateSelectSide(Fighter* self);
