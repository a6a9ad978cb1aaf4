// The result screen after every bout, with the arcade boss warning.
#pragma once

struct Fighter;

extern double gResultZoom;
extern int gResultZoomPhase;
extern int gResultZoomAlpha;
extern int gResultZoomFadeIn;
extern int gResultZoomShift;
extern int gResultBarsAlpha, gResultTopX, gResultBottomX;
extern int gResultPanel1X, gResultPanel1Alpha;
extern int gResultPanel2X, gResultPanel2Alpha;
extern int gResultPanel3X, gResultPanel3Alpha;
extern int gResultPortraitX, gResultPortraitAlpha;
extern int gClearX, gClearAlpha;
extern int gClearBlink;
extern int gResultCursorY;
extern int gArcadeWarning;
extern int gWarningBandsShown;
extern int gWarningBandsAlpha;
extern int gWarningBlinkAlpha, gWarningBlinkRising;
extern int gWarningTimer;
extern int gWarningScroll;

void EnterResultScreen();
void RunResultScreen();
void DrawResultScreen();
void ResultSideInput(Fighter* f);
void ResultMenuPadInput();
void StartBossWarning();
void UpdateBossWarning();
void UpdateResultZoom();
void UpdateResultSlide();
