// The arcade versus screen shown before every arcade bout.
#pragma once

// The arcade versus screen's state; default-constructed it is the program start.
struct ArcadeVersusScreen {
    double zoom = 0.0;  // scale of the versus emblem
    int p1X = 0;        // x of player 1's portrait
    int p2X = 0;        // x of player 2's portrait
    int blink = 0;      // blink counter of the button prompt

    bool operator==(const ArcadeVersusScreen&) const = default;
};
extern ArcadeVersusScreen gArcadeVersus;

inline constexpr double& gVsZoom = gArcadeVersus.zoom;
inline constexpr int& gVsP1X = gArcadeVersus.p1X;
inline constexpr int& gVsP2X = gArcadeVersus.p2X;
inline constexpr int& gVsBlink = gArcadeVersus.blink;

void EnterArcadeVersus();
void RunArcadeVersus();
void DrawArcadeVersus();
void ArcadeVersusInput();
