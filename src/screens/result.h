// The result screen after every bout, with the arcade boss warning.
#pragma once

struct Fighter;

// The result screen's state with the boss warning's; default-constructed it
// is the program start.
struct ResultScreen {
    double zoom = 0.0;          // scale of the zooming outcome text
    int zoomPhase = 0;          // 1 while the outcome zooms, 0 once the menu slides in
    int zoomAlpha = 0;
    int zoomFadeIn = 0;
    int zoomShift = 0;          // x offset of the outcome text as it leaves
    int barsAlpha = 0, topX = 0, bottomX = 0;
    int panel1X = 0, panel1Alpha = 0;
    int panel2X = 0, panel2Alpha = 0;
    int panel3X = 0, panel3Alpha = 0;
    int portraitX = 0, portraitAlpha = 0;
    int clearX = 0, clearAlpha = 0;
    int clearBlink = 0;         // blink counter of the last-result text
    int cursorY = 0;
    int arcadeWarning = 0;      // 1 while the boss warning shows
    int warningBandsShown = 0;
    int warningBandsAlpha = 0;
    int warningBlinkAlpha = 0, warningBlinkRising = 0;
    int warningTimer = 0;
    int warningScroll = 0;

    bool operator==(const ResultScreen&) const = default;
};
extern ResultScreen gResult;

inline constexpr double& gResultZoom = gResult.zoom;
inline constexpr int& gResultZoomPhase = gResult.zoomPhase;
inline constexpr int& gResultZoomAlpha = gResult.zoomAlpha;
inline constexpr int& gResultZoomFadeIn = gResult.zoomFadeIn;
inline constexpr int& gResultZoomShift = gResult.zoomShift;
inline constexpr int& gResultBarsAlpha = gResult.barsAlpha;
inline constexpr int& gResultTopX = gResult.topX;
inline constexpr int& gResultBottomX = gResult.bottomX;
inline constexpr int& gResultPanel1X = gResult.panel1X;
inline constexpr int& gResultPanel1Alpha = gResult.panel1Alpha;
inline constexpr int& gResultPanel2X = gResult.panel2X;
inline constexpr int& gResultPanel2Alpha = gResult.panel2Alpha;
inline constexpr int& gResultPanel3X = gResult.panel3X;
inline constexpr int& gResultPanel3Alpha = gResult.panel3Alpha;
inline constexpr int& gResultPortraitX = gResult.portraitX;
inline constexpr int& gResultPortraitAlpha = gResult.portraitAlpha;
inline constexpr int& gClearX = gResult.clearX;
inline constexpr int& gClearAlpha = gResult.clearAlpha;
inline constexpr int& gClearBlink = gResult.clearBlink;
inline constexpr int& gResultCursorY = gResult.cursorY;
inline constexpr int& gArcadeWarning = gResult.arcadeWarning;
inline constexpr int& gWarningBandsShown = gResult.warningBandsShown;
inline constexpr int& gWarningBandsAlpha = gResult.warningBandsAlpha;
inline constexpr int& gWarningBlinkAlpha = gResult.warningBlinkAlpha;
inline constexpr int& gWarningBlinkRising = gResult.warningBlinkRising;
inline constexpr int& gWarningTimer = gResult.warningTimer;
inline constexpr int& gWarningScroll = gResult.warningScroll;

// The result's entry values: the outcome zooms in, the menu and the warning
// wait off screen.
void EnterResultScreen();
void RunResultScreen();
void DrawResultScreen();
void ResultSideInput(Fighter* f);
void ResultMenuPadInput();
void StartBossWarning();
// The warning is over: the run goes on to the boss.
void EndBossWarning();
void UpdateBossWarning();
void UpdateResultZoom();
void UpdateResultSlide();
