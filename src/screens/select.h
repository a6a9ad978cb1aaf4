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

// The selection screen's state; default-constructed it is the program start.
// Each side's pointer and choice live in its Fighter, the stage choice and
// the arcade difficulty with the scene machine (shell.h), which the bout and
// the computer opponent read.
struct SelectScreen {
    int step = SELECT_P1_CONTROL;  // SelectStep
    int difficultyHover = 0;       // 0 none, 1..3
    int panelShown = 0;
    int panelAlpha = 0;
    int ctrlPanelX1 = 0, ctrlPanelY1 = 0, ctrlPanelX2 = 0, ctrlPanelY2 = 0;
    int stagePanelX1 = 0, stagePanelY1 = 0, stagePanelX2 = 0, stagePanelY2 = 0;
    int stageMarkX = 0;
    int frame = 0;
    int tipIndex = 0;
    int tipTimer = 0;
    int layerAlpha = 0;
    int layerX1 = 0, layerX2 = 0, layerX3 = 0, layerX4 = 0, layerX5 = 0;
    int menuLayerAlpha = 0;
    int menuLayerY = 0;
    int p1BannerX = 0, p2BannerX = 0;
    int tipsFrameY = 0;

    bool operator==(const SelectScreen&) const = default;
};
extern SelectScreen gSelect;

inline constexpr int& gSelectStep = gSelect.step;
inline constexpr int& gDifficultyHover = gSelect.difficultyHover;
inline constexpr int& gSelectPanelShown = gSelect.panelShown;
inline constexpr int& gSelectPanelAlpha = gSelect.panelAlpha;
inline constexpr int& gCtrlPanelX1 = gSelect.ctrlPanelX1;
inline constexpr int& gCtrlPanelY1 = gSelect.ctrlPanelY1;
inline constexpr int& gCtrlPanelX2 = gSelect.ctrlPanelX2;
inline constexpr int& gCtrlPanelY2 = gSelect.ctrlPanelY2;
inline constexpr int& gStagePanelX1 = gSelect.stagePanelX1;
inline constexpr int& gStagePanelY1 = gSelect.stagePanelY1;
inline constexpr int& gStagePanelX2 = gSelect.stagePanelX2;
inline constexpr int& gStagePanelY2 = gSelect.stagePanelY2;
inline constexpr int& gStageMarkX = gSelect.stageMarkX;
inline constexpr int& gSelectFrame = gSelect.frame;
inline constexpr int& gTipIndex = gSelect.tipIndex;
inline constexpr int& gTipTimer = gSelect.tipTimer;
inline constexpr int& gLayerAlpha = gSelect.layerAlpha;
inline constexpr int& gLayerX1 = gSelect.layerX1;
inline constexpr int& gLayerX2 = gSelect.layerX2;
inline constexpr int& gLayerX3 = gSelect.layerX3;
inline constexpr int& gLayerX4 = gSelect.layerX4;
inline constexpr int& gLayerX5 = gSelect.layerX5;
inline constexpr int& gMenuLayerAlpha = gSelect.menuLayerAlpha;
inline constexpr int& gMenuLayerY = gSelect.menuLayerY;
inline constexpr int& gP1BannerX = gSelect.p1BannerX;
inline constexpr int& gP2BannerX = gSelect.p2BannerX;
inline constexpr int& gTipsFrameY = gSelect.tipsFrameY;

// The arcade and training: player 1 alone chooses a control type, and the
// other side (the computer, or the dummy) is chosen with the menu pad.
bool OneSideChoosesControl();

void EnterSelectScreen();
// Online play: each player picks on their own machine, straight at the
// character step; the other side's pointer and choice come over the network
// (gOnline), and the host alone picks the stage.
void EnterOnlineSelection();
// The character step's start: both pointers on their starting places.
void EnterCharacterStep();
void RunSelectScreen();
void DrawSelectScreen();
void SelectMenuInput();
void SelectSideInput(Fighter* self, Fighter* other);
// Online: this machine's side only, or its choices made ahead.
void SelectOnlineInput();
void UpdateSelectSide(Fighter* self);
