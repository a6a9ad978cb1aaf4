#include "screens/result.h"

double gResultZoom;
int gResultZoomPhase;
int gResultZoomAlpha;
int gResultZoomFadeIn;
int gResultZoomShift;
int gResultBarsAlpha, gResultTopX, gResultBottomX;
int gResultPanel1X, gResultPanel1Alpha;
int gResultPanel2X, gResultPanel2Alpha;
int gResultPanel3X, gResultPanel3Alpha;
int gResultPortraitX, gResultPortraitAlpha;
int gClearX, gClearAlpha;
int gClearBlink;
int gResultCursorY;
int gArcadeWarning;
int gWarningBandsShown;
int gWarningBandsAlpha;
int gWarningBlinkAlpha, gWarningBlinkRising;
int gWarningTimer;
int gWarningScroll;

void EnterResultScreen() {
    gResultBarsAlpha = 0;
    gResultTopX = -300;
    gResultBottomX = 300;
    gResultPanel1X = gResultPanel2X = gResultPanel3X = -300;
    gResultPanel1Alpha = gResultPanel2Alpha = gResultPanel3Alpha = 0;
    gResultPortraitX = 650;
    gResultPortraitAlpha = 0;
    gClearX = -300;
    gClearAlpha = 0;
}

// Drawn and driven with the other screens; until then the screen is empty.
void RunResultScreen() {}
void DrawResultScreen() {}
void ResultSideInput(Fighter*) {}
void ResultMenuPadInput() {}
void StartBossWarning() {}
void UpdateBossWarning() {}
void UpdateResultZoom() {}
void UpdateResultSlide() {}
